#include "platform/winexec.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/dos.h"
#include "platform/profile.h"

extern char** environ;

namespace {

constexpr const char* kRunnerFile = "system.ini";
constexpr const char* kRunnerSection = "Brindlemoor";
constexpr const char* kRunnerKey = "Runner";

bool HasDrivePrefix(const std::string& word) {
    return word.size() >= 2 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':';
}

// An argument is a DOS path when it names a drive or holds a '\'.  A '/'
// alone does not make one: "/p" is a switch of the program.
bool IsDosPathArgument(const std::string& word) {
    return HasDrivePrefix(word) || word.find('\\') != std::string::npos;
}

// The program word is a DOS path as soon as it has any separator.
bool IsDosPathProgram(const std::string& word) {
    return IsDosPathArgument(word) || word.find('/') != std::string::npos;
}

// Programs of the original platform, which the host runs only through a
// runner.
bool HasRunnerExtension(const std::string& word) {
    const std::size_t dot = word.rfind('.');
    if (dot == std::string::npos || word.find_first_of("\\/", dot) != std::string::npos) return false;
    std::string ext = word.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "exe" || ext == "com" || ext == "bat" || ext == "pif";
}

std::vector<std::string> RunnerWords() {
    char value[512];
    GetPrivateProfileString(kRunnerSection, kRunnerKey, "", value, sizeof value, kRunnerFile);
    return SplitCommandLine(value);
}

bool IsHostExecutable(const std::string& host) {
    struct stat st {};
    return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(host.c_str(), X_OK) == 0;
}

UINT ErrorFromErrno(int error) {
    switch (error) {
        case ENOENT: return kExecFileNotFound;
        case ENOTDIR: return kExecPathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR: return kExecAccessDenied;
        case ENOMEM:
        case E2BIG:
        case EAGAIN: return kExecOutOfMemory;
        default: return kExecBadFormat;
    }
}

ExecPlan Fail(UINT error) {
    ExecPlan plan;
    plan.error = error;
    return plan;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const char* commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (const char* p = commandLine ? commandLine : ""; *p; ++p) {
        const char c = *p;
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

ExecPlan PlanExec(const std::vector<std::string>& words) {
    if (words.empty() || words[0].empty()) return Fail(kExecFileNotFound);
    const std::string& program = words[0];

    ExecPlan plan;
    std::string host;  // the program's host path, when it is a file of the drives
    if (IsDosPathProgram(program)) {
        host = DosToHostPath(program.c_str());
        if (host.empty()) return Fail(kExecPathNotFound);
    } else if (HasRunnerExtension(program) && DosFileExists(program.c_str())) {
        host = DosToHostPath(program.c_str());
    }

    if (!host.empty()) {
        struct stat st {};
        if (::stat(host.c_str(), &st) != 0) return Fail(kExecFileNotFound);
        if (!S_ISREG(st.st_mode)) return Fail(kExecAccessDenied);
        if (IsHostExecutable(host)) {
            plan.argv.push_back(host);
        } else if (HasRunnerExtension(program)) {
            plan.argv = RunnerWords();
            if (plan.argv.empty()) return Fail(kExecBadFormat);
            plan.argv.push_back(host);
        } else {
            return Fail(kExecAccessDenied);
        }
    } else if (HasRunnerExtension(program) && !RunnerWords().empty()) {
        // A bare program name of the original platform ("notepad.exe"): the
        // runner knows where to find its own programs.
        plan.argv = RunnerWords();
        plan.argv.push_back(program);
    } else {
        plan.argv.push_back(program);  // looked up on the host's PATH
    }

    for (std::size_t i = 1; i < words.size(); ++i) {
        if (!IsDosPathArgument(words[i])) {
            plan.argv.push_back(words[i]);
            continue;
        }
        std::string argument = DosToHostPath(words[i].c_str());
        if (argument.empty()) return Fail(kExecPathNotFound);
        plan.argv.push_back(argument);
    }
    plan.directory = DosToHostPath(DosGetCwd().c_str());
    plan.ok = true;
    plan.error = kExecStarted;
    return plan;
}

UINT WinExec(const char* commandLine, UINT showCommand) {
    return WinExecWords(SplitCommandLine(commandLine), showCommand);
}

UINT WinExecWords(const std::vector<std::string>& words, UINT /*showCommand*/) {
    const ExecPlan plan = PlanExec(words);
    if (!plan.ok) return plan.error;

    // Everything the children need is made before the fork.
    std::vector<char*> argv;
    for (const std::string& a : plan.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return kExecOutOfMemory;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return kExecOutOfMemory;
    }
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!plan.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, plan.directory.c_str());
    // The program gets its own session (a Ctrl+C meant for us does not end
    // it), no blocked signals and default handling of every signal.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // An intermediate child starts the program and ends at once, handing
    // back the result of the start as its exit status.  The program is then
    // nobody's child here: no zombie is ever left, and no signal disposition
    // of this process changes.
    UINT result = kExecOutOfMemory;
    const pid_t middle = fork();
    if (middle == 0) {
        ::close_range(3, ~0U, 0);  // the program inherits none of our files
        pid_t program = 0;
        const int rc = posix_spawnp(&program, argv[0], &actions, &attributes, argv.data(), environ);
        _exit(rc == 0 ? 0 : static_cast<int>(ErrorFromErrno(rc)) + 1);
    }
    if (middle > 0) {
        int status = 0;
        pid_t waited;
        do {
            waited = waitpid(middle, &status, 0);
        } while (waited < 0 && errno == EINTR);
        if (waited == middle && WIFEXITED(status))
            result = WEXITSTATUS(status) == 0 ? kExecStarted : static_cast<UINT>(WEXITSTATUS(status) - 1);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}
