#include "platform/desktop_associations.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/host_file.h"

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The pieces of the text between separators; empty ones are left out.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t to = text.find(separator, from);
        if (to == std::string_view::npos) to = text.size();
        if (to > from) parts.emplace_back(text.substr(from, to - from));
        from = to + 1;
    }
    return parts;
}

// The lines of a host file that are not empty; none when it cannot be read.
std::vector<std::string> Lines(const std::string& path) { return Split(ReadHostFile(path).value_or(""), '\n'); }

std::string Environment(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

std::string Home() { return Environment("HOME", "/"); }

// $XDG_DATA_HOME, then each of $XDG_DATA_DIRS: the first one that knows an
// answer wins.
std::vector<std::string> DataDirectories() {
    std::vector<std::string> dirs{Environment("XDG_DATA_HOME", Home() + "/.local/share")};
    for (const std::string& d : Split(Environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share"), ':')) dirs.push_back(d);
    return dirs;
}

std::vector<std::string> ConfigDirectories() {
    std::vector<std::string> dirs{Environment("XDG_CONFIG_HOME", Home() + "/.config")};
    for (const std::string& d : Split(Environment("XDG_CONFIG_DIRS", "/etc/xdg"), ':')) dirs.push_back(d);
    return dirs;
}

// The MIME type of names ending in ".extension" from the glob files of the
// database ("weight:type:*.ext" lines, with optional flags after a fourth
// colon); the heaviest glob of the first directory that has one wins.
std::string MimeType(const std::string& extension) {
    const std::string wanted = "*." + Lower(extension);
    for (const std::string& dir : DataDirectories()) {
        std::string best;
        int bestWeight = -1;
        for (const std::string& line : Lines(dir + "/mime/globs2")) {
            if (line[0] == '#') continue;
            const std::vector<std::string> f = Split(line, ':');
            if (f.size() < 3 || Lower(f[2]) != wanted) continue;
            const int weight = std::atoi(f[0].c_str());
            if (weight > bestWeight) {
                bestWeight = weight;
                best = f[1];
            }
        }
        if (!best.empty()) return best;
    }
    return {};
}

// The value of `key` in `section` of a desktop-style key file.
std::string KeyFileValue(const std::string& path, const std::string& section, const std::string& key) {
    std::string current;
    for (std::string line : Lines(path)) {
        if (line.back() == '\r') line.pop_back();
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
        } else if (current == section) {
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            std::string name = line.substr(0, eq);
            while (!name.empty() && name.back() == ' ') name.pop_back();
            if (name != key) continue;
            std::size_t start = eq + 1;
            while (start < line.size() && line[start] == ' ') ++start;
            return line.substr(start);
        }
    }
    return {};
}

// An application id names a file below applications/; a '-' in the id may
// stand for a subdirectory ("kde-foo.desktop" is kde/foo.desktop).
std::string DesktopFile(const std::string& id) {
    if (id.find('/') != std::string::npos || id.find("..") != std::string::npos) return {};
    for (const std::string& dir : DataDirectories()) {
        std::string relative = id;
        for (;;) {
            const std::string path = dir + "/applications/" + relative;
            if (::access(path.c_str(), R_OK) == 0) return path;
            const std::size_t dash = relative.find('-');
            if (dash == std::string::npos) break;
            relative[dash] = '/';
        }
    }
    return {};
}

// Where a PATH lookup of a bare program name lands, or "".
std::string OnPath(const std::string& name) {
    for (const std::string& dir : Split(Environment("PATH", "/usr/local/bin:/usr/bin:/bin"), ':')) {
        const std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// A word that the command-line translation would take for a DOS path (a
// drive prefix or a backslash) cannot be passed through unchanged.
bool LooksLikeDosPath(const std::string& word) {
    return word.find('\\') != std::string::npos ||
           (word.size() >= 2 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':');
}

// The command of an application's Exec line without its field codes, with
// the program as a bare name the PATH lookup finds; "" when it cannot be
// started that way.
std::string Command(const std::string& desktopFile) {
    if (KeyFileValue(desktopFile, "Desktop Entry", "Hidden") == "true") return {};
    const std::string exec = KeyFileValue(desktopFile, "Desktop Entry", "Exec");
    if (exec.empty() || exec.find_first_of("\"'\\`$<>|;&^") != std::string::npos) return {};
    std::vector<std::string> words;
    for (const std::string& word : Split(exec, ' ')) {
        if (word.size() == 2 && word[0] == '%') continue;  // %f %F %u %U %i %c %k
        if (word.find('%') != std::string::npos || LooksLikeDosPath(word)) return {};
        words.push_back(word);
    }
    if (words.empty()) return {};
    // The platform reads a program word with a '/' as a DOS path, so a host
    // path stands only when its name alone reaches the same file.
    std::string& program = words[0];
    if (program.find('/') != std::string::npos) {
        const std::string name = std::filesystem::path(program).filename().string();
        std::error_code e1, e2;
        const std::string found = OnPath(name);
        if (found.empty() || !std::filesystem::equivalent(found, program, e1) || e1 || e2) return {};
        program = name;
    } else if (OnPath(program).empty()) {
        return {};
    }
    std::string command;
    for (const std::string& word : words) command += word + " ";
    return command;
}

// The default application of a MIME type: [Default Applications] of the
// mimeapps.list files (configuration directories first, then the data
// directories), then the installed applications that declare the type.
std::string Application(const std::string& type) {
    std::vector<std::string> lists;
    for (const std::string& dir : ConfigDirectories()) lists.push_back(dir + "/mimeapps.list");
    for (const std::string& dir : DataDirectories()) lists.push_back(dir + "/applications/mimeapps.list");
    for (const std::string& list : lists) {
        for (const std::string& id : Split(KeyFileValue(list, "Default Applications", type), ';')) {
            const std::string file = DesktopFile(id);
            if (!file.empty() && !Command(file).empty()) return file;
        }
    }
    for (const std::string& dir : DataDirectories()) {
        for (const std::string& id : Split(KeyFileValue(dir + "/applications/mimeinfo.cache", "MIME Cache", type), ';')) {
            const std::string file = DesktopFile(id);
            if (!file.empty() && !Command(file).empty()) return file;
        }
    }
    return {};
}

}  // namespace

std::string DesktopAssociation(const std::string& extension) {
    if (extension.empty() || extension.find_first_of("/:*?[] ") != std::string::npos) return {};
    const std::string type = MimeType(extension);
    if (type.empty()) return {};
    const std::string application = Application(type);
    if (application.empty()) return {};
    return Command(application) + "^." + Lower(extension);
}
