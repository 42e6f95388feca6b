// The host process entry: hands the command line to the program's entry
// point and turns "an error box was shown" into the exit status.
#include <string>

#include "shell/startup.h"

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return RunProgram(commandLine.c_str());
}
