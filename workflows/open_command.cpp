/*
 * Turns a file's extension into a command line and starts it. BuildOpenCommand looks the extension
 * up in win.ini [Extensions]. Failing that, it asks IsProgramExtension whether the file may run
 * itself. StartOpenCommand then runs the words that were built and reports a failure by their
 * text.
 */
#include "workflows/open_command.h"

#include <cstring>

#include "platform/profile.h"
#include "platform/window.h"
#include "platform/winexec.h"
#include "state/error_box.h"
#include "state/lower_case.h"
#include "state/settings.h"

namespace {

// The association is read with the same limit as always: 300 bytes.
constexpr int kAssociationSize = 300;

}  // namespace

bool IsProgramExtension(const char* extension) {
    const std::string wanted = LowerAscii(extension ? extension : "");
    if (wanted.empty() || wanted.size() > 4 || ProgramExtensions == nullptr) return false;
    // Whole words only: "xe" is not a program because "exe" is.
    const char* p = ProgramExtensions;
    while (*p) {
        while (*p == ' ') ++p;
        const char* end = p;
        while (*end && *end != ' ') ++end;
        // Example: with the list "com exe bat", "xe" fails the length test against "exe" (2
        // against 3), so it never matches part of a word.
        if (static_cast<std::size_t>(end - p) == wanted.size() && LowerAscii(std::string(p, end)) == wanted)
            return true;
        p = end;
    }
    return false;
}

bool BuildOpenCommand(const std::string& extension, const std::string& directory,
                      const std::string& fileName, OpenCommand* out) {
    const std::string path = directory + fileName;
    char association[kAssociationSize];
    GetProfileString("Extensions", extension.c_str(), "<None>", association, sizeof association);
    out->words.clear();
    // Because "<None>" is the default, a leading '<' means there is no entry for this extension.
    if (association[0] == '<') {
        if (!IsProgramExtension(extension.c_str())) return false;
        out->text = path;
        out->words.push_back(path);
        return true;
    }
    std::string program = association;
    const std::size_t caret = program.find('^');
    if (caret != std::string::npos) program.erase(caret);
    // For example, "notepad.exe ^.txt" is cut to "notepad.exe ", which already ends in a blank, so
    // no blank is added before the path.
    if (program.empty() || program.back() != ' ') program += ' ';
    out->text = program + path;
    out->words = SplitCommandLine(program.c_str());
    out->words.push_back(path);
    return true;
}

void StartOpenCommand(const OpenCommand& command) {
    if (WinExecWords(command.words, SW_SHOWNORMAL) < 32) ErrorBox("Cannot execute:\n" + command.text);
}

void ReportNoAssociation(const char* name) {
    ErrorBox(std::string("No association exists\nfor:  ") + name);
}
