// Runs the brindlemoor binary as a process, headless, in a scratch tree:
// standard input from a text, standard error captured, exit status returned.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

struct ProcessOutcome {
    int status = -1;
    std::string errors;  // standard error
};

// root holds c/ (drive c:, also the working directory) and windows/.
inline ProcessOutcome RunBrindlemoor(const std::filesystem::path& root, const std::vector<std::string>& arguments,
                                 const std::string& input = "") {
    const std::filesystem::path in = root / "stdin.txt", err = root / "stderr.txt";
    std::ofstream(in, std::ios::binary) << input;
    const pid_t pid = fork();
    if (pid == 0) {
        const int inFd = open(in.c_str(), O_RDONLY);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(inFd, 0);
        dup2(errFd, 2);
        if (chdir((root / "c").c_str()) != 0) _exit(126);
        setenv("BRINDLEMOOR_HEADLESS", "1", 1);
        setenv("BRINDLEMOOR_WINDIR", (root / "windows").c_str(), 1);
        const std::string drives = "c=" + (root / "c").string() + ";d=" + (root / "d").string();
        setenv("BRINDLEMOOR_DRIVES", drives.c_str(), 1);
        std::vector<char*> argv;
        std::string binary = BRINDLEMOOR_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copies = arguments;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    ProcessOutcome run;
    int raw = 0;
    waitpid(pid, &raw, 0);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    std::ifstream e(err, std::ios::binary);
    std::stringstream s;
    s << e.rdbuf();
    run.errors = s.str();
    return run;
}

}  // namespace test_support
