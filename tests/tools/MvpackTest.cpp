// The pack compiler, run as the build runs it: sources -> container -> the engine's readers.
#include "graphics/QuickdrawColor.h"
#include "graphics/SysPix.h"
#include "graphics/SysVideo.h"
#include "resources/KivoAdd.h"
#include "resources/ResUtil.h"
#include "resources/Resources.h"
#include "resources/SysPixt.h"
#include "resources/TextUtils.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace morvel;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

const std::string kData = MORVEL_TEST_DATA "/packs";
// The palette comes from the source tree rather than the test data, so the tests follow changes to
// it.
const std::string kPalette = MORVEL_TEST_DATA "/../../packs/palette/palette128.txt";

// The status is the exit code, or -1 when the compiler could not be run or ended by a signal.
struct a_run {
    int status;
    std::string output; // what mvpack printed
};

// Single quotes keep spaces and dollar signs from the shell. The text itself must hold no single
// quote, which would end the quoting.
std::string Quoted(const std::string &s) {
    return "'" + s + "'";
}

// Error output is merged into the normal output, so run.output holds the messages that the tests
// search.
a_run Mvpack(const std::string &list, const std::string &out) {
    std::string command = Quoted(MORVEL_BUILD_DIR "/tools/mvpack/mvpack") + " --palette " +
                          Quoted(kPalette) + " " + Quoted(list) + " " + Quoted(out) + " 2>&1";
    a_run run{-1, ""};
    FILE *p = popen(command.c_str(), "r");
    if (!p) return run;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) run.output.append(buf, n);
    int status = pclose(p);
    // Decoding the wait status lets the tests tell a refusal, exit code 1, from a crash.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A file that cannot be opened reads as empty, so a test notices it by the contents.
Bytes Read_Bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write_Text(const fs::path &path, const std::string &text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a compiler run reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// Looks in the current resource file. The type must have four characters, as they are read without
// a check. A missing resource fails the test but does not stop it, and gives an empty span; the
// span does not own its bytes.
std::span<const uint8_t> Res_Bytes(const char *type, int16_t id) {
    std::span<const uint8_t> bytes;
    EXPECT_TRUE(AddOn_Get_Bytes(CurResFile(), Make_OSType({type[0], type[1], type[2], type[3], 0}),
                                id, bytes))
        << type << " " << id;
    return bytes;
}

// Spells out 16-bit words, low byte first, as the container stores them: 300 is 0x012C and becomes
// 2C 01. Higher bits are cut off.
Bytes Words(std::initializer_list<int32_t> words) {
    Bytes out;
    for (int32_t w : words) out.insert(out.end(), {uint8_t(w), uint8_t(w >> 8)});
    return out;
}

// The palette source, as the colours the engine matches against.
void Install_Palette_128() {
    // The file is read twice, once for the pointer and once for the length. Both temporaries live
    // to the end of this declaration, so the pointer is valid while the text is copied.
    std::istringstream text(std::string(reinterpret_cast<const char *>(Read_Bytes(kPalette).data()),
                                        Read_Bytes(kPalette).size()));
    std::string line;
    while (std::getline(text, line)) {
        // Without a '#' find gives npos and the whole line is kept.
        line = line.substr(0, line.find('#'));
        int i, r, g, b, f;
        // A line that does not give five numbers, such as a blank one or a pure comment, is passed
        // over. The first number is the entry and the last goes into the alpha field.
        if (std::istringstream(line) >> i >> r >> g >> b >> f)
            g_video.main_colors32[i] = a_pixel32{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(f)};
    }
}

// A loaded image's pixels, top row first.
std::vector<std::vector<int>> Pixels(int16_t id, int16_t &mode) {
    // Copies the pixels out, so the rows outlive the image. When the image cannot be loaded the
    // result is empty and mode keeps its old value.
    a_pixt image;
    std::vector<std::vector<int>> rows;
    if (!Pixt_Load(id, image)) return rows;
    // The pixels are read between lock and unlock, and the image is unloaded only after it is
    // unlocked.
    Pixt_Lock(image);
    mode = image.mode;
    // Takes bottom and right as height and width, which holds for bounds that start at 0, 0.
    for (int16_t y = 0; y < image.pixmap.bounds.bottom; ++y) {
        const uint8_t *row = PixMap_Row(image.pixmap, y);
        rows.emplace_back(row, row + image.pixmap.bounds.right);
    }
    Pixt_Unlock(image);
    Pixt_Unload(image);
    return rows;
}

// Gives each test a scratch folder and resets the resource state, which the tests share within the
// process, when the test ends.
class MvpackTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        char name[] = "/tmp/mvpack-XXXXXX";
        // A fatal failure here keeps the test body from running without a folder.
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override {
        // The opened container is given up before the folder that holds it is removed.
        Res_Init({});
        fs::remove_all(dir);
    }
    // Builds the list into dir and opens the container as the program's file.
    void Build_And_Open(const std::string &list) {
        // The ASSERT_ checks need a void function and leave this helper alone, not the test that
        // called it. The compiler's messages are shown when the build fails.
        std::string out = (dir / "out.MVA").string();
        a_run run = Mvpack(list, out);
        ASSERT_EQ(run.status, 0) << run.output;
        ASSERT_TRUE(Res_Init_File(out.c_str()));
    }
};

} // namespace

