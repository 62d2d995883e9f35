// Resource lists (packs/*.list): which resources go into one container and where they come from.
#pragma once

#include "SourceText.h"

#include <map>

namespace morvel::mvpack {

// One line of a list: a resource to compile.
struct a_list_entry {
    a_place at;
    std::string type;   // four characters, upper case
    int16_t id = 0;     // > 0: the resource's number
    std::string name;   // for ids <= 0: the decimal name ("0"); or a name given in the list
    std::string source; // path, resolved against the list's folder
    std::map<std::string, std::string> options;
};

struct a_resource_list {
    std::string output; // the built file's name when the list names it, else empty
    std::vector<a_list_entry> entries;
    std::vector<std::string> lists; // the list file and every list it includes
};

// Reads a list file (format at the top of ListFile.cpp) with the lists it includes. Throws
// a_pack_error on a bad line, a duplicate resource, a repeated option or includes nested too
// deep (a list that includes itself).
a_resource_list Read_Resource_List(const std::string &path);

// The value of an option that must be one of `allowed`, or `fallback` when not given.
std::string Option_Choice(const a_list_entry &e, const std::string &key,
                          const std::vector<std::string> &allowed, const std::string &fallback);

// Fails when the entry carries an option not in `known`.
void Expect_Options(const a_list_entry &e, const std::vector<std::string> &known);

} // namespace morvel::mvpack
