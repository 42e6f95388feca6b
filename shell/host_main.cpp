// The host process entry: chooses the display (a desktop window when one can
// be opened, the terminal otherwise), hands the command line to the
// program's entry point and turns "an error box was shown" into the exit
// status.
#include "shell/display_loader.h"
#include "shell/host_arguments.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    LoadDisplay();
    int status = RunProgram(CommandLineFromArguments(argc, argv).c_str());
    UnloadDisplay();
    return status;
}