// The expected values repeat the sources named by roundtrip.list, so a change there has to be made
// here too. Sizes are checked with ASSERT_ before elements are used, as an index past the end
// would crash the whole run.
TEST_F(MvpackTest, TablesReadBackAsWritten) {
    Build_And_Open(kData + "/roundtrip.list");

    std::vector<a_sheet> sheets;
    ASSERT_TRUE(Stam_Read(Res_Bytes("STAM", 128), sheets));
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].set, STAMP_STAMPSET);
    EXPECT_EQ(sheets[0].category, 2110);
    EXPECT_EQ(sheets[0].cellsize, (Point{64, 64}));
    EXPECT_EQ(sheets[0].ncells, (Point{4, 2}));
    EXPECT_EQ(sheets[0].border, 2);
    EXPECT_EQ(sheets[0].pixt_id, 1000);
    EXPECT_EQ(sheets[1].set, CANVAS_STAMPSET);
    // Negative fields show that the sign survives the trip through the container.
    EXPECT_EQ(sheets[1].subcategory, -2);
    EXPECT_EQ(sheets[1].jump_offset, 5);
    EXPECT_EQ(sheets[2].set, PRESHRUNK_STAMPSET);
    EXPECT_EQ(sheets[2].jump_offset, -1);

    std::vector<a_bord_spec> bords;
    ASSERT_TRUE(Bord_Read(Res_Bytes("BORD", 128), bords));
    ASSERT_EQ(bords.size(), 2u);
    EXPECT_EQ(Res_Bytes("BORD", 128)[0], 1); // version 1
    EXPECT_EQ(bords[0].id, 1002);
    // Rectangles are left, top, right, bottom: this side piece is 8 wide and 16 high, the sliver
    // below it 1 wide and 16 high.
    EXPECT_EQ(bords[0].side_piece, (Rect{16, 0, 24, 16}));
    EXPECT_EQ(bords[0].sliv_piece, (Rect{24, 0, 25, 16}));
    // The largest 16-bit value has to come back unsigned; read as signed it would be -1.
    EXPECT_EQ(bords[1].class_, 65535);
    EXPECT_EQ(bords[1].corn_piece, (Rect{0, 16, 8, 24}));

    std::vector<a_anix_spec> anix;
    std::vector<a_anif_spec> anif;
    ASSERT_TRUE(Anix_Read(Res_Bytes("ANIX", 128), anix));
    ASSERT_TRUE(Anif_Read(Res_Bytes("ANIF", 128), anif));
    ASSERT_EQ(anix.size(), 1u);
    EXPECT_EQ(anix[0].trigger_offset, 3);
    EXPECT_EQ(anix[0].sound2, 131);
    EXPECT_EQ(anix[0].pixtx, 1004);
    EXPECT_EQ(anix[0].nframes, 2);
    EXPECT_EQ(anix[0].delay, 6);
    ASSERT_EQ(anif.size(), 2u);
    EXPECT_EQ(anif[1].bbox_x, 8);
    EXPECT_EQ(anif[1].dx, -2);
    EXPECT_EQ(anif[1].dy, 3);

    a_grad_rec g{};
    Gradient_Get(1, g);
    // Only the first nbands entries are compared; what lies after them in the fixed array has no
    // meaning for this gradient.
    EXPECT_EQ((std::vector<int>(g.bands, g.bands + g.nbands)), (std::vector<int>{249, 251, 250}));
    Gradient_Get(2, g);
    EXPECT_EQ((std::vector<int>(g.bands, g.bands + g.nbands)), (std::vector<int>{0, 226}));

    Pattern p;
    GetIndPattern(p, 0, 2);
    EXPECT_EQ((Bytes(p.pat, p.pat + 8)), (Bytes{0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0}));

    int16_t colors[PALX_NCATS];
    Palx_Load(colors);
    EXPECT_EQ(colors[PALX_BAR_LINE], 99);
    EXPECT_EQ(colors[PALX_DEAD], 101);
    EXPECT_EQ(colors[PALX_BLUE_FORE], 200);

    std::vector<int16_t> ids;
    ASSERT_TRUE(Pall_Read(Res_Bytes("PALL", 128), ids));
    // The order counts as well as the contents, since Find_Palette goes through this list from the
    // front.
    EXPECT_EQ(ids, (std::vector<int16_t>{128, 129, 130}));

    // Room for the longest string the compiler accepts, 255 characters, and the closing zero.
    char text[256];
    GetIndString(text, sizeof text, 200, 3);
    EXPECT_STREQ(text, "Sorry, your program file is missing a piece of data, and cannot "
                       "continue.\r\n[^0  ^1]");
    // Inside double quotes a '#' is text, and escaped quotes come out as plain ones.
    GetIndString(text, sizeof text, 200, 4);
    EXPECT_STREQ(text, "# not a comment \"quoted\" A");
    // An empty string keeps its place in the list; if it were dropped, strings 3 and 4 above would
    // have moved down by one.
    GetIndString(text, sizeof text, 200, 2);
    EXPECT_STREQ(text, "");

    // Spans have no == of their own, so the bytes are copied into vectors, which also print when a
    // check fails.
    auto bytes = [](std::span<const uint8_t> s) { return Bytes(s.begin(), s.end()); };
    EXPECT_EQ(bytes(Res_Bytes("CYCL", 128)),
              (Bytes{2, 0, 10, 13, 0, 0, 100, 0, 20, 25, 1, 0, 0x1B, 0x13}));
    // The first word counts the ids that follow: 3 here, and 4 for the ACUR below.
    EXPECT_EQ(bytes(Res_Bytes("MBAR", 129)), Words({3, 200, 300, 400}));
    EXPECT_EQ(bytes(Res_Bytes("ACUR", 128)), Words({4, 300, 301, 302, 303}));
    // Texts are stored with their length in front and no closing zero: 4 before "File", 6 before
    // "New...", 7 before "Open...".
    Bytes menu{4, 'F', 'i', 'l', 'e', 3, 0, 0, 'N', 6, 'N', 'e', 'w', '.', '.', '.'};
    menu.insert(menu.end(), {0, 0, 7, 'O', 'p', 'e', 'n', '.', '.', '.', 1, 0, 0});
    EXPECT_EQ(bytes(Res_Bytes("MENU", 300)), menu);
    // The sound is stored as the whole .wav file, header included.
    EXPECT_EQ(bytes(Res_Bytes("WAVE", 130)), Read_Bytes(kData + "/beep.wav"));
}

