// The file layer on POSIX paths: types by suffix, suffix forcing, names, folders and listings.
#include "files/SysIO.h"
#include "files/SysVol.h"

#include "support/PeerTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace morvel {
namespace {

using namespace test;

// Reads the type File_GetInfo gives a path and unpacks it from the high byte down, so the result
// is the four characters as Make_OSType would take them, trailing space included ("BMP "). flags
// starts at 1, so the check for 0 shows that the call really writes it.
std::string Type_Of(const char *name) {
    OSType creator, type;
    uint16_t flags = 1;
    EXPECT_TRUE(File_GetInfo(Make_FSSpec(name), creator, type, flags));
    EXPECT_EQ(creator, Make_OSType("????"));
    EXPECT_EQ(flags, 0);
    return {char(type >> 24), char(type >> 16), char(type >> 8), char(type)};
}

TEST(FileType, TheSuffixAloneDecides) {
    // The pairs fix the edges of the rule. Case does not matter (x.Lbm), a bare "BMP" without a
    // dot is no suffix, and a dot in a folder's name does not count (/pics.BMP/photo). A path that
    // is nothing but ".gif" has no type, while "dir/.MVL", with a folder in front, does.
    const std::pair<const char *, const char *> cases[] = {
        {"/home/a/CAT.BMP", "BMP "},
        {"picture.bmp", "BMP "},
        {"a.gif", "GIFf"},
        {".gif", "????"},
        {"x.Lbm", "ILBM"},
        {"/d/PAINTING.MVL", "HIST"},
        {"PICTURE.PIC", "????"},
        {"notes.txt", "????"},
        {"BMP", "????"},
        {"/pics.BMP/photo", "????"},
        {"", "????"},
        {"dir/.MVL", "HIST"},
    };
    for (const auto &[name, type] : cases) EXPECT_EQ(Type_Of(name), type) << name;
}

std::string Forced(const std::string &name, const char *suffix) {
    char buf[256] = {};
    // At most 255 bytes go into the zeroed 256-byte buffer, so the last byte stays null, which
    // strncpy alone would not ensure for a longer name.
    std::strncpy(buf, name.c_str(), 255);
    ForceSuffix(buf, suffix);
    return buf;
}

TEST(ForceSuffix, ReplacesOnlyTheFileNamesSuffix) {
    // Only a dot after the last slash starts a suffix: my.pictures stays whole and cat gains .MVL.
    // With several dots the last one counts, so a.b.c becomes a.b.MVL. An empty file name still
    // gets the suffix.
    const std::pair<const char *, const char *> cases[] = {
        {"PICTURE.BMP", "PICTURE.MVL"},
        {"PICTURE", "PICTURE.MVL"},
        {"/home/kid/my.pictures/cat", "/home/kid/my.pictures/cat.MVL"},
        {"/home/kid/my.pictures/cat.gif", "/home/kid/my.pictures/cat.MVL"},
        {"a.b.c", "a.b.MVL"},
        {"/dir/", "/dir/.MVL"},
        {"", ".MVL"},
        {"caf\xc3\xa9.bmp", "caf\xc3\xa9.MVL"},
    };
    for (const auto &[in, out] : cases) EXPECT_EQ(Forced(in, ".MVL"), out) << in;
    char name[256] = "CAT.BMP";
    // ForceSuffixF takes a format in place of the suffix text and finds the suffix itself.
    ForceSuffixF(name, FMT_GIF_INT);
    EXPECT_STREQ(name, "CAT.GIF");
}

TEST(ForceSuffix, ALongNameKeepsTheWholeSuffixAndWholeCharacters) {
    std::string stem = "/p/" + std::string(250, 'x');
    // The stem is 3 + 250 = 253 bytes and the suffix needs 4 more, 257 in all. The buffer holds
    // 255 and the null, so the stem is cut to 251 bytes and the suffix stays complete.
    EXPECT_EQ(Forced(stem, ".MVL"), stem.substr(0, 251) + ".MVL");
    // A two-byte character straddling the cut goes whole.
    std::string accented = "/p/" + std::string(247, 'x') + "\xc3\xa9" + "yy";
    // The accented letter takes bytes 250 and 251. A plain cut at 251 would leave its first byte
    // alone, which is not valid UTF-8, so the stem ends at 250.
    EXPECT_EQ(Forced(accented, ".MVL"), "/p/" + std::string(247, 'x') + ".MVL");
}

TEST(PathNames, NameFolderAndJoin) {
    char name[256];
    Path_To_Name(Make_FSSpec("/home/kid/CAT.BMP"), name);
    EXPECT_STREQ(name, "CAT.BMP");
    Path_To_Name(Make_FSSpec("CAT.BMP"), name);
    EXPECT_STREQ(name, "CAT.BMP");
    Path_To_Name(Make_FSSpec(""), name);
    EXPECT_STREQ(name, "");
    // Stripping the file name also takes the slash before it, except at the root, where "/" has to
    // stay to name a folder. A path without a slash is left as it is.
    for (auto [in, out] :
         {std::pair{"/home/kid/CAT.BMP", "/home/kid"}, {"/CAT.BMP", "/"}, {"CAT.BMP", "CAT.BMP"}}) {
        char s[256];
        std::strcpy(s, in);
        Strip_Filename(s);
        EXPECT_STREQ(s, out) << in;
    }
    FSSpec joined;
    Concat_Path(Make_FSSpec("/home/kid"), "CAT.BMP", joined);
    EXPECT_STREQ(joined.name, "/home/kid/CAT.BMP");
    // The root already ends in a slash, so the join must not add a second one.
    Concat_Path(Make_FSSpec("/"), "CAT.BMP", joined);
    EXPECT_STREQ(joined.name, "/CAT.BMP");
}

TEST(Enumerate, MatchesTheThreeLettersAfterTheLastDotCaseKept) {
    a_temp_dir dir;
    for (const char *n : {"A.MVL", "b.mvl", ".MVL", "c.MVLX", "d.BMP", "e.x.MVL", "f"})
        Write_File(dir.File(n), {1});
    // A folder with a matching name is listed like a file; a caller that wants files alone has to
    // sort folders out itself.
    std::filesystem::create_directory(dir.File("g.MVL"));
    // The parameter is an array of five chars, so a type literal that is not four characters and a
    // null does not compile.
    auto list = [&](const char(&type)[5]) {
        std::vector<std::string> seen;
        Enumerate_Local_Files(Make_OSType("????"), Make_OSType(type),
                              Make_FSSpec(dir.Path().c_str()),
                              [&](const FSSpec &f) { seen.push_back(f.name); });
        // A folder gives its entries in no fixed order, so they are sorted before comparing. The
        // expected names below are written in byte order: dot, capitals, then small letters.
        std::sort(seen.begin(), seen.end());
        return seen;
    };
    auto paths = [&](std::vector<std::string> names) {
        for (std::string &n : names) n = dir.File(n);
        return names;
    };
    EXPECT_EQ(list("MVL "), paths({"A.MVL", "c.MVLX", "e.x.MVL", "g.MVL"}));
    EXPECT_EQ(list("????"),
              paths({".MVL", "A.MVL", "b.mvl", "c.MVLX", "d.BMP", "e.x.MVL", "f", "g.MVL"}));
    bool called = false;
    // A folder that does not exist counts as an empty one: the callback is never run.
    Enumerate_Local_Files(0, Make_OSType("????"), dir.Spec("missing"),
                          [&](const FSSpec &) { called = true; });
    EXPECT_FALSE(called);
}

TEST(FileIO, ReadWriteCreateDeleteCopy) {
    a_temp_dir dir;
    FSSpec f = dir.Spec("data");
    ASSERT_EQ(File_Create(false, f, 0, 0), FILE_OK);
    // The first argument says whether an existing file may be replaced. With false the second call
    // fails; with true, further down, the same path is emptied and the call succeeds.
    EXPECT_EQ(File_Create(false, f, 0, 0), FILE_FAILED); // exists
    a_file_handle fd = File_Open(f, FILE_READ_WRITE);
    ASSERT_FALSE(Is_Null_Fd(fd));
    EXPECT_EQ(File_Write(fd, "0123456789", 10), FILE_OK);
    EXPECT_EQ(File_GetPos(fd), 10u);
    EXPECT_EQ(File_GetEOF(fd), 10u);
    // From position 6 of 10 a read of 10 finds 4 bytes. buf was zeroed, so the text ends after
    // "6789". FILE_EOF comes only from the next read, which finds nothing at all.
    ASSERT_EQ(File_SetPos(fd, 6), FILE_OK);
    char buf[10] = {};
    EXPECT_EQ(File_Read(fd, buf, 10), FILE_OK); // 4 left: still a success
    EXPECT_EQ(std::string(buf), "6789");
    EXPECT_EQ(File_Read(fd, buf, 10), FILE_EOF);
    // Asking for no bytes succeeds even at the end of the file.
    EXPECT_EQ(File_Read(fd, buf, 0), FILE_OK);
    File_Close(fd);
    ASSERT_EQ(Copy_File(f, dir.Spec("copy")), FILE_OK);
    EXPECT_EQ(Read_File(dir.File("copy")), Read_File(dir.File("data")));
    // A missing source must fail before the target is touched: the earlier copy still has its 10
    // bytes.
    EXPECT_EQ(Copy_File(dir.Spec("none"), dir.Spec("copy")), FILE_FAILED);
    EXPECT_EQ(Read_File(dir.File("copy")).size(), 10u);
    ASSERT_EQ(File_Create(true, f, 0, 0), FILE_OK); // replaced by an empty file
    EXPECT_TRUE(Read_File(dir.File("data")).empty());
    EXPECT_EQ(File_Delete(f), FILE_OK);
    EXPECT_EQ(File_Delete(f), FILE_FAILED);
    EXPECT_TRUE(Is_Null_Fd(File_Open(f, FILE_READ)));
}

// Sets an environment variable for the scope of a test.
class a_scoped_env {
public:
    a_scoped_env(const char *name, const std::string &value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer hold it afterwards.
        if (const char *old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // Puts the variable back as it was. One that was not set is removed again rather than left
    // empty, since code that reads it may tell the two apart.
    ~a_scoped_env() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char *name_;
    // Empty when the variable was not set, which differs from holding an empty string.
    std::optional<std::string> old_;
};

TEST(PaintingsFolder, FromTheUserFoldersFile) {
    a_temp_dir dir;
    a_scoped_env home("HOME", dir.Path());
    a_scoped_env config("XDG_CONFIG_HOME", dir.File("conf"));
    std::filesystem::create_directory(dir.File("conf"));
    // Each pair is the text of user-dirs.dirs and the folder it should give. A commented line is
    // skipped, $HOME is filled in, \" becomes a plain quote, and of two lines for pictures the
    // last wins. A relative path is ignored and the default Pictures under the home folder is
    // used.
    const std::pair<std::string, std::string> cases[] = {
        {"", dir.File("Pictures")}, // no line for pictures
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", dir.File("Bilder")},
        {"# XDG_PICTURES_DIR=\"/no\"\nXDG_DESKTOP_DIR=\"$HOME/D\"\n"
         "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n",
         dir.File("My \"Pics\"")},
        {"XDG_PICTURES_DIR=\"" + dir.File("abs") + "\"\nXDG_PICTURES_DIR=\"" + dir.File("last") +
             "\"\n",
         dir.File("last")},
        {"XDG_PICTURES_DIR=\"relative\"\n", dir.File("Pictures")},
    };
    for (const auto &[file, folder] : cases) {
        SCOPED_TRACE(file);
        Write_File(dir.File("conf/user-dirs.dirs"), Bytes(file.begin(), file.end()));
        EXPECT_EQ(Pictures_Folder(), folder);
        FSSpec paintings = Paintings_Folder();
        EXPECT_EQ(std::string(paintings.name), folder + "/Morvel");
        // The first and the last case share the folder Pictures, so on the last round Make_Folder
        // meets a folder that is already there and must still report success.
        EXPECT_TRUE(Make_Folder(paintings));
        EXPECT_TRUE(std::filesystem::is_directory(paintings.name));
    }
}

TEST(PaintingsFolder, NoConfigFolderFallsBackUnderHomeAndAFolderThatCannotBeMadeIsReported) {
    a_temp_dir dir;
    a_scoped_env home("HOME", dir.Path());
    // An empty value counts as not set. The new home folder holds no settings either, so the
    // default name is used.
    a_scoped_env config("XDG_CONFIG_HOME", "");
    EXPECT_EQ(Pictures_Folder(), dir.File("Pictures"));
    Write_File(dir.File("Pictures"), {1}); // a file where the folder would go
    FSSpec paintings = Paintings_Folder();
    EXPECT_EQ(std::string(paintings.name), dir.File("Pictures/Morvel"));
    // Pictures is a plain file here, so no folder can be made below it; the path is still worked
    // out and only Make_Folder reports the failure.
    EXPECT_FALSE(Make_Folder(paintings));
}

} // namespace
} // namespace morvel
