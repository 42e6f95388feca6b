// The current directory of a drive, as the path dialogs show it.
#pragma once

#include <string>

// "x:\dir\sub\" for drive letter x (either case): the drive's current
// directory, lower-cased, ending in '\' (the root is "x:\").  False when the
// letter names no mapped drive, so the directory cannot be read.
bool DriveDirectory(char letter, std::string* out);
