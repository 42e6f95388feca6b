// Facts about the host that several platform files need.
#pragma once

#include <string>

// $HOME, else the password database's home directory, else "/".
std::string HostHomeDirectory();
