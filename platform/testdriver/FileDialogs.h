#pragma once

// File dialogs under the test driver: answering the open or save dialog as a
// user would, and what the program asked of each one.

#include "platform/testdriver/ModalAnswers.h"
#include "platform/win32/user/CommonDialogs.h"

#include <string>
#include <vector>

namespace testdriver {

// The title, filters, initial folder, folder shown, name offered, default
// extension and flags of a dialog.
using FileDialogRecord = win32::user::FileDialogRequest;

// The next modal dialog is a file dialog (the matcher's caption is its
// title): the path is typed into its name field (a relative one counts from
// the folder the dialog shows) and OK pressed. The dialog must take it: an
// answer the dialog refuses (a missing file or folder its flags require, a
// folder, a pattern) fails the test and the dialog is cancelled. An
// overwrite question is a message box, answered by the next scripted answer;
// when it is not Yes the user gives up and the dialog is cancelled.
void answerFileDialog(const std::string& path, DialogMatcher matcher = {});
void cancelFileDialog(DialogMatcher matcher = {});

// The same acts on a file dialog that is open now.
void chooseFile(HWND fileDialog, const std::string& path);

// The file dialogs shown in this test, oldest first.
const std::vector<FileDialogRecord>& fileDialogs();

} // namespace testdriver
