// A whole host file read as bytes, without text translation.  The platform's
// small configuration files (INI profiles, system.ini) are read this way,
// through the system calls rather than the C++ streams, whose locale set-up
// would cost every run a few hundred kilobytes of memory.
#pragma once

#include <optional>
#include <string>

// The file's bytes; nullopt when it cannot be opened.
std::optional<std::string> ReadHostFile(const std::string& path);
