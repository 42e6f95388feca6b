// Facts about the host that several platform files need.
#pragma once

#include <string>

// $HOME, else the password database's home directory, else "/".
std::string HostHomeDirectory();
// A host path taken from the working directory when it is relative; ""
// when the working directory cannot be had.
std::string HostAbsolutePath(const std::string& path);
