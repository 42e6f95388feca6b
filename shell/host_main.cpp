// The host process entry: answers --help and --version on standard output,
// chooses the display (a desktop window when one can be opened, the terminal
// otherwise), hands the arguments to the program's entry point as one
// command line (an argument holding spaces quoted, so that it stays one
// token) and returns the run's exit status (1 when the run failed).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/pending_file.h"
#include "shell/command_tokens.h"
#include "shell/display_loader.h"
#include "shell/startup.h"
#include "shell/usage.h"

int main(int argc, char** argv) {
    // A signal ends the run as Abort would: no partial output is left.
    EndOnSignals();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const InformationRequest request = FindInformationRequest(arguments); request != InformationRequest::kNone) {
        PrintInformation(request, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    LoadDisplay();
    int status = RunProgram(JoinArguments(arguments).c_str());
    UnloadDisplay();
    return status;
}
