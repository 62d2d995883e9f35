// The whole program converting a picture file (`morvel --render IN OUT`) at the program's usual
// size and at a large one, each against ImageMagick's convert doing the same conversion in the
// same run; the ratio is morvel's time over convert's.
#include "files/ParsBMP.h"
#include "files/ParsGIF.h"
#include "graphics/SysPix.h"

#include "Painting.h"
#include "RatioReporter.h"
#include "RunProgram.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace morvel;

namespace {

namespace fs = std::filesystem;

fs::path g_dir;
std::string g_morvel;

void BM_Convert(benchmark::State &state, std::vector<std::string> cmd) {
    for (auto _ : state)
        if (!bench::Run_Program(cmd)) state.SkipWithError(("failed: " + cmd[0]).c_str());
}

// The painting at w x h as a BMP and a GIF in the scratch folder; their common stem.
std::string Make_Inputs(int16_t w, int16_t h) {
    a_8_to_32_mapping colors;
    for (int i = 0; i < 256; ++i)
        colors[i] = a_pixel32{uint8_t(i * 37), uint8_t(i * 11), uint8_t(255 - i), 0};
    PixMap pix = bench::Painting(w, h);
    std::string stem = (g_dir / (std::to_string(w) + "x" + std::to_string(h))).string();
    bool ok = Write_BMP(FMT_BMP, Make_FSSpec((stem + ".BMP").c_str()), colors, pix) == 0 &&
              Write_GIF(FMT_GIF, Make_FSSpec((stem + ".GIF").c_str()), colors, pix) == 0;
    Dispose_PixMap(pix);
    if (!ok) std::fprintf(stderr, "cannot write the inputs in %s\n", g_dir.c_str());
    return stem;
}

// The time is the child's, which the parent's processor time does not see: a fixed count of
// runs, timed by the clock (the ratio reporter reads real time).
void Register_Size(int16_t w, int16_t h, int runs) {
    std::string stem = Make_Inputs(w, h);
    std::string size = std::to_string(w) + "x" + std::to_string(h);
    const std::pair<const char *, const char *> conversions[] = {{".BMP", ".GIF"},
                                                                 {".GIF", ".BMP"}};
    for (const auto &[from, to] : conversions) {
        std::string in = stem + from, name = std::string(from + 1) + "_to_" + (to + 1) + "_" + size;
        std::string ours = stem + "_ours" + to, theirs = stem + "_convert" + to;
        benchmark::RegisterBenchmark(name.c_str(), BM_Convert,
                                     std::vector<std::string>{g_morvel, "--render", in, ours})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(runs);
        benchmark::RegisterBenchmark((name + "_Baseline_Convert").c_str(), BM_Convert,
                                     std::vector<std::string>{"convert", in, theirs})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(runs);
    }
}

} // namespace

int main(int argc, char **argv) {
    g_morvel = (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "morvel").string();
    char tmpl[] = "/tmp/morvel-render-bench-XXXXXX";
    if (!::mkdtemp(tmpl)) return 1;
    g_dir = tmpl;
    Register_Size(640, 480, 40);
    Register_Size(2382, 1588, 15);
    int status = Run_Benchmarks_With_Ratios(argc, argv);
    std::error_code ec;
    fs::remove_all(g_dir, ec);
    return status;
}
