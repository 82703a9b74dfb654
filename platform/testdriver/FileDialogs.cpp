/*
 * Answers file dialogs as a user would, by typing a path and clicking OK or Cancel, and keeps a
 * record of each one in the active Session. The answer functions register a handler with
 * answerDialog() before the program opens its dialog. Each handler records the request first and
 * then closes the dialog.
 */
#include "platform/testdriver/FileDialogs.h"

#include "platform/testdriver/Input.h"
#include "platform/testdriver/Session.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

namespace testdriver {

namespace {

struct FileDialogPart : SessionPart {
    std::vector<FileDialogRecord> shown;
};

std::vector<FileDialogRecord>* shownDialogs() {
    Session* session = Session::active();
    if (!session) {
        ADD_FAILURE() << "file dialogs need a running testdriver::Session";
        return nullptr;
    }
    return &session->part<FileDialogPart>().shown;
}

// Only a file dialog matches, whatever else the matcher asks.
DialogMatcher fileDialogMatcher(DialogMatcher matcher) {
    // A template name set by the caller is kept. Otherwise the file dialog's ordinal is used, in
    // the "#number" form.
    if (matcher.templateName.empty())
        matcher.templateName = "#" + std::to_string(FILEOPENORD);
    return matcher;
}

// Records the dialog; false (after failing the test) when it is none.
bool record(HWND dialog) {
    const FileDialogRecord* request = win32::user::fileDialogRequest(dialog);
    if (!request) {
        ADD_FAILURE() << "The dialog is not a file dialog waiting for an answer";
        return false;
    }
    if (std::vector<FileDialogRecord>* shown = shownDialogs())
        shown->push_back(*request);
    return true;
}

void cancel(HWND dialog) {
    click(findControl(dialog, IDCANCEL));
}

} // namespace

void chooseFile(HWND dialog, const std::string& path) {
    if (!record(dialog)) {
        // Cancelled even so, to keep a modal dialog from holding up the test.
        cancel(dialog);
        return;
    }
    SetWindowTextA(findControl(dialog, FileDialogNameId), path.c_str());
    // Counted before the click, so that a refusal with a message box can be told from a silent
    // one.
    const size_t boxes = messageBoxes().size();
    click(findControl(dialog, IDOK));
    if (!win32::user::fileDialogRequest(dialog))
        return; // taken
    // A message box the dialog showed was answered (or failed the test) already.
    if (messageBoxes().size() == boxes)
        ADD_FAILURE() << "The file dialog did not take \"" << path << "\"";
    // The dialog is still waiting after a refusal and has to be closed for the program to go on.
    cancel(dialog);
}

void answerFileDialog(const std::string& path, DialogMatcher matcher) {
    // The path is captured by value because the handler may run after this call has returned.
    answerDialog([path](HWND dialog) { chooseFile(dialog, path); }, fileDialogMatcher(std::move(matcher)));
}

void cancelFileDialog(DialogMatcher matcher) {
    answerDialog(
        [](HWND dialog) {
            record(dialog);
            cancel(dialog);
        },
        fileDialogMatcher(std::move(matcher)));
}

const std::vector<FileDialogRecord>& fileDialogs() {
    // Gives the returned reference something to refer to when no session is active.
    static const std::vector<FileDialogRecord> none;
    const std::vector<FileDialogRecord>* shown = shownDialogs();
    return shown ? *shown : none;
}

} // namespace testdriver
