// The host's argument vector turned into the program's one command line.
// Arguments that are host paths (a desktop's file manager starts the
// program with one: `brindlemoor /home/ann/Downloads/a.zip`) become the DOS
// paths of the drives that hold them, so that the command line reads them as
// it reads any archive name; every other argument passes unchanged.
#pragma once

#include <string>

// A host path is an argument that does not start with '-' and holds a '/',
// or the value of -p, -l or -s@ that starts with '/'.  A relative one is
// taken from the host's working directory.  A path outside every drive
// stays as given (opening it then fails with the program's own message).
std::string CommandLineFromArguments(int argc, const char* const* argv);

