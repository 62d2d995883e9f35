// One running copy per user: a lock in the user's runtime folder ($XDG_RUNTIME_DIR, else /tmp
// with the user id in the name), and beside it a local socket on which the running copy takes
// the paths of documents a second start was asked to open.
#pragma once

#include <string>

namespace morvel {

enum a_instance_claim : uint8_t {
    INSTANCE_FIRST,   // this copy runs: it holds the lock and listens
    INSTANCE_HANDED,  // another copy runs and took the path
    INSTANCE_RUNNING, // another copy runs (no path to hand over, or it could not take it)
};

// Takes the lock, or hands document (an absolute path, or nil) to the copy that holds it.
a_instance_claim Instance_Claim(const char *document);
// The paths handed over since the last call, oldest first; never waits.
bool Instance_Take_Path(std::string &path);
// Lets the lock and the socket go.
void Instance_Release();

} // namespace morvel
