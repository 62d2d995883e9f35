// mvpack: compiles a resource list into a resource container.
//
//   mvpack [--palette PALETTE] [--depfile DEPFILE] LIST OUTPUT
//
// PALETTE is the text source of the palette images are mapped onto (packs/palette/); DEPFILE
// receives the files OUTPUT was built from, for the build's dependency tracking. Any error is
// printed as "file:line: what", the exit status is 1 and OUTPUT does not exist afterwards.
#include "Cursors.h"
#include "Images.h"
#include "ListFile.h"
#include "Sounds.h"
#include "TextTables.h"

#include "graphics/Fatal.h"
#include "graphics/SysVideo.h"
#include "resources/ResContainer.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace morvel::mvpack {
namespace {

bool Has_Suffix(const std::string &s, const char *suffix) {
    size_t n = std::strlen(suffix);
    // The strict > means that a name consisting of the suffix alone, such as ".wav", does not
    // match.
    return s.size() > n && s.compare(s.size() - n, n, suffix) == 0;
}

// Two places are in play: a file that cannot be read is blamed on the list line that asked for it,
// while errors in its text name the source file itself.
a_text_source Read_Text_Source(const a_list_entry &e) {
    return a_text_source{a_place{e.source, 0}, Read_Text_Lines(e.source, e.at)};
}

// Picks the compiler by resource type: images, cursors and sounds are handled here and the
// remaining types go through the table compilers. Sounds and tables take no options, so any option
// on such an entry is an error. Images need Install_Palette to have run first, which have_palette
// stands for.
std::vector<uint8_t> Compile_Entry(const a_list_entry &e, bool have_palette) {
    if (e.type == "PIXT") {
        if (!have_palette) Fail(e.at, "images need the palette they are mapped onto (--palette)");
        return Compile_Image_Entry(e);
    }
    if (e.type == "CURS") return Compile_Cursor_Entry(e);
    if (e.type == "WAVE") {
        Expect_Options(e, {});
        if (!Has_Suffix(e.source, ".wav")) Fail(e.at, "a WAVE comes from a .wav file");
        return Compile_WAVE(Read_File_Bytes(e.source, e.at), a_place{e.source, 0});
    }
    a_table_compiler compile = Find_Table_Compiler(e.type);
    if (!compile) Fail(e.at, "no source format for resource type " + e.type);
    Expect_Options(e, {});
    return compile(Read_Text_Source(e));
}

// Makes the palette source the main palette, so that Color2Index matches onto it.
void Install_Palette(const std::string &path) {
    // No list line refers to the palette, so an unreadable one is reported under its own name.
    a_place at{path, 0};
    std::vector<uint8_t> pltt =
        Find_Table_Compiler("PLTT")(a_text_source{at, Read_Text_Lines(path, at)});
    for (int i = 0; i < 256; ++i) {
        // The compiled table has a 4-byte header and then four bytes per index, in index order
        // whatever the order in the text. Entry 255 starts at 4 + 4 * 255 = 1024 and ends the 1028
        // bytes.
        const uint8_t *e = &pltt[4 + 4 * size_t(i)];
        g_video.main_colors32[i] = a_pixel32{e[0], e[1], e[2], e[3]};
    }
    g_video.main_palette_ix = 128;
}

std::string Make_Escaped(const std::string &path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

void Write_Depfile(const std::string &depfile, const std::string &output,
                   const std::vector<std::string> &inputs) {
    std::ofstream out(depfile);
    out << Make_Escaped(output) << ":";
    for (const std::string &in : inputs) out << " \\\n  " << Make_Escaped(in);
    out << "\n";
    // A failed open also ends up here: the stream stays in its failed state and the writes above
    // do nothing.
    if (!out) Fail(a_place{depfile, 0}, "cannot write the dependency file");
}

// Runs the whole job in a fixed order: read the list, install the palette, compile and add each
// entry, then write the container and last the dependency file. Since the output is written only
// after every entry has been accepted, a bad entry stops the build before that. The inputs
// gathered on the way are the lists, the palette if given, and each entry's source.
void Build(const std::string &list_path, const std::string &output, const std::string &palette,
           const std::string &depfile) {
    a_resource_list list = Read_Resource_List(list_path);
    std::vector<std::string> inputs = list.lists;
    if (!palette.empty()) {
        Install_Palette(palette);
        inputs.push_back(palette);
    }
    a_res_builder builder;
    for (const a_list_entry &e : list.entries) {
        std::vector<uint8_t> data = Compile_Entry(e, !palette.empty());
        OSType type = Make_OSType({e.type[0], e.type[1], e.type[2], e.type[3], 0});
        // An id above 0 is stored by number; with 0 or below the entry goes in under its name,
        // which for such ids holds the decimal text.
        bool added =
            e.id > 0 ? builder.Add(type, e.id, data) : builder.Add_Named(type, e.name, data);
        if (!added) Fail(e.at, "the container refuses this resource (duplicate or too large)");
        inputs.push_back(e.source);
    }
    if (!builder.Write(output))
        Fail(a_place{output, 0}, std::string("cannot write: ") + std::strerror(errno));
    if (!depfile.empty()) Write_Depfile(depfile, output, inputs);
}

int Usage() {
    std::fprintf(stderr, "usage: mvpack [--palette PALETTE] [--depfile DEPFILE] LIST OUTPUT\n");
    return 2;
}

} // namespace
} // namespace morvel::mvpack

// Exit status is 0 on success, 1 when the build fails and 2 for a bad command line, which is found
// before any file is touched.
int main(int argc, char **argv) {
    using namespace morvel::mvpack;
    std::string palette, depfile;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last, with no value after it, fails this test and falls to the "--"
        // branch, which prints the usage. When an option is repeated, the last value wins.
        if ((a == "--palette" || a == "--depfile") && i + 1 < argc)
            (a == "--palette" ? palette : depfile) = argv[++i];
        else if (a.compare(0, 2, "--") == 0)
            return Usage();
        else
            args.push_back(a);
    }
    if (args.size() != 2) return Usage();
    morvel::Install_Throwing_Fatal_Hooks();
    try {
        Build(args[0], args[1], palette, depfile);
        // The specific handlers must come before std::exception, which a_pack_error derives from;
        // otherwise its message would be printed with the list's name in front of the place it
        // already carries.
        return 0;
    } catch (const a_pack_error &e) {
        std::fprintf(stderr, "mvpack: %s\n", e.what());
    } catch (const morvel::a_fatal_error &e) {
        std::fprintf(stderr, "mvpack: %s: internal error (kind %d, %d)\n", args[0].c_str(),
                     int(e.kind), int(e.detail));
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "mvpack: %s: out of memory\n", args[0].c_str());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "mvpack: %s: %s\n", args[0].c_str(), e.what());
    }
    // Reached only after a caught error. An output left by an earlier run is removed as well, so a
    // failed build cannot pass for an up-to-date one.
    std::remove(args[1].c_str());
    if (!depfile.empty()) std::remove(depfile.c_str());
    return 1;
}
