/*
 * Answers --help and --version before anything else starts: FindInformationRequest scans the raw
 * host arguments for a request, and PrintInformation writes either the usage text or the version
 * line to the stream it is given. Neither function opens a window or touches the settings, so main
 * can call them before the display is loaded.
 */
#include "shell/usage.h"

#include <cstdio>

#include "ui/about.h"

namespace {

// One string literal printed unchanged by fputs, so it holds no format directives. A '%' inside
// it, as in "%a", needs no escaping. The switches, environment variables and exit statuses it
// lists are described here only and are not read from the parser.
constexpr const char* kUsage =
    "Usage: brindlemoor [SWITCHES] [ARCHIVE]\n"
    "\n"
    "Extracts ZIP and ARJ archives, also from self-extracting programs.  Without\n"
    "switches the main window opens; with -g, -r or -t the work is done unattended.\n"
    "Switches are case-insensitive; -x- switches x off again.  Paths may be host\n"
    "paths (/home/ann/x.zip, dl/x.zip, ../out) or DOS paths (c:\\dl\\x.zip).\n"
    "\n"
    "Actions:\n"
    "  -g            extract the selected members into the extraction path\n"
    "  -r            run one member: extract it into the work directory and open it\n"
    "  -t            try the archive out: extract it into the TryOut path, then\n"
    "                run, kill or move what came out\n"
    "  -e            end the program after the action (and after -l)\n"
    "  -c            show the Configure dialog before the action\n"
    "Paths and members:\n"
    "  -pPATH        extraction path (the work path with -r, the TryOut path\n"
    "                with -t) for this run; %a, %n and %d are path variables\n"
    "  -sPATTERN     select the members matching a pattern (-s*.txt)\n"
    "  -s@FILE       select the members named in a list file\n"
    "  -k            report a pattern that selects no member\n"
    "  -d            create the directories stored in member names\n"
    "  -o            overwrite existing files without asking\n"
    "Listing:\n"
    "  -lFILE        write a listing of the archive into FILE\n"
    "  -i            check every member's CRC for the listing (OK or CRC)\n"
    "  -z            add each member's size to the listing\n"
    "  -nC           separate the listing's columns with the character C\n"
    "Other:\n"
    "  -q            quiet: progress only in the minimised window's caption\n"
    "  -mN           multitasking factor, 0 to 999 (0: no yielding)\n"
    "  -b            a second box with details when a file cannot be created\n"
    "  -h, -?, --help  this text;  --version  the program's version\n"
    "\n"
    "Environment:\n"
    "  BRINDLEMOOR_HEADLESS=1   never open a display; use the terminal\n"
    "  BRINDLEMOOR_WINDIR       directory of kelp.ini, win.ini and system.ini\n"
    "                           (default $XDG_CONFIG_HOME/brindlemoor, else\n"
    "                           ~/.config/brindlemoor)\n"
    "  BRINDLEMOOR_DRIVES       drive map, e.g. c=/home/ann;d=/mnt/usb (default\n"
    "                           [Drives] of system.ini, else c: = home, z: = /)\n"
    "  BRINDLEMOOR_HEAP         bytes of memory for tables and buffers (default\n"
    "                           64 MB), to see how it copes with little\n"
    "\n"
    "Exit status: 0 when every selected member was extracted or skipped on\n"
    "request and no error was reported; 1 otherwise; 128 + the signal when\n"
    "ended by a signal.\n"
    "\n"
    "Examples:\n"
    "  brindlemoor -g -e -o -pout dl/backup.zip\n"
    "        extract everything into ./out, overwriting, and end\n"
    "  brindlemoor -g -e -d \"-s*.txt\" \"-p/home/ann/My Texts/%a\" x.zip\n"
    "        extract the .txt members with their directories into a\n"
    "        directory named after the archive\n"
    "  brindlemoor -l/tmp/list.txt -i -z -e x.arj\n"
    "        write a listing with sizes and CRC checks, and end\n";

}  // namespace

// Looks at every argument in order, including those after the archive name, and the first match
// decides: "-? --version" gives kHelp. Only exact spellings match, so "--HELP" or "-help" are not
// requests. An empty list gives kNone.
InformationRequest FindInformationRequest(const std::vector<std::string>& arguments) {
    for (const std::string& a : arguments) {
        // "-H" is accepted alongside "-h" because the program's switches are case-insensitive.
        if (a == "--help" || a == "-h" || a == "-H" || a == "-?") return InformationRequest::kHelp;
        if (a == "--version") return InformationRequest::kVersion;
    }
    return InformationRequest::kNone;
}

// kNone prints nothing. Write errors are left to the caller; main reports them through the result
// of fflush.
void PrintInformation(InformationRequest request, std::FILE* out) {
    if (request == InformationRequest::kHelp) std::fputs(kUsage, out);
    if (request == InformationRequest::kVersion) std::fprintf(out, "%s\n", kVersionLine);
}