TEST_F(MvpackTest, PaletteReadsBackAsTheShippedPalette) {
    Build_And_Open(kData + "/roundtrip.list");
    a_8_to_32_mapping pltt;
    ASSERT_TRUE(Pltt_Read(Res_Bytes("pltt", 128), pltt));
    // The table opens with two words, so its first four bytes are 00 03 00 01.
    EXPECT_EQ(Words({0x0300, 256}),
              Bytes(Res_Bytes("PLTT", 128).begin(), Res_Bytes("PLTT", 128).begin() + 4));
    // The expected colours are read from the palette's text, not from the container, so the two
    // sides come by different ways.
    Install_Palette_128();
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(pltt[i].r, g_video.main_colors32[i].r) << i;
        EXPECT_EQ(pltt[i].a, g_video.main_colors32[i].a) << i;
    }
    // PALL lists 128 first, and 129, 130 do not exist: a table equal to 128 stops there.
    EXPECT_EQ(Find_Palette(pltt), 128);
}

TEST_F(MvpackTest, ImagesMapOntoThePalette) {
    Build_And_Open(kData + "/roundtrip.list");
    Install_Palette_128();
    // Starts at a value no image here has, so an image that failed to load cannot pass the first
    // check of the mode.
    int16_t mode = -1;
    using Rows = std::vector<std::vector<int>>;
    // Transparent PNG: alpha below half is 255, opaque white is 226.
    EXPECT_EQ(Pixels(1000, mode),
              (Rows{{249, 250, 252, 226}, {255, 0, 30, 249}, {255, 101, 226, 31}}));
    // Images with transparency report mode 17 and opaque ones 0, whether they come from PNG or
    // SVG.
    EXPECT_EQ(mode, 17);
    // Opaque PNG, stored uncompressed: white stays 255.
    EXPECT_EQ(Pixels(1001, mode), (Rows{{255, 0, 249}, {100, 250, 252}}));
    EXPECT_EQ(mode, 0);
    // Byte 10 of the resource holds the flags, one bit for each. This image is opaque and
    // uncompressed, so neither the transparent nor the LZW bit may be set.
    EXPECT_EQ(Res_Bytes("PIXT", 1001)[10], 1 << PIXT_CONFORMED);
    EXPECT_EQ(Res_Bytes("PIXT", 1000)[10],
              1 << PIXT_CONFORMED | 1 << PIXT_TRANSPARENT | 1 << PIXT_LZW);
    // SVG at its own size, and drawn at another.
    Rows svg(4, std::vector<int>(8, 249));
    // The left half is 249 throughout. The right half is split: rows 0 and 1 are undrawn and so
    // 255, rows 2 and 3 are 252.
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) svg[y][x] = y < 2 ? 255 : 252;
    EXPECT_EQ(Pixels(1002, mode), svg);
    EXPECT_EQ(mode, 17);
    // The same drawing at 16 x 8, twice the size each way. The size is checked first because the
    // corners are then read by index.
    Rows big = Pixels(1003, mode);
    ASSERT_EQ(big.size(), 8u);
    ASSERT_EQ(big[0].size(), 16u);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(big[7][0], 249);
    EXPECT_EQ(big[7][15], 252);
    EXPECT_EQ(big[0][15], 0); // no transparency: what is not drawn is black
    // A colour between palette entries: plain matching gives one index, dithering several.
    uint8_t nearest = Color2Index(RGBColor{128 * 257, 100 * 257, 60 * 257});
    // Sets drop repeats, so their size is the number of different indices used in the image.
    std::set<int> plain, dithered;
    for (const auto &row : Pixels(1004, mode)) plain.insert(row.begin(), row.end());
    for (const auto &row : Pixels(1005, mode)) dithered.insert(row.begin(), row.end());
    EXPECT_EQ(plain, (std::set<int>{nearest}));
    // Just more than one index is asked for, so the test does not depend on the exact dither
    // pattern.
    EXPECT_GT(dithered.size(), 1u);
    EXPECT_EQ(Pixels(-1, mode).size(), 3u) << "the image named \"-1\" is stamp.png again";
}

