// A stand-in for the person at the machine, for tests of the extraction
// engine without its dialogs: every call the engine makes is recorded as one
// line, in order, and the questions are answered from what the test set up.
// While it lives it is the engine's user; afterwards the previous one is back.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "state/engine_user.h"

class RecordingUser final : public EngineUser {
public:
    RecordingUser() : previous_(&TheEngineUser()) { SetEngineUser(this); }
    ~RecordingUser() override { SetEngineUser(previous_); }
    RecordingUser(const RecordingUser&) = delete;
    RecordingUser& operator=(const RecordingUser&) = delete;

    // The recorded lines, e.g. "status 0 Extracting a.txt", "overall 50",
    // "exists a.txt", "disk full b.txt", "bad crc c.txt", "error <text>".
    std::vector<std::string> events;
    // Answers to the File Exists prompts, in order; No once they run out.
    // kRename answers take their names from renames, in order.
    std::deque<FileExistsAnswer> fileExists;
    std::deque<std::string> renames;
    bool continueAfterDiskFull = true;

    void OpenProgress(HWND) override { events.push_back("open progress"); }
    void CloseProgress() override { events.push_back("close progress"); }
    void ShowStatus(int memberPercent, const char* text) override {
        std::string line = "status " + std::to_string(memberPercent);
        if (text) line += std::string(" ") + text;
        events.push_back(line);
    }
    void ShowOverallPercent(DWORD percent) override {
        events.push_back("overall " + std::to_string(percent));
    }
    void ShowNewName(const char* name) override { events.push_back(std::string("new name ") + name); }
    FileExistsAnswer AskFileExists(HWND, char* name) override {
        events.push_back(std::string("exists ") + name);
        if (fileExists.empty()) return FileExistsAnswer::kNo;
        const FileExistsAnswer answer = fileExists.front();
        fileExists.pop_front();
        if (answer == FileExistsAnswer::kRename && !renames.empty()) {
            std::snprintf(name, kFileExistsNameSize, "%s", renames.front().c_str());
            renames.pop_front();
        }
        return answer;
    }
    bool AskContinueAfterDiskFull(const char* memberName) override {
        events.push_back(std::string("disk full ") + memberName);
        return continueAfterDiskFull;
    }
    void ReportBadCrc(const char* memberName) override {
        events.push_back(std::string("bad crc ") + memberName);
    }
    void ShowError(HWND, const char* text) override { events.push_back(std::string("error ") + text); }

    // The recorded lines that start with prefix.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
        return out;
    }

private:
    EngineUser* previous_;
};
