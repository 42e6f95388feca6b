// The work directory: WorkPath followed by "kelpwork\".  Members opened by
// association are extracted there and left while the program runs; it is
// emptied on start-up or at exit as CleanWorkDirectory asks.
#pragma once

#include <string>

inline constexpr const char* kWorkDirectoryName = "kelpwork\\";

// WorkPath + "kelpwork\".
std::string WorkDirectory();
// Deletes the plain files of the work directory, then removes it.  Hidden
// and system files and subdirectories stay, and so then does the directory;
// a file that cannot be deleted ends the emptying.  Nothing is reported.
void EmptyWorkDirectory();
