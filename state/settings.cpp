// kelp.ini, section [Brindlemoor]: reading at start-up and "Save Opts.".
//
// A file written from scratch holds, in this order:
//   ArchivePath=c:\ ExtractPath=c:\ WorkPath=c:\ TryOutPath=c:\ (paths end in '\')
//   Quiet=0  OverwriteFiles=0  CreateDirs=0  ExitAfterUnziping=0  ShowAll=0
//   ShowZips=1  ShowArji=1  ShowExes=0  CleanWorkDirectory=3
//   Multitasking Factor=100
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/profile.h"
#include "state/error_box.h"
#include "state/settings.h"

namespace {

// Room to see that a value is too long; a longer one is cut here, but is
// then too long all the same.
constexpr int kValueRoom = 1024;

// A path longer than its field is refused whole: cut, it would name some
// other directory.  The field then keeps the default.
bool ReadPath(const char* key, char* field) {
    char value[kValueRoom];
    GetPrivateProfileString(kIniSection, key, "c:\\", value, sizeof value, kIniFile);
    if (std::strlen(value) > kMaxPathLength) {
        std::strcpy(field, "c:\\");
        const std::string text = std::string(key) + " in " + kIniFile + " is too long.\n" + PathTooLongText(value);
        ErrorBox(text);
        return false;
    }
    std::memcpy(field, value, std::strlen(value) + 1);
    return true;
}

// A switch is on for any value but 0.
std::int16_t ReadFlag(const char* key, int fallback) {
    return GetPrivateProfileInt(kIniSection, key, fallback, kIniFile) != 0 ? 1 : 0;
}

bool WriteFlag(const char* key, int value) {
    const char text[2] = {static_cast<char>('0' + (value != 0)), 0};
    return WritePrivateProfileString(kIniSection, key, text, kIniFile) != FALSE;
}

}  // namespace

bool LoadSettings() {
    Settings& s = g_settings;
    bool pathsFit = ReadPath("ArchivePath", s.ArchivePath);
    pathsFit = ReadPath("ExtractPath", s.ExtractPath) && pathsFit;
    pathsFit = ReadPath("WorkPath", s.WorkPath) && pathsFit;
    pathsFit = ReadPath("TryOutPath", s.TryOutPath) && pathsFit;
    s.Quiet = ReadFlag("Quiet", 0);
    s.OverwriteFiles = ReadFlag("OverwriteFiles", 0);
    s.CreateDirs = ReadFlag("CreateDirs", 0);
    s.ExitAfterUnziping = ReadFlag("ExitAfterUnziping", 0);
    // 1 on start-up, 2 on exit; every other value means never.
    const UINT clean = GetPrivateProfileInt(kIniSection, "CleanWorkDirectory", 3, kIniFile);
    s.CleanWorkDirectory = static_cast<std::int16_t>(kCleanOffset + (clean == 1 || clean == 2 ? clean : 3));
    s.ShowAll = ReadFlag("ShowAll", 0);
    s.ShowArji = ReadFlag("ShowArji", 1);
    s.ShowZips = ReadFlag("ShowZips", 1);
    s.ShowExes = ReadFlag("ShowExes", 0);
    // Read as a 16-bit value; above 999 (negative ones included) it is 999.
    const auto factor =
        static_cast<std::uint16_t>(GetPrivateProfileInt(kIniSection, "Multitasking Factor", 100, kIniFile));
    s.MultitaskingFactor = factor > kMaxMultitaskingFactor ? kMaxMultitaskingFactor : factor;
    return pathsFit;
}

bool SaveSettings() {
    const Settings& s = g_settings;
    // Every key is tried even after a failure; the result says whether all
    // of them reached the file.
    bool ok = WritePrivateProfileString(kIniSection, "ArchivePath", s.ArchivePath, kIniFile) != FALSE;
    ok &= WritePrivateProfileString(kIniSection, "ExtractPath", s.ExtractPath, kIniFile) != FALSE;
    ok &= WritePrivateProfileString(kIniSection, "WorkPath", s.WorkPath, kIniFile) != FALSE;
    ok &= WritePrivateProfileString(kIniSection, "TryOutPath", s.TryOutPath, kIniFile) != FALSE;
    ok &= WriteFlag("Quiet", s.Quiet);
    ok &= WriteFlag("OverwriteFiles", s.OverwriteFiles);
    ok &= WriteFlag("CreateDirs", s.CreateDirs);
    ok &= WriteFlag("ExitAfterUnziping", s.ExitAfterUnziping);
    ok &= WriteFlag("ShowAll", s.ShowAll);
    ok &= WriteFlag("ShowZips", s.ShowZips);
    ok &= WriteFlag("ShowArji", s.ShowArji);
    ok &= WriteFlag("ShowExes", s.ShowExes);
    const int clean = s.CleanWorkDirectory - kCleanOffset;
    const char cleanText[2] = {static_cast<char>('0' + (clean >= 1 && clean <= 3 ? clean : 3)), 0};
    ok &= WritePrivateProfileString(kIniSection, "CleanWorkDirectory", cleanText, kIniFile) != FALSE;
    char factor[8];
    std::snprintf(factor, sizeof factor, "%u", static_cast<unsigned>(s.MultitaskingFactor));
    ok &= WritePrivateProfileString(kIniSection, "Multitasking Factor", factor, kIniFile) != FALSE;
    return ok;
}
