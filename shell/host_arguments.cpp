/*
 * Rebuilds one command-line text from the host's argv. It skips argv[0], joins the rest with
 * single spaces and adds no quoting. Arguments holding '/' pass through HostNameForProgram.
 */
#include "shell/host_arguments.h"

#include "platform/dos.h"

namespace {

std::string Argument(const std::string& arg) {
    if (arg.empty()) return arg;
    if (arg[0] != '-') return arg.find('/') == std::string::npos ? arg : HostNameForProgram(arg);
    for (const char* prefix : {"-s@", "-S@", "-p", "-P", "-l", "-L"}) {
        std::string p(prefix);
        // The prefix must be followed by '/' and at least one more character, so "-p/" stays as it
        // is.
        if (arg.size() > p.size() + 1 && arg.compare(0, p.size(), p) == 0 && arg[p.size()] == '/') {
            return p + HostNameForProgram(arg.substr(p.size()));
        }
    }
    return arg;
}

}  // namespace

std::string CommandLineFromArguments(int argc, const char* const* argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += Argument(argv[i]);
    }
    return commandLine;
}
