// PLACEHOLDER until start-up lands.
#include "shell/startup.h"

int ProgramMain(HINSTANCE, HINSTANCE, const char*, int) { return 0; }
// Returns ProgramMain's result as the exit status, which here is always 0.
int RunProgram(const char* commandLine) { return ProgramMain(1, 0, commandLine, 1); }
int ParseCommandLine(const char*) { return 1; }
