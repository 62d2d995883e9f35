// Where the program's files and the child's paintings live on this host.
#pragma once

#include "files/SysIO.h"

#include <string>

namespace morvel {

// The folder of the program's own data (lessons, demonstrations, packs).
void Get_Application_Path(FSSpec &path);
// Cuts s at its last '/' (the '/' removed); the root keeps its '/'; a name without one is left.
void Strip_Filename(char *s);
// out := parent's path + "/" + file.
void Concat_Path(const FSSpec &parent, const char *file, FSSpec &out);
// Content is always installed with the program on this host.
inline bool Is_Application_CDROM() {
    return true;
}

// The folder of the user's settings: $XDG_CONFIG_HOME, ~/.config when unset.
std::string Config_Folder();
// The pictures folder of the user's desktop: XDG_PICTURES_DIR of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), "$HOME/" at its start standing for
// the home folder; ~/Pictures when the file does not name one.
std::string Pictures_Folder();
// The pictures folder named by the text of a user folders file, home standing for "$HOME";
// empty when the text names none.
std::string User_Dirs_Pictures(const std::string &text, const std::string &home);
// The child's paintings folder: "Morvel" inside the pictures folder.
FSSpec Paintings_Folder();
// Makes the folder, and those it is in, when missing; false when it is not there and cannot be
// made.
bool Make_Folder(const FSSpec &folder);

} // namespace morvel