TEST_F(MvpackTest, NamesThatAreNotNumbersAreStoredAsNames) {
    std::string out = (dir / "out.MVA").string();
    ASSERT_EQ(Mvpack(kData + "/roundtrip.list", out).status, 0);
    Bytes file = Read_Bytes(out);
    a_res_container container;
    ASSERT_TRUE(container.Parse(file));
    const a_res_entry *named = container.Find_Named(Make_OSType("PIXT"), "named picture");
    ASSERT_NE(named, nullptr);
    // An entry stored by name has id 0, so it has to be looked up by its name.
    EXPECT_EQ(named->id, 0);
    // The pattern list with id 0 is found by the text "0", so it is not mixed up with other
    // entries whose id is 0.
    EXPECT_NE(container.Find_Named(Make_OSType("PAT#"), "0"), nullptr);
}

namespace {

// A WAV header of 44 bytes followed by `samples` bytes, with fields to spoil.
std::string Wav(uint32_t fmt_len, uint16_t channels, uint32_t data_len, size_t samples) {
    // Writes the low n bytes of v, lowest first: le(22050, 4) gives 22 56 00 00 in hex.
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += char(v >> (8 * i));
        return s;
    };
    uint16_t align = uint16_t(channels);
    // The RIFF length counts what follows its own 8 bytes, 36 bytes of header and the data.
    // Because data_len and samples are separate, a header can promise 9 bytes where 4 follow. At 8
    // bits a sample, the block size equals the number of channels.
    return "RIFF" + le(36 + data_len, 4) + "WAVEfmt " + le(fmt_len, 4) + le(1, 2) +
           le(channels, 2) + le(22050, 4) + le(22050 * align, 4) + le(align, 2) + le(8, 2) +
           "data" + le(data_len, 4) + std::string(samples, '\x80');
}

