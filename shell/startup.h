// The program's entry point and command line.
#pragma once

#include "platform/types.h"

// The entry point proper: returns 0 in every case.
int ProgramMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand);
// Runs ProgramMain and returns the process exit status: 1 when the run failed
// (an error box, styles 0x10 and 0x30, was shown, or members were left out
// after a Disk Full question), else 0.
int RunProgram(const char* commandLine);
// Continue (1) or stop (0).
int ParseCommandLine(const char* commandLine);
