#include "state/paths.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/window.h"
#include "state/archive_record.h"
#include "state/error_box.h"
#include "state/lower_case.h"
#include "state/settings.h"

namespace {

bool HasDrive(const char* path) {
    return path[0] && path[1] == ':' &&
           ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
}

// Makes the path's drive current; false when the drive does not exist.
bool SelectDrive(const char* path) {
    const int drive0 = (path[0] | 0x20) - 'a';
    return DosSetDrive0(drive0) > drive0 && DosGetDrive0() == drive0;
}

// The archive's file name: after the last '\', up to the first '.'.
std::string ArchiveName(const ArchiveRecord* archive) {
    const char* path = archive ? archive->path : "";
    const char* slash = std::strrchr(path, '\\');
    std::string name = slash ? slash + 1 : path;
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string g_startDirectory;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Adds the components of text to parts, folding "." and ".."; ".." never
// climbs above the root.
void Fold(std::vector<std::string>& parts, const std::string& text) {
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t stop = pos;
        while (stop < text.size() && !IsSeparator(text[stop])) ++stop;
        const std::string part = text.substr(pos, stop - pos);
        pos = stop + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
}

std::string Expansion(const char* pathTemplate, const ArchiveRecord* archive) {
    std::string result;
    for (const char* p = pathTemplate; *p;) {
        const char* percent = std::strchr(p, '%');
        if (!percent) {
            result += p;
            break;
        }
        result.append(p, percent);
        const char v = percent[1];
        if (v == 'a' || v == 'n') {
            std::string name = ArchiveName(archive);
            if (v == 'n')
                while (!name.empty() && (std::strchr("0123456789-_", name.back()) != nullptr))
                    name.pop_back();
            result += name;
            p = percent + 2;
        } else if (v == 'd') {
            const DosDate today = DosGetDate();
            char date[16];
            std::snprintf(date, sizeof date, "%02d%02d%02d", today.month % 100, today.day % 100,
                          today.year % 100);
            result += date;
            p = percent + 2;
        } else {
            // Not a variable: the '%' stands, and the next character is read
            // as ordinary text (a second '%' may start a variable itself).
            result += '%';
            p = percent + 1;
        }
    }
    return result;
}

}  // namespace

int ExpandPathVariables(const char* pathTemplate, const ArchiveRecord* archive, char* out) {
    std::string result = Expansion(pathTemplate, archive);
    const bool fits = result.size() < kPathText;
    if (!fits) result.resize(kPathText - 1);
    std::memcpy(out, result.c_str(), result.size() + 1);
    return fits ? 1 : 0;
}

void RememberStartDirectory() { g_startDirectory = DosGetCwd(); }
void ForgetStartDirectory() { g_startDirectory.clear(); }

std::string AnchorPath(const std::string& path) {
    // "c:\x" is absolute; "c:x" follows its drive's directory as in DOS.
    if (HasDrive(path.c_str())) return path;
    const std::string start = g_startDirectory.empty() ? DosGetCwd() : g_startDirectory;
    const std::string drive = start.substr(0, 2);
    if (!path.empty() && IsSeparator(path[0])) return drive + path;
    std::vector<std::string> parts;
    Fold(parts, start.substr(2));
    Fold(parts, path);
    std::string result = drive + "\\";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) result += '\\';
        result += parts[i];
    }
    if (!path.empty() && IsSeparator(path.back()) && result.back() != '\\') result += '\\';
    return result;
}

std::string WithoutFinalSeparator(const std::string& directory) {
    if (directory.size() > 1 && directory.back() == '\\' && !(directory.size() == 3 && directory[1] == ':'))
        return directory.substr(0, directory.size() - 1);
    return directory;
}

bool SettingDirectory(const char* setting, const ArchiveRecord* archive, const char* suffix, char* out) {
    std::string directory = AnchorPath(Expansion(setting, archive));
    if (directory.back() != '\\') directory += '\\';
    directory += suffix;
    if (directory.size() > kMaxPathLength) {
        ErrorBox(PathTooLongText(directory));
        return false;
    }
    std::memcpy(out, directory.c_str(), directory.size() + 1);
    return true;
}

int PathExists(char* path) {
    KeepCurrentDirectory keep;
    LowerAsciiInPlace(path);
    std::string test = path;
    if (!test.empty() && test.back() == '\\') test.pop_back();
    if (HasDrive(test.c_str()) && !SelectDrive(test.c_str())) return 0;
    if (DosChDir(test.c_str()) == 0) return 1;
    // The root of a drive exists whenever the drive does.
    return HasDrive(test.c_str()) && test.size() == 2;
}

int CheckOrCreatePath(char* path, const char* targetSetting) {
    if (std::strchr(path, '%')) {
        if (targetSetting == g_settings.WorkPath || targetSetting == g_settings.ArchivePath) {
            ErrorBox("Cannot use '%' variables in Work Path or Archive Path.");
            return 0;
        }
        return 1;
    }
    // Directories are made as the path spells them (a host path given on the
    // command line keeps its capitals); the path itself is lower-cased for
    // its caller, and lookups ignore case anyway.
    const std::string spelled = path;
    LowerAsciiInPlace(path);
    // A relative path is tested and made where it will be used: below the
    // start directory, not below the root of the current drive.
    const std::string anchored = AnchorPath(spelled);
    std::string probe = anchored;  // PathExists lower-cases its argument
    if (PathExists(probe.data())) return 1;

    const std::string question = std::string("Path does not exist:\n") + anchored + "\nCreate directory?";
    if (MessageBox(GetActiveWindow(), question.c_str(), "Path not found.", 0x24) == IDNO) return 0;

    KeepCurrentDirectory keep;
    std::string rest = anchored;
    std::string prefix;
    if (HasDrive(anchored.c_str())) {
        if (!SelectDrive(anchored.c_str())) return 0;
        prefix = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    if (DosChDir("\\") != 0) return 0;
    // A path without a root counts from the root, where the walk starts.
    if (rest.empty() || rest[0] != '\\') rest.insert(0, 1, '\\');
    // Each name followed by a '\' is a directory to make; a last name
    // without a final '\' is not created.
    for (std::size_t slash = rest.find('\\'); slash != std::string::npos; slash = rest.find('\\', slash + 1)) {
        if (slash == 0) continue;  // the root
        const std::string directory = prefix + rest.substr(0, slash);
        if (DosChDir(directory.c_str()) != 0 && DosMkDir(directory.c_str()) != 0) return 0;
    }
    return 1;
}
