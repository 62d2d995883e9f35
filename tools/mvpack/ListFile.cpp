// A resource list names one resource a line:
//
//   TYPE  ID  SOURCE  [key=value ...]
//
//   TYPE    four characters ("PIXT", "STR#", "pltt" ...); stored in upper case
//   ID      a number from -32768 to 32767; ids of 0 or less are stored as their decimal name
//           ("PAT# 0" is the resource named "0"); any other word (or quoted text) is a name
//   SOURCE  a file, relative to the folder of the list; quote it when it holds blanks
//   options depend on the type (docs/pack-sources.md); an unknown option is an error
//
// One further line may name the file the list builds:  output "Morvel Sounds.DLL"
// A line  include FILE  takes the resources of another list as if they stood there; that
// list's sources are relative to its own folder, and it names no output.
// Comments start with # as a word of their own; blank lines are ignored.
#include "ListFile.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace morvel::mvpack {

namespace {

bool Is_Number(const std::string &s) {
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    return i < s.size() && std::all_of(s.begin() + long(i), s.end(), ::isdigit);
}

std::string Resource_Type(const a_line &line) {
    std::string type = line.tokens[0].text;
    if (type.size() != 4) Fail(line.at, "resource type \"" + type + "\" is not four characters");
    for (char &c : type) {
        if (uint8_t(c) < 0x21 || uint8_t(c) > 0x7e)
            Fail(line.at, "resource type \"" + type + "\" has a character that is not printable");
        c = char(toupper(uint8_t(c)));
    }
    return type;
}

void Resource_Id(const a_line &line, a_list_entry &e) {
    const a_token &tok = line.tokens[1];
    if (!tok.quoted && Is_Number(tok.text)) {
        e.id = int16_t(Parse_Int(line, 1, "resource id", -32768, 32767));
        if (e.id <= 0) e.name = std::to_string(e.id);
        return;
    }
    if (tok.text.empty() || tok.text.size() > 255)
        Fail(line.at, "a resource name has 1 to 255 characters");
    e.name = tok.text;
}

void Options(const a_line &line, a_list_entry &e) {
    for (size_t i = 3; i < line.tokens.size(); ++i) {
        const std::string &t = line.tokens[i].text;
        size_t eq = t.find('=');
        if (line.tokens[i].quoted || eq == std::string::npos || eq == 0)
            Fail(line.at, "option \"" + t + "\" is not of the form key=value");
        std::string key = t.substr(0, eq);
        if (!e.options.emplace(key, t.substr(eq + 1)).second)
            Fail(line.at, "option " + key + " is given twice");
    }
}

constexpr int MAX_INCLUDE_DEPTH = 8;

using a_seen_set = std::set<std::pair<std::string, std::string>>;

void Read_List_Into(const std::string &path, const a_place &referrer, int depth,
                    a_resource_list &list, a_seen_set &seen) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    list.lists.push_back(path);
    for (const a_line &line : Read_Text_Lines(path, referrer)) {
        const bool word = !line.tokens[0].quoted;
        if (word && line.tokens[0].text == "output") {
            Expect_Tokens(line, 2, "output NAME");
            if (depth > 0) Fail(line.at, "an included list names no output");
            if (!list.output.empty()) Fail(line.at, "the output is named twice");
            list.output = line.tokens[1].text;
            continue;
        }
        if (word && line.tokens[0].text == "include") {
            Expect_Tokens(line, 2, "include FILE");
            if (depth + 1 > MAX_INCLUDE_DEPTH)
                Fail(line.at, "includes nest deeper than " + std::to_string(MAX_INCLUDE_DEPTH));
            Read_List_Into((folder / line.tokens[1].text).string(), line.at, depth + 1, list, seen);
            continue;
        }
        if (line.tokens.size() < 3) Fail(line.at, "expected TYPE ID SOURCE [options]");
        a_list_entry e;
        e.at = line.at;
        e.type = Resource_Type(line);
        Resource_Id(line, e);
        e.source = (folder / line.tokens[2].text).string();
        Options(line, e);
        std::string key = e.name.empty() ? std::to_string(e.id) : "\"" + e.name + "\"";
        if (!seen.emplace(e.type, key).second)
            Fail(line.at, e.type + " " + key + " is listed twice");
        list.entries.push_back(std::move(e));
    }
}

} // namespace

a_resource_list Read_Resource_List(const std::string &path) {
    a_resource_list list;
    a_seen_set seen;
    Read_List_Into(path, a_place{path, 0}, 0, list, seen);
    return list;
}

std::string Option_Choice(const a_list_entry &e, const std::string &key,
                          const std::vector<std::string> &allowed, const std::string &fallback) {
    auto it = e.options.find(key);
    if (it == e.options.end()) return fallback;
    if (std::find(allowed.begin(), allowed.end(), it->second) == allowed.end()) {
        std::string choices;
        for (const std::string &a : allowed) choices += (choices.empty() ? "" : ", ") + a;
        Fail(e.at, key + "=" + it->second + ": the choices are " + choices);
    }
    return it->second;
}

void Expect_Options(const a_list_entry &e, const std::vector<std::string> &known) {
    for (const auto &[key, value] : e.options)
        if (std::find(known.begin(), known.end(), key) == known.end())
            Fail(e.at, "option " + key + " does not apply to " + e.type);
}

} // namespace morvel::mvpack
