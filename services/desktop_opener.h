#pragma once
// Starting programs of the desktop from the game, never through a shell: the program gets its
// arguments as a vector, so nothing in them (spaces, quotes, ';', '$', '`') is interpreted.
#include <string>
#include <vector>

namespace services {

// Starts `argv[0]`, looked up on the PATH, with `argv` as its whole argument vector, and
// returns at once; the child is reaped in the background. False when the vector is empty or
// the program cannot be found or started.
bool SpawnDetached(const std::vector<std::string>& argv);

// Hands `address` to the desktop's opener, xdg-open, as its only argument. False when xdg-open
// is not on the PATH or cannot be started.
bool OpenOnDesktop(const std::string& address);

}  // namespace services
