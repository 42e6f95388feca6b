/*
 * Gives a drive's current directory as a lower-case path, after checking that the drive's root
 * maps to a host path.
 */
#include "ui/drive_directory.h"

#include <cctype>

#include "platform/dos.h"
#include "state/lower_case.h"

bool DriveDirectory(char letter, std::string* out) {
    const int lower = std::tolower(static_cast<unsigned char>(letter));
    if (lower < 'a' || lower > 'z') return false;
    const char root[] = {static_cast<char>(lower), ':', '\\', 0};
    if (DosToHostPath(root).empty()) return false;

    std::string cwd = DosGetDriveCwd(lower - 'a' + 1);
    // The drive prefix and the leading '\' are supplied here.
    if (cwd.size() >= 2 && cwd[1] == ':') cwd.erase(0, 2);
    while (!cwd.empty() && cwd[0] == '\\') cwd.erase(0, 1);
    std::string path = LowerAscii(root + cwd);
    if (path.back() != '\\') path += '\\';
    *out = path;
    return true;
}
