// The one way the tests run the built program: as a process, headless, with
// a drive map and a Windows directory of the test's own, standard input from
// a text, standard output and standard error captured and the exit status
// returned (or only started, for a test that signals it or runs two at once).
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

struct ProcessOutcome {
    int status = -1;
    std::string errors;  // standard error
    std::string output;  // standard output
    // The closing "Done: ..." line of an unattended run, kept apart from the
    // rest of standard error (without its line break); "" when there is none.
    std::string summary;
};

// Where the program runs.  Empty fields take the defaults of a scratch tree
// at root: the working directory root/c, drives c: and d: on root/c and
// root/d, the Windows directory root/windows.
struct ProgramPlace {
    std::filesystem::path root;  // also holds the captured input and outputs
    std::filesystem::path workingDirectory;
    // BRINDLEMOOR_DRIVES; "" sets the variable empty (the map then comes
    // from system.ini).
    std::optional<std::string> drives;
    std::filesystem::path windows;
};

namespace detail {

// Standard input, error and output of a run, in the place's root.
inline std::filesystem::path StandardFile(const ProgramPlace& place, int fd) {
    return place.root / (fd == 0 ? "stdin.txt" : fd == 1 ? "stdout.txt" : "stderr.txt");
}

// Starts the process and returns its id without waiting for it.
inline pid_t Spawn(const ProgramPlace& place, std::vector<std::string> argv, const std::string& input) {
    const std::filesystem::path in = StandardFile(place, 0), out = StandardFile(place, 1),
                                err = StandardFile(place, 2);
    std::ofstream(in, std::ios::binary) << input;
    const std::filesystem::path cwd = place.workingDirectory.empty() ? place.root / "c" : place.workingDirectory;
    const std::string drives = place.drives ? *place.drives
                                            : "c=" + (place.root / "c").string() + ";d=" + (place.root / "d").string();
    const std::filesystem::path windows = place.windows.empty() ? place.root / "windows" : place.windows;
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int inFd = open(in.c_str(), O_RDONLY);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(inFd, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        if (chdir(cwd.c_str()) != 0) _exit(126);
        setenv("BRINDLEMOOR_HEADLESS", "1", 1);
        setenv("BRINDLEMOOR_WINDIR", windows.c_str(), 1);
        setenv("BRINDLEMOOR_DRIVES", drives.c_str(), 1);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

inline ProcessOutcome Launch(const ProgramPlace& place, std::vector<std::string> argv, const std::string& input) {
    const pid_t pid = Spawn(place, std::move(argv), input);
    ProcessOutcome run;
    int raw = 0;
    waitpid(pid, &raw, 0);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    std::ifstream e(StandardFile(place, 2), std::ios::binary), o(StandardFile(place, 1), std::ios::binary);
    std::stringstream es, os;
    es << e.rdbuf();
    os << o.rdbuf();
    run.errors = es.str();
    run.output = os.str();
    const std::size_t last = run.errors.rfind('\n', run.errors.size() >= 2 ? run.errors.size() - 2 : 0);
    const std::size_t start = last == std::string::npos ? 0 : last + 1;
    if (run.errors.compare(start, 6, "Done: ") == 0 && run.errors.back() == '\n') {
        run.summary = run.errors.substr(start, run.errors.size() - start - 1);
        run.errors.erase(start);
    }
    return run;
}

}  // namespace detail

// Runs the program with these arguments, each passed as one word.
inline ProcessOutcome RunBrindlemoor(const ProgramPlace& place, const std::vector<std::string>& arguments,
                                     const std::string& input = "") {
    std::vector<std::string> argv{BRINDLEMOOR_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return detail::Launch(place, argv, input);
}

// The same in a scratch tree at root with every default.
inline ProcessOutcome RunBrindlemoor(const std::filesystem::path& root, const std::vector<std::string>& arguments,
                                     const std::string& input = "") {
    return RunBrindlemoor(ProgramPlace{root, {}, {}, {}}, arguments, input);
}

// Runs the program with a command line as typed at a shell prompt: quotes
// group words and backslashes escape, as the shell reads them.
inline ProcessOutcome RunBrindlemoorCommand(const ProgramPlace& place, const std::string& commandLine,
                                            const std::string& input = "") {
    return detail::Launch(place, {"/bin/sh", "-c", "exec \"$0\" " + commandLine, BRINDLEMOOR_BINARY}, input);
}

// The same started without waiting (with no input), for a test that signals
// the process or runs two at once; it returns the process id to wait for.
inline pid_t StartBrindlemoorCommand(const ProgramPlace& place, const std::string& commandLine) {
    return detail::Spawn(place, {"/bin/sh", "-c", "exec \"$0\" " + commandLine, BRINDLEMOOR_BINARY}, "");
}

}  // namespace test_support
