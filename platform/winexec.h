// Starting host programs.
//
// A command line is split into words at blanks; a word in double quotes may
// hold blanks (the quotes go).  The first word is the program:
//   - a DOS path (it holds '\' or '/' or starts with a drive, "c:") names a
//     file on the mapped drives;
//   - a bare name is a command looked up on the host's PATH (a bare name
//     ending in one of the runner extensions below is first looked for in
//     the current DOS directory).
// The following words are arguments.  Those that are DOS paths (a drive
// prefix, or a '\' inside) are translated to absolute host paths, so a file
// argument never starts with '-'; other words are passed unchanged.  Nothing
// goes through a shell: no word can become an option of some other program
// or a second command.
//
// A program the host cannot run itself (no execute permission) whose
// extension is .exe, .com, .bat or .pif goes to the runner that system.ini
// names in its [Brindlemoor] section, key Runner (a host command line such
// as "dosbox" or "wine"): the runner gets the program's host path and the
// translated arguments.  Without a runner such a program cannot be started.
//
// The program starts in the host directory of the current DOS directory,
// with standard input from /dev/null, detached from this process: it is
// never waited for and never left behind as a zombie.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

// Results below 32 are errors, as the original call gave them.
inline constexpr UINT kExecOutOfMemory = 0;
inline constexpr UINT kExecFileNotFound = 2;
inline constexpr UINT kExecPathNotFound = 3;
inline constexpr UINT kExecAccessDenied = 5;
inline constexpr UINT kExecBadFormat = 11;
// What a successful start returns.
inline constexpr UINT kExecStarted = 33;

// Starts the program and returns at once.  showCommand is accepted for the
// callers' sake; the host decides how a program shows itself.
UINT WinExec(const char* commandLine, UINT showCommand);

// The same with the words already apart: each word is one argument whatever
// it holds (blanks, quotes), so a file name can never split into several.
UINT WinExecWords(const std::vector<std::string>& words, UINT showCommand);

// Splits a command line into words as WinExec does.
std::vector<std::string> SplitCommandLine(const char* commandLine);

// What WinExecWords would start: the host argument vector (argv[0] a host
// path, or a bare name for a PATH lookup) and the host working directory;
// or, when it cannot start anything, the error it would return.
struct ExecPlan {
    bool ok = false;
    UINT error = kExecFileNotFound;  // what WinExec returns when !ok
    std::vector<std::string> argv;
    std::string directory;
};
ExecPlan PlanExec(const std::vector<std::string>& words);