// Repeats one line to reach a limit: 1001 lines go one past the 1000 allowed.
std::string Lines(const std::string &line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line + "\n";
    return out;
}

// n may be at most 20, the number of names. With 19 the last one, BLUE_FORE, is left out, which is
// the name the missing-entry case expects in the message.
std::string Palx_Lines(int n) {
    const char *names[] = {"BAR_BACK",   "BAR_LINE",   "BAR_FRAME",  "PROMPT_BACK", "INFO_BACK",
                           "INFO_FORE",  "INFO2_BACK", "INFO2_FORE", "OVERLAY",     "FRAME",
                           "PASTE_BACK", "PASTE_FORE", "DEAD",       "DEAD_FORE",   "RED_BACK",
                           "RED_FORE",   "GREEN_BACK", "GREEN_FORE", "BLUE_BACK",   "BLUE_FORE"};
    std::string out;
    for (int i = 0; i < n; ++i) out += std::string("PALX_") + names[i] + " 1\n";
    return out;
}

// One faulty input and the message it must bring. A place such as "src:2" names a line; "src: "
// stands for a fault of the file as a whole, which has no line to name.
struct a_bad_case {
    const char *what;
    std::string list;   // the list's text
    std::string source; // the text (or bytes) of the source the list names, if any
    std::string where;  // the file and line the error must name
    std::string says;   // part of the message
};

// The source file a list line names (its third word), or "" when there is none.
std::string Source_Name(const std::string &list) {
    // Finds the last line. The search starts at size - 2 to pass over the final newline, and npos
    // + 1 wraps to 0 when there is one line. For "STR# 1 src\nstr# 1 src\n", 22 characters, it
    // finds the newline at 10 and reads from 11. The list must end in a newline.
    std::istringstream words(list.substr(list.rfind('\n', list.size() - 2) + 1));
    std::string type, id, name;
    words >> type >> id >> name;
    return name;
}

} // namespace

