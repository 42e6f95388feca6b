// The command line: switches, an archive name, and what follows from them.
//
// The line is split into tokens (shell/command_tokens.h: a quoted token keeps
// its spaces) and the tokens are taken in order:
//   -x or -x-     a short switch, on (also with any other third character)
//                 or off; -m<c> and -n<c> take their third character as value
//   -m<digits>    the multitasking factor (a larger value than 999 gives 999)
//   -p<path>      the extraction path (work path with -r, TryOut path with -t)
//   -s<pattern>   select members by pattern, or by list with -s@<file>
//   -l<file>      write the listing file
//   anything else the archive to open (the first one that opens)
// Everything arrives lower-cased, so switch letters are case-insensitive.
//
// Paths (the archive, -p, -l, -s@) may be DOS paths or host paths: a path
// holding '/' (and no drive letter) is a host path, taken relative to the
// host's working directory when it does not start with '/', and turned into
// the DOS path of the drive whose root holds it most closely.  A relative
// -p path is made absolute against the current directory.  A path that no
// drive holds, or that is longer than a path may be, is refused whole with a
// message; then no selection, listing or unattended action follows, so that
// nothing is written in some other place than the one asked for.
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/archive.h"
#include "catalogue/select.h"
#include "extract/listing.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "shell/command_tokens.h"
#include "shell/run_report.h"
#include "shell/startup.h"
#include "state/error_box.h"
#include "state/lower_case.h"
#include "state/paths.h"
#include "state/settings.h"
#include "workflows/exit.h"

namespace {

struct Parsed {
    bool exitGiven = false;
    bool checkCrcs = false;
    bool listSizes = false;
    bool reportUnmatched = false;
    bool refused = false;  // a path or text could not be taken as given
    char separator = ' ';
    std::string path;
    std::string pattern;
    std::string listingName;
};

// How a path argument's letters are kept.
enum class Spelling {
    kLower,       // the archive and list files: found whatever their case
    kHostAsTyped  // paths that may be created (-p, -l): a host path keeps its capitals
};

// The DOS path a path argument names; "" (after a message) when it cannot be
// had.  A DOS path is lower-cased as every command-line text is; a host path
// names host directories that the program may create, and a name created
// with other letters than the user typed would be another name on the host.
std::string DosPathOf(const std::string& given, Spelling spelling = Spelling::kLower) {
    std::string dos = given;
    const bool host = LooksLikeHostPath(given.c_str());
    if (host) {
        dos = HostArgumentToDosPath(given.c_str());
        if (dos.empty()) {
            ErrorBox("No drive holds " + given + ".\nDrives are configured in " + DriveMapOrigin() + ".");
            return {};
        }
    }
    if (!host || spelling == Spelling::kLower) dos = LowerAscii(dos);
    if (dos.size() > kMaxPathLength) {
        ErrorBox(PathTooLongText(dos));
        return {};
    }
    return dos;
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
            // "-m" alone names no factor and changes nothing.  The one
            // character is taken as a digit without a check and without
            // the long form's ceiling: "-m/" is 65535 in 16 bits.
            if (third == '-') s.MultitaskingFactor = 0;
            else if (third) s.MultitaskingFactor = static_cast<std::uint16_t>(third - '0');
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

// given: the path as typed, case kept (host names are case-sensitive).
void PathSwitch(const std::string& given, Parsed& parsed) {
    std::string path = DosPathOf(given, Spelling::kHostAsTyped);
    if (path.empty()) {
        parsed.refused = true;
        return;
    }
    // A relative path means the directory below the current one now, not
    // below wherever the extraction happens to stand later.
    path = AnchorPath(path);
    if (path.back() != '\\') path += '\\';
    if (path.size() > kMaxPathLength) {
        ErrorBox(PathTooLongText(path));
        parsed.refused = true;
        return;
    }
    char text[kPathText];
    std::memcpy(text, path.c_str(), path.size() + 1);
    if (!CheckOrCreatePath(text, nullptr)) return;
    parsed.path = path;
}

void ArchiveName(const std::string& given, Parsed& parsed) {
    if (CurrentArchive.isOpen) return;
    const std::string name = DosPathOf(given);
    if (name.empty()) {
        parsed.refused = true;
        return;
    }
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

// -s<pattern>, or -s@<list file> whose name is a path.
void SelectionSwitch(const std::string& given, Parsed& parsed) {
    if (given[0] != '@') {
        if (given.size() > kMaxPathLength) {
            ErrorBox("Argument too long:  -s" + given);
            parsed.refused = true;
            return;
        }
        parsed.pattern = LowerAscii(given);
        return;
    }
    const std::string list = given.size() > 1 ? DosPathOf(given.substr(1)) : "";
    if (given.size() > 1 && list.empty()) {
        parsed.refused = true;
        return;
    }
    parsed.pattern = "@" + list;
}

void ListingSwitch(const std::string& given, Parsed& parsed) {
    const std::string name = DosPathOf(given, Spelling::kHostAsTyped);
    if (name.empty()) {
        parsed.refused = true;
        return;
    }
    parsed.listingName = name;
}

}  // namespace

int ParseCommandLine(const char* commandLine) {
    Settings& s = g_settings;
    const std::int16_t exitFromIni = s.ExitAfterUnziping;
    s.ExitAfterUnziping = 0;
    Parsed parsed;

    for (const std::string& token : SplitCommandLine(commandLine ? commandLine : "")) {
        if (token.empty()) continue;  // an empty argument names nothing
        const std::string argument = LowerAscii(token);
        const bool dash = argument[0] == '-';
        // "-p." and the like: the one place where a path of one character
        // is wanted, and -p is no short switch of its own.
        const bool shortPath = dash && argument.size() == 3 && argument[1] == 'p' && argument[2] != '-';
        if (dash && argument.size() <= 3 && !shortPath) {
            ShortSwitch(argument, parsed);
        } else if (dash && argument[1] == 'm') {
            std::uint16_t factor = 0;
            for (std::size_t i = 2; i < argument.size(); ++i)
                factor = static_cast<std::uint16_t>(factor * 10 + (argument[i] - '0'));
            s.MultitaskingFactor = ClampFactor(factor);
        } else if (dash && argument[1] == 'p') {
            PathSwitch(token.substr(2), parsed);
        } else if (dash && argument[1] == 's') {
            SelectionSwitch(token.substr(2), parsed);
        } else if (dash && argument[1] == 'l') {
            ListingSwitch(token.substr(2), parsed);
        } else {
            ArchiveName(token, parsed);
        }
    }

    // A refused argument stops the work the line asks for: it would act on a
    // path, a selection or a listing other than the one asked for.
    if (parsed.refused) s.GoMode = s.RunMode = s.TryOutMode = false;
    if (CurrentArchive.isOpen && !parsed.refused) {
        if (!parsed.pattern.empty())
            SelectMembers(parsed.pattern.c_str(), parsed.reportUnmatched, &CurrentArchive);
        if (!parsed.listingName.empty()) {
            const bool written = ListMembers(parsed.listingName.c_str(), parsed.checkCrcs, parsed.listSizes,
                                             parsed.separator, &CurrentArchive);
            ReportListing(parsed.listingName, written, parsed.checkCrcs, CurrentArchive);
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
