// The program-wide configuration and the state that start-up creates.
//
// One Settings instance lives for the whole run.  Fields named after INI keys
// are persistent (kelp.ini, section [Brindlemoor]); the others are set by
// command-line switches for one run.
#pragma once

#include "platform/dos.h"
#include "platform/memory.h"
#include "platform/types.h"

struct Settings {
    char ArchivePath[kPathText];
    char ExtractPath[kPathText];
    char WorkPath[kPathText];
    char TryOutPath[kPathText];
    std::int16_t Quiet;
    std::int16_t OverwriteFiles;
    std::int16_t CreateDirs;
    std::int16_t ExitAfterUnziping;
    // Held as the INI value plus 113: 114 on start-up, 115 on exit, 116 never.
    std::int16_t CleanWorkDirectory;
    std::int16_t ShowAll;
    std::int16_t ShowArji;
    std::int16_t ShowZips;
    std::int16_t ShowExes;
    std::uint16_t MultitaskingFactor;
    std::uint16_t LastMultitaskingFactor;
    // Run-only fields.
    bool GoMode;
    bool RunMode;
    bool TryOutMode;
    bool ConfigureFirst;
    bool ExitAfterRunOrTryOut;
    bool ShowCreateErrorDetails;
};

extern Settings g_settings;

inline constexpr const char* kIniFile = "kelp.ini";
inline constexpr const char* kIniSection = "Brindlemoor";

// CleanWorkDirectory in memory: the INI value plus 113, which is also the id
// of the matching radio button of the Configure dialog.
inline constexpr std::int16_t kCleanOffset = 113;
inline constexpr std::int16_t kCleanOnStartup = 114;
inline constexpr std::int16_t kCleanOnExit = 115;
inline constexpr std::int16_t kCleanNever = 116;
// The largest MultitaskingFactor; larger values (and negative ones) become it.
inline constexpr std::uint16_t kMaxMultitaskingFactor = 999;

// Reads g_settings from kelp.ini; missing keys take their defaults.  False,
// after a message, when a path there is longer than kMaxPathLength: it is
// not cut, and the program cannot go on with it.
bool LoadSettings();
// Writes every persistent setting to kelp.ini, in the file's fixed order;
// false when the file could not be written (read-only, a directory, ...).
bool SaveSettings();

// Start-up state shared with the rest of the program.
extern HWND MainWindow;
extern HINSTANCE ProgramInstance;
// The arrow and the hourglass cursor, loaded at start-up; the program's icon
// KELPIE, the main window's icon from its creation until ExitProgram.
extern HCURSOR ArrowCursor;
extern HCURSOR HourglassCursor;
extern HICON ProgramIconHandle;
// The win.ini [windows] "programs" list, lower-cased, with a space appended.
extern char* ProgramExtensions;