TEST_F(MvpackTest, BadInputIsReportedWithFileAndLine) {
    const std::string stamp = kData + "/stamp.png";
    // The cases fall into three groups: faults in the list itself, faults in a text source, and
    // damaged or unsuitable sounds and pictures. SVG faults are reported at the list's line, not
    // in the drawing.
    const a_bad_case cases[] = {
        {"short line", "STAM 128\n", "", "bad.list:1", "TYPE ID SOURCE"},
        {"type length", "STAMP 128 src\n", "", "bad.list:1", "four characters"},
        {"id range", "STAM 40000 src\n", "", "bad.list:1", "outside -32768 .. 32767"},
        {"missing source", "# sources\n\nSTAM 128 nothere.txt\n", "", "bad.list:3", "cannot read"},
        {"duplicate", "STR# 1 src\nstr# 1 src\n", "1 \"a\"\n", "bad.list:2", "listed twice"},
        {"foreign option", "STAM 128 src dither=none\n", "", "bad.list:1", "does not apply"},
        {"bad choice", "PIXT 1 " + stamp + " dither=fancy\n", "", "bad.list:1", "the choices are"},
        {"unknown type", "ABCD 1 src\n", "", "bad.list:1", "no source format"},
        {"output twice", "output \"a\"\noutput \"b\"\n", "", "bad.list:2", "named twice"},
        {"stam fields", "STAM 128 src\n", "stamp 1 2 3\n", "src:1", "expected set category"},
        {"stam set", "STAM 128 src\n", "flower 1 0 0 32 32 1 1 0 10\n", "src:1", "not a number"},
        {"stam columns", "STAM 128 src\n", "# x\nstamp 1 0 0 32 32 -1 1 0 10\n", "src:2",
         "columns: -1 is outside"},
        {"stam count", "STAM 128 src\n", Lines("1 1 0 0 32 32 1 1 0 10", 1001), "src:1001",
         "more than 1000"},
        {"string order", "STR# 1 src\n", "1 \"a\"\n3 \"b\"\n", "src:2", "comes next"},
        {"string quotes", "STR# 1 src\n", "1 abc\n", "src:1", "double quotes"},
        {"string length", "STR# 1 src\n", "1 \"" + std::string(256, 'x') + "\"\n", "src:1",
         "at most 255"},
        {"unterminated", "STR# 1 src\n", "1 \"abc\n", "src:1", "unterminated"},
        {"escape", "STR# 1 src\n", "1 \"\\q\"\n", "src:1", "unknown escape"},
        {"one band", "GRAD 128 src\n", "1 10\n", "src:1", "2 to 50 bands"},
        {"band range", "GRAD 128 src\n", "1 10 256\n", "src:1", "band: 256 is outside"},
        {"pattern row", "PAT# 0 src\n", "1 88 22 88 22 88 22 88 2G\n", "src:1", "hexadecimal"},
        {"palx missing", "PALX 128 src\n", Palx_Lines(19), "src: ", "PALX_BLUE_FORE is missing"},
        {"palx name", "PALX 128 src\n", "PALX_SKY 1\n", "src:1", "not a PALX_ name"},
        {"palette twice", "PLTT 128 src\n", "0 0 0 0 0\n0 1 1 1 0\n", "src:2", "given twice"},
        {"palette gap", "PLTT 128 src\n", "0 0 0 0 0\n", "src: ", "entry 1 is missing"},
        {"menu title", "MENU 300 src\n", "1 \"New\"\n", "src:1", "title"},
        {"menu key", "MENU 300 src\n", "title \"F\"\n1 \"New\" key=NN\n", "src:2", "key=c"},
        {"wav header", "WAVE 1 src.wav\n", Wav(18, 1, 4, 4), "src.wav: ", "canonical"},
        {"wav stereo", "WAVE 1 src.wav\n", Wav(16, 2, 4, 4), "src.wav: ", "mono only"},
        {"wav length", "WAVE 1 src.wav\n", Wav(16, 1, 9, 4), "src.wav: ", "does not fit"},
        {"png damaged", "PIXT 1 src.png\n", "\x89PNG\r\n\x1a\n garbage", "src.png: ", "PNG"},
        {"svg damaged", "PIXT 1 src.svg\n", "<svg", "bad.list:1", "SVG"},
        {"svg unsized", "PIXT 1 src.svg\n",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50%\"/>", "bad.list:1",
         "give size=WxH"},
        {"svg too big", "PIXT 1 " + kData + "/sheet.svg size=40000x1\n", "", "bad.list:1",
         "outside 1 .. 32764"},
    };
    for (const a_bad_case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::path list = dir / "bad.list", out = dir / "bad.MVA";
        Write_Text(list, c.list);
        // The folder serves the whole loop, so a source written for one case is still there for
        // the next. The missing-source case therefore uses a name that no case writes.
        if (!c.source.empty()) Write_Text(dir / Source_Name(c.list), c.source);
        // With a container already in place, the last check proves that a failed build removes the
        // old one, not merely that it writes none.
        Write_Text(out, "an older build");
        a_run run = Mvpack(list.string(), out.string());
        EXPECT_EQ(run.status, 1);
        // The full path is looked for, so a message with the bare file name would not pass.
        std::string where = (dir / c.where).string();
        EXPECT_NE(run.output.find(where), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(out)) << "a failed build leaves no container";
    }
}

