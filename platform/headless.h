// The headless backend: no display, the terminal instead.
//
// Output goes to standard error:
//   - a message box as "[CAPTION] TEXT", the text as the program formed it;
//   - a dialog waiting for an answer as its caption, texts, edit boxes, list
//     contents ("*" marks a selected entry), check boxes and buttons with
//     their mnemonic letters; printed again only when its contents change;
//   - the progress dialog the application registered as its status line and
//     overall percentage: one line redrawn in place on a terminal, otherwise each new
//     status line once; a minimised window's caption ("Brindlemoor - 42%")
//     the same way, which is all quiet mode shows.
// Input comes from standard input, one line per answer (prompting when it is
// a terminal):
//   - a Yes/No box: y, n, yes, no (any case);
//   - a dialog: a button, check box or radio button by its mnemonic letter or
//     caption ("n", "Save Opts."), "select <entry>" to choose a list entry
//     (added to the selection of a multiple-selection list), "unselect
//     <entry>" to take it out again, "open <entry>" to double-click one, "type <text>" to fill the focused (or first) edit
//     box, the template's shortcuts ("r <new name>" in "#111"), "enter",
//     "esc", "tab" (the focus to the next control), "close", "?" to show
//     the dialog again.
// At the end of input a message box takes its default button (No for a
// question whose Yes destroys files the run did not create), and a dialog
// gets its template's end-of-input answer (platform/dialog_manager.cpp).
#pragma once

#include <string>

#include "platform/backend.h"

class HeadlessIo {
public:
    virtual ~HeadlessIo() = default;
    // One line without its line break; false at the end of input.
    virtual bool ReadLine(std::string* line) = 0;
    // A person at a terminal: prompt before reading.
    virtual bool Interactive() const = 0;
    // Output goes to a terminal: the progress line is redrawn in place, and
    // texts that come from outside (member names
    // in messages and status lines) have their control characters shown as
    // '?', so that a hostile name cannot steer the terminal.
    virtual bool TerminalOutput() const { return Interactive(); }
    virtual void Write(const std::string& text) = 0;
};

// Standard input and standard error.
class StdioHeadlessIo : public HeadlessIo {
public:
    bool ReadLine(std::string* line) override;
    bool Interactive() const override;
    bool TerminalOutput() const override;
    void Write(const std::string& text) override;
};

// Lines from a text, output kept in a text (tests).
class StringHeadlessIo : public HeadlessIo {
public:
    explicit StringHeadlessIo(std::string input = {}, bool interactive = false);
    bool ReadLine(std::string* line) override;
    bool Interactive() const override { return interactive_; }
    void Write(const std::string& text) override { output_ += text; }
    const std::string& Output() const { return output_; }
    void ClearOutput() { output_.clear(); }
    void SetInput(std::string input);
    void SetInteractive(bool interactive) { interactive_ = interactive; }

private:
    std::string input_;
    size_t position_ = 0;
    bool interactive_;
    std::string output_;
};

class HeadlessBackend : public DisplayBackend {
public:
    HeadlessBackend();
    // Null restores standard input and error.  Not owned.
    void SetIo(HeadlessIo* io);
    HeadlessIo& Io();

    bool WaitForInput(HWND active) override;
    bool AnswerModal(HWND dialog) override;
    int MessageBox(HWND owner, const char* text, const char* caption, UINT style) override;
    void WindowChanged(HWND window) override;
    void WindowDestroyed(HWND window) override;
    void ShowHelp(const char* text) override;

    // Applies one answer line to a dialog; false when it was not understood
    // (a note is written then).
    bool ApplyAnswer(HWND dialog, const std::string& line);
    // The progress display: the status line and the overall percentage.
    void ShowStatus(const char* status, int overallPercent);
    // Forgets what the progress display last showed (a new run, tests).
    void ResetProgress();
    // One line of its own (an unattended run's closing summary).
    void Report(const std::string& line);

private:
    bool ReadAnswerFor(HWND dialog);
    // A text from the program, made safe for a terminal when output goes to one.
    std::string Shown(const std::string& text) const;
    void ShowCaption(const std::string& caption);
    void FinishLine();

    StdioHeadlessIo stdio_;
    HeadlessIo* io_;
    bool lineOpen_ = false;  // a progress line is being redrawn in place
    std::string lastStatus_;
    std::string lastCaption_;
};

// The one headless backend.
HeadlessBackend& Headless();

// A dialog as the headless backend prints it; without the selection marks
// when `withSelection` is false.
std::string DescribeDialog(HWND dialog, bool withSelection = true);

// The application's progress dialog: its template's name and the controls
// holding the status line and the overall percentage.  Registered at
// start-up; until then no dialog is drawn as a progress line.
void RegisterProgressDialog(const char* templateName, int statusId, int percentId);

// Shows a status line and overall percentage on the headless progress
// display.  The registered progress dialog's texts reach it by themselves;
// this is for callers that report progress without that dialog.
void HeadlessShowStatus(const char* status, int overallPercent);

// Writes one line to the headless output when the headless backend is the
// one in use; a display shows its own windows and gets nothing.
void HeadlessReport(const std::string& line);

// Whether BRINDLEMOOR_HEADLESS=1 asks never to open a display.
bool HeadlessRequested();
