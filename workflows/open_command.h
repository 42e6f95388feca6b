// Opening a file by its extension: the program associated with it in win.ini
// [Extensions], or the file itself when its extension names a program
// (win.ini [windows] "programs").
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

// True when the extension is one of the "programs" of win.ini.  The list is
// compared word by word, ignoring case; an extension of more than four
// characters, or an empty one, is never a program.
bool IsProgramExtension(const char* extension);

// The command that opens one file: the text shown to the user and the words
// handed to WinExecWords, whose last word is the file's whole path (a file
// name holding blanks stays one argument).
struct OpenCommand {
    std::string text;
    std::vector<std::string> words;
};

// Builds the command that opens directory + fileName for the extension.
// directory ends in '\'.  An association "prog ^.txt" is cut at its '^' and
// gets the file's path appended after one blank; with no association a
// program extension runs the file itself.  False when there is neither.
bool BuildOpenCommand(const std::string& extension, const std::string& directory,
                      const std::string& fileName, OpenCommand* out);

// Starts the command; on failure shows "Cannot execute:\n" and its text.
void StartOpenCommand(const OpenCommand& command);

// Shows "No association exists\nfor:  " and the name.
void ReportNoAssociation(const char* name);