TEST_F(MvpackTest, PacksFromSeveralListsMergeInOrder) {
    Res_Init({});
    // A container without entries serves as the program's own file, so the sheets counted below
    // come from the packs alone.
    a_res_builder own;
    Bytes own_bytes = own.Bytes();
    ASSERT_TRUE(Res_Init(own_bytes));
    // pack-b is written first, yet pack-a is expected in slot 1, so the order in which the files
    // were made does not decide.
    for (const char *name : {"pack-b", "pack-a"}) {
        a_run run =
            Mvpack(kData + "/" + name + ".list", (dir / (std::string(name) + ".MVA")).string());
        ASSERT_EQ(run.status, 0) << run.output;
    }
    // The packs are loaded after the program's file is in place and the add-on state is set up.
    AddOn_Init();
    AddOn_LoadBasic(a_pack_folders{dir.string(), ""}, false);
    const a_msheet_table &stamps = merged_stam[STAMP_STAMPSET];
    std::vector<std::pair<int16_t, int16_t>> order; // (file, image)
    // Sheets are numbered from 1, so the loop includes nsheets itself.
    for (size_t k = 1; k <= stamps.nsheets; ++k)
        order.emplace_back(stamps.sheets[k].pixt_fd, stamps.sheets[k].pixt.id);
    // pack-a loads first (slot 1): equal keys keep it first; subcategory 1 of pack-b leads.
    EXPECT_EQ(order, (std::vector<std::pair<int16_t, int16_t>>{{2, 200}, {1, 100}, {2, 201}}));
    // Cell ids run on from one merged sheet to the next, whichever pack a sheet came from: the
    // second starts at 3, and the total covers all three sheets.
    EXPECT_EQ(stamps.sheets[2].first_id, 3);
    EXPECT_EQ(stamps.total, 4);
    ASSERT_EQ(merged_stam[CANVAS_STAMPSET].nsheets, 1);
    EXPECT_EQ(merged_stam[CANVAS_STAMPSET].sheets[1].pixt.id, 300);
}

TEST(ProgramResources, TheBuiltFileOpensAsTheProgramsOwn) {
    // Reads the resource file made by the build, so that file has to be built before this test
    // runs.
    ASSERT_TRUE(Res_Init_File(MORVEL_BUILD_DIR "/data/morvel.res"));
    int16_t colors[PALX_NCATS];
    Palx_Load(colors);
    // The program's real colours in PALX order: the second, 99, is the bar line. A deliberate
    // change to the shipped colours has to be repeated here.
    const int16_t shipped[PALX_NCATS] = {255, 99, 86,  255, 101, 0, 101, 0, 0, 0,
                                         255, 0,  101, 0,   1,   0, 1,   0, 1, 0};
    EXPECT_EQ(std::vector<int16_t>(colors, colors + PALX_NCATS),
              std::vector<int16_t>(shipped, shipped + PALX_NCATS));
    a_8_to_32_mapping palette;
    std::span<const uint8_t> pltt;
    // Asks file 0, the program's own; add-on packs are numbered from 1.
    ASSERT_TRUE(AddOn_Get_Bytes(0, Make_OSType("pltt"), 128, pltt));
    ASSERT_TRUE(Pltt_Read(pltt, palette));
    EXPECT_EQ(Find_Palette(palette), 128);
    // Each channel is at most 255, so the sum of 765 is reached only by pure white.
    EXPECT_EQ(palette[226].r + palette[226].g + palette[226].b, 3 * 255);
    // This test has no fixture to clean up after it, so it resets the resources itself.
    Res_Init({});
}

namespace {

// A 32 x 32 SVG: a black square at (3, 4) of side 2, a white bar along row 10, nothing else.
const char *kPointerSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
    "shape-rendering=\"crispEdges\"><rect x=\"3\" y=\"4\" width=\"2\" height=\"2\" fill=\"#000\"/>"
    "<rect x=\"0\" y=\"10\" width=\"32\" height=\"1\" fill=\"#fff\"/></svg>";

bool Bit(std::span<const uint8_t> bits, int x, int y) {
    // A row of 32 pixels takes 4 bytes, leftmost pixel in the top bit. For x = 10, y = 4 that is
    // byte 17 and mask 0x20.
    return bits[size_t(y) * 4 + size_t(x) / 8] & (0x80 >> (x & 7));
}

} // namespace

