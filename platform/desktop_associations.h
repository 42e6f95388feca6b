// The desktop's own file associations: the freedesktop shared MIME database
// (which type a file name has) and the default applications (which program
// opens a type).  win.ini's [Extensions] falls back to these when it names
// no program for an extension, so a member opens where the user's desktop
// would open the same file.
#pragma once

#include <string>

// The association for an extension ("pdf") in win.ini's form: the default
// application's command followed by " ^.pdf" ("viewer --new ^.pdf"); empty
// when the desktop knows none.  The command is the application's Exec line
// without its field codes.  Only commands that start directly as a list of
// words count: an Exec line needing a shell's quoting or expansion, a word
// that would read as a DOS path, or a program given by a host path that a
// PATH lookup of its name would not reach, gives none.
std::string DesktopAssociation(const std::string& extension);
