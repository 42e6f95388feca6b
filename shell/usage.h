// The texts printed for --help (-h, -?) and --version, which the program
// answers on standard output before it opens any window.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum class InformationRequest { kNone, kHelp, kVersion };

// The first of --help, -h, -?, --version among the arguments (help wins when
// it comes first); kNone when there is none.
InformationRequest FindInformationRequest(const std::vector<std::string>& arguments);
void PrintInformation(InformationRequest request, std::FILE* out);
