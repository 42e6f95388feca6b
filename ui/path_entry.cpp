#include "ui/path_entry.h"

#include <cstring>
#include <string>

#include "state/lower_case.h"
#include "state/paths.h"
#include "state/settings.h"
#include "ui/drive_directory.h"


namespace {

constexpr std::size_t kPathCapacity = kMaxPathLength;  // characters of a path setting

bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

// The setting the target stands for, so that the existence test knows which
// paths may hold '%' variables; none for the New Path destination.
const char* TargetSetting(const char* target) {
    if (target == g_settings.ExtractPath || target == g_settings.WorkPath ||
        target == g_settings.TryOutPath || target == g_settings.ArchivePath)
        return target;
    return nullptr;
}

void Store(char* target, const std::string& path) {
    std::memcpy(target, path.c_str(), path.size() + 1);
}

}  // namespace

int ApplyPathEntry(const char* entry) {
    char* target = PathTarget;
    const std::string kept = target;
    std::string s = LowerAscii(entry);
    std::string t = kept;

    if (s.size() >= 2 && s[1] == ':') {
        const char drive = s[0];
        if (s.size() == 2) {
            // A bare drive: that drive's current directory, without a test.
            std::string directory;
            if (!DriveDirectory(drive, &directory) || directory.size() > kPathCapacity) return 0;
            Store(target, directory);
            return 1;
        }
        t = {drive, ':'};
        s.erase(0, 2);
    } else if (!s.empty() && s[0] == '\\') {
        t = t.substr(0, 2);  // keep the drive letter and colon
    }

    if (s.size() >= 2 && s[0] == '.' && s[1] == '.') {
        s.erase(0, 2);
        if (t.size() > 3) {
            if (IsSeparator(t.back())) t.pop_back();
            while (!t.empty() && !IsSeparator(t.back())) t.pop_back();
        }
    }

    const bool entryRooted = !s.empty() && s[0] == '\\';
    if (!entryRooted && (t.empty() || t.back() != '\\')) t += '\\';
    if (entryRooted && !t.empty() && t.back() == '\\') t.pop_back();
    t += s;
    if (t.empty() || t.back() != '\\') t += '\\';

    // A result that does not fit its path field is refused whole rather
    // than cut into some other directory.
    if (t.size() > kPathCapacity) return 0;
    Store(target, t);
    if (CheckOrCreatePath(target, TargetSetting(target))) return 1;
    Store(target, kept);
    return 0;
}