TEST_F(MvpackTest, IncludedListsAndPointers) {
    fs::create_directories(dir / "art");
    Write_Text(dir / "art" / "pointer.svg", kPointerSvg);
    Write_Text(dir / "art" / "frames.txt", "300 301\n");
    // The names in this list carry no folder: they are found beside art.list, not beside own.list,
    // which includes it.
    Write_Text(dir / "art" / "art.list", "CURS 300 pointer.svg hot=3,4\nACUR 128 frames.txt\n");
    Write_Text(dir / "own.list", "# the program's file\ninclude art/art.list\n");
    std::string out = (dir / "own.res").string(), dep = (dir / "own.d").string();
    // Put together here rather than by Mvpack because of the extra --depfile option.
    std::string command = Quoted(MORVEL_BUILD_DIR "/tools/mvpack/mvpack") + " --palette " +
                          Quoted(kPalette) + " --depfile " + Quoted(dep) + " " +
                          Quoted((dir / "own.list").string()) + " " + Quoted(out);
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string depfile(reinterpret_cast<const char *>(Read_Bytes(dep).data()),
                        Read_Bytes(dep).size());
    // The dependency file must name both the included list and what that list uses, or an edit to
    // either would not bring a rebuild.
    EXPECT_NE(depfile.find("art/art.list"), std::string::npos)
        << "a changed included list rebuilds";
    EXPECT_NE(depfile.find("art/pointer.svg"), std::string::npos) << depfile;

    ASSERT_TRUE(Res_Init_File(out.c_str()));
    // A count and two ids, three words of two bytes.
    EXPECT_EQ(Res_Bytes("ACUR", 128).size(), 6u);
    std::span<const uint8_t> curs = Res_Bytes("CURS", 300);
    // Two bitmaps of 32 rows by 4 bytes make 256 bytes, and the hot spot adds two words.
    ASSERT_EQ(curs.size(), 260u);
    std::span<const uint8_t> colour = curs.subspan(0, 128), mask = curs.subspan(128, 128);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The square covers x 3 and 4, y 4 and 5. A black pixel is set in both bitmaps, a
            // white one in the mask alone, and an undrawn one in neither.
            bool black = x >= 3 && x < 5 && y >= 4 && y < 6, white = y == 10;
            EXPECT_EQ(Bit(mask, x, y), black || white) << x << "," << y;
            EXPECT_EQ(Bit(colour, x, y), black) << x << "," << y;
        }
    // The hot spot follows the bitmaps, horizontal first, as in hot=3,4.
    EXPECT_EQ(Words({3, 4}), Bytes(curs.begin() + 256, curs.end()));
}

TEST_F(MvpackTest, BadPointersAndIncludesAreReported) {
    Write_Text(dir / "pointer.svg", kPointerSvg);
    Write_Text(dir / "small.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" "
                                  "height=\"16\"/>");
    // Serves two cases: as an included list that names an output, which is refused, and as a
    // pointer source that is not a picture.
    Write_Text(dir / "named.list", "output \"x.MVA\"\n");
    // The list that includes itself has no end, so it is the limit on nesting that stops it and
    // gives the message.
    const struct {
        const char *what, *list, *says;
    } cases[] = {
        {"no hot spot", "CURS 1 pointer.svg\n", "needs its hot spot"},
        {"hot spot outside", "CURS 1 pointer.svg hot=32,0\n", "0 to 31"},
        {"hot spot shape", "CURS 1 pointer.svg hot=3\n", "is not H,V"},
        {"not 32 x 32", "CURS 1 small.svg hot=1,1\n", "32 x 32"},
        {"not a picture", "CURS 1 named.list hot=1,1\n", "from a .png or .svg"},
        {"include itself", "include bad.list\n", "nest deeper than 8"},
        {"included output", "include named.list\n", "an included list names no output"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fs::path list = dir / "bad.list", out = dir / "bad.MVA";
        Write_Text(list, c.list);
        a_run run = Mvpack(list.string(), out.string());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        // No container is put there beforehand, so this checks that a refused list does not create
        // one.
        EXPECT_FALSE(fs::exists(out));
    }
}
