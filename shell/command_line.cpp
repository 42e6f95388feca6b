// The command line: switches, an archive name, and what follows from them.
//
// Arguments are separated by spaces and taken in order:
//   -x or -x-     a short switch, on (also with any other third character)
//                 or off; -m<c> and -n<c> take their third character as value
//   -m<digits>    the multitasking factor (at most 999)
//   -p<path>      the extraction path (work path with -r, TryOut path with -t)
//   -s<pattern>      select members by pattern, or by list with -s@<file>
//   -l<file>      write the listing file
//   anything else the archive to open (the first one that opens)
// Everything arrives lower-cased, so switch letters are case-insensitive.
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/archive.h"
#include "catalogue/select.h"
#include "extract/listing.h"
#include "platform/files.h"
#include "platform/window.h"
#include "shell/startup.h"
#include "state/paths.h"
#include "state/settings.h"
#include "workflows/exit.h"

namespace {

constexpr std::size_t kTextLimit = 127;  // characters of a 128-byte text

struct Parsed {
    bool exitGiven = false;
    bool checkCrcs = false;
    bool listSizes = false;
    bool reportUnmatched = false;
    char separator = ' ';
    std::string path;
    std::string pattern;
    std::string listingName;
};

std::vector<std::string> SplitArguments(const std::string& line) {
    std::vector<std::string> arguments;
    std::size_t p = 0;
    while (p < line.size()) {
        while (p < line.size() && line[p] == ' ') ++p;
        const std::size_t begin = p;
        while (p < line.size() && line[p] != ' ') ++p;
        if (p > begin) arguments.push_back(line.substr(begin, p - begin));
    }
    return arguments;
}

// A text that does not fit its 128-byte field is refused whole rather than
// cut, which could name another directory or file.
bool Fits(const std::string& text, const std::string& argument) {
    if (text.size() <= kTextLimit) return true;
    MessageBox(GetActiveWindow(), ("Argument too long:  " + argument).c_str(), "ERROR", 0x30);
    return false;
}

std::uint16_t ClampFactor(std::uint16_t factor) {
    return factor > kMaxMultitaskingFactor ? kMaxMultitaskingFactor : factor;
}

void ShortSwitch(const std::string& argument, Parsed& parsed) {
    Settings& s = g_settings;
    const char third = argument.size() > 2 ? argument[2] : 0;
    const bool v = third != '-';
    switch (argument[1]) {
        case 'b': s.ShowCreateErrorDetails = v; break;
        case 'c': s.ConfigureFirst = v; break;
        case 'd': s.CreateDirs = v; break;
        case 'e': parsed.exitGiven = v; break;
        case 'g':
            s.GoMode = v;
            if (v) s.RunMode = s.TryOutMode = false;
            break;
        case 'i': parsed.checkCrcs = v; break;
        case 'k': parsed.reportUnmatched = v; break;
        case 'm':
            // "-m" alone names no factor and changes nothing.
            if (third == '-') s.MultitaskingFactor = 0;
            else if (third) s.MultitaskingFactor = ClampFactor(static_cast<std::uint16_t>(third - '0'));
            break;
        case 'n':
            // "-n" alone names no separator; the space stays.
            if (third) parsed.separator = third;
            break;
        case 'o': s.OverwriteFiles = v; break;
        case 'q': s.Quiet = v; break;
        case 'r':
            s.RunMode = v;
            if (v) s.GoMode = s.TryOutMode = false;
            break;
        case 't':
            s.TryOutMode = v;
            if (v) s.GoMode = s.RunMode = false;
            break;
        case 'z': parsed.listSizes = v; break;
        default: break;  // unknown letters are ignored
    }
}

void PathSwitch(const std::string& argument, Parsed& parsed) {
    std::string path = argument.substr(2);
    if (path.back() != '\\') path += '\\';
    if (!Fits(path, argument)) return;
    char text[kPathText];
    std::memcpy(text, path.c_str(), path.size() + 1);
    if (!CheckOrCreatePath(text, nullptr)) return;
    parsed.path = path;
}

void ArchiveName(const std::string& name) {
    if (CurrentArchive.isOpen) return;
    // A name that opens as given is used as given; otherwise a bare name is
    // looked for in the archive directory.
    const char* defaultDirectory = g_settings.ArchivePath;
    const HFILE probe = _lopen(name.c_str(), READ);
    if (probe != HFILE_ERROR) {
        _lclose(probe);
        defaultDirectory = nullptr;
    }
    ArchiveRecord opened;
    OpenArchive(name.c_str(), defaultDirectory, &opened);
    if (opened.isOpen) CurrentArchive = opened;
}

}  // namespace

int ParseCommandLine(const char* commandLine) {
    std::string line = commandLine ? commandLine : "";
    for (char& c : line)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');

    Settings& s = g_settings;
    const std::int16_t exitFromIni = s.ExitAfterUnziping;
    s.ExitAfterUnziping = 0;
    Parsed parsed;

    for (const std::string& argument : SplitArguments(line)) {
        const bool dash = argument[0] == '-';
        if (dash && argument.size() <= 3) {
            ShortSwitch(argument, parsed);
        } else if (dash && argument[1] == 'm') {
            std::uint16_t factor = 0;
            for (std::size_t i = 2; i < argument.size(); ++i)
                factor = static_cast<std::uint16_t>(factor * 10 + (argument[i] - '0'));
            s.MultitaskingFactor = ClampFactor(factor);
        } else if (dash && argument[1] == 'p') {
            PathSwitch(argument, parsed);
        } else if (dash && argument[1] == 's') {
            if (Fits(argument.substr(2), argument)) parsed.pattern = argument.substr(2);
        } else if (dash && argument[1] == 'l') {
            if (Fits(argument.substr(2), argument)) parsed.listingName = argument.substr(2);
        } else {
            ArchiveName(argument);
        }
    }

    if (CurrentArchive.isOpen) {
        if (!parsed.pattern.empty())
            SelectMembers(parsed.pattern.c_str(), parsed.reportUnmatched, &CurrentArchive);
        if (!parsed.listingName.empty()) {
            ListMembers(parsed.listingName.c_str(), parsed.checkCrcs, parsed.listSizes, parsed.separator,
                        &CurrentArchive);
            if (parsed.exitGiven) {
                ExitProgram();
                return 0;
            }
        }
    }

    s.ExitAfterRunOrTryOut = parsed.exitGiven && (s.TryOutMode || s.RunMode);
    s.ExitAfterUnziping = (parsed.exitGiven || exitFromIni) ? 1 : 0;
    if (!parsed.path.empty()) {
        char* target = s.TryOutMode ? s.TryOutPath : s.RunMode ? s.WorkPath : s.ExtractPath;
        std::memcpy(target, parsed.path.c_str(), parsed.path.size() + 1);
    }
    return 1;
}
