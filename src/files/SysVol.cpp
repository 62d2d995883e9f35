#include "files/SysVol.h"

#include "resources/KivoAdd.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace morvel {

void Get_Application_Path(FSSpec &path) {
    path = Make_FSSpec(AddOn_Data_Folder().c_str());
}

void Strip_Filename(char *s) {
    char *slash = std::strrchr(s, '/');
    if (!slash) return;
    slash[slash == s ? 1 : 0] = 0;
}

void Concat_Path(const FSSpec &parent, const char *file, FSSpec &out) {
    std::string path = parent.name;
    if (path.empty() || path.back() != '/') path += '/';
    out = Make_FSSpec((path + file).c_str());
}

namespace {

std::string Home_Folder() {
    const char *home = std::getenv("HOME");
    return home && *home ? home : "/";
}

// The value of a line NAME="value" of the user folders file, its shell escapes undone and its
// leading $HOME expanded; empty when the line is not such a line.
std::string User_Dir_Value(const std::string &line, const std::string &name,
                           const std::string &home) {
    std::string head = name + "=\"";
    if (line.compare(0, head.size(), head) != 0) return "";
    std::string value;
    size_t i = head.size();
    for (; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        value += line[i];
    }
    if (i == line.size()) return ""; // no closing quote
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
        return home + value.substr(5);
    // Only absolute folders or ones under $HOME are meaningful.
    return !value.empty() && value[0] == '/' ? value : "";
}

} // namespace

std::string User_Dirs_Pictures(const std::string &text, const std::string &home) {
    std::istringstream in(text);
    std::string line, folder;
    // As the shell reads the file: the last assignment counts.
    while (std::getline(in, line))
        if (std::string value = User_Dir_Value(line, "XDG_PICTURES_DIR", home); !value.empty())
            folder = value;
    return folder;
}

std::string Config_Folder() {
    const char *config = std::getenv("XDG_CONFIG_HOME");
    return config && *config ? std::string(config) : Home_Folder() + "/.config";
}

std::string Pictures_Folder() {
    std::string home = Home_Folder();
    std::ifstream in(Config_Folder() + "/user-dirs.dirs", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    std::string folder = User_Dirs_Pictures(text, home);
    return folder.empty() ? home + "/Pictures" : folder;
}

FSSpec Paintings_Folder() {
    return Make_FSSpec((Pictures_Folder() + "/Morvel").c_str());
}

bool Make_Folder(const FSSpec &folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder.name, ec);
    return std::filesystem::is_directory(folder.name, ec);
}

} // namespace morvel
