#include "shell/host_arguments.h"

#include <unistd.h>

#include "platform/dos.h"

std::string HostArgumentPath(const std::string& hostPath) {
    std::string absolute = hostPath;
    if (absolute.empty() || absolute[0] != '/') {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd)) return hostPath;
        absolute = std::string(cwd) + "/" + absolute;
    }
    std::string dos = HostToDosPath(absolute.c_str());
    if (dos.empty()) return hostPath;
    for (char& c : dos)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return dos;
}

namespace {

std::string Argument(const std::string& arg) {
    if (arg.empty()) return arg;
    if (arg[0] != '-') return arg.find('/') == std::string::npos ? arg : HostArgumentPath(arg);
    for (const char* prefix : {"-s@", "-S@", "-p", "-P", "-l", "-L"}) {
        std::string p(prefix);
        if (arg.size() > p.size() + 1 && arg.compare(0, p.size(), p) == 0 && arg[p.size()] == '/') {
            return p + HostArgumentPath(arg.substr(p.size()));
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
