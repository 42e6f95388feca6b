// The host process entry: chooses the display (a desktop window when one can
// be opened, the terminal otherwise), hands the command line to the
// program's entry point and turns "an error box was shown" into the exit
// status.
#include <string>

#include "shell/display_loader.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    LoadDisplay();
    int status = RunProgram(commandLine.c_str());
    UnloadDisplay();
    return status;
}
