#pragma once

// Scripted answers to the program's modal questions, consumed in order. A
// modal loop that starts when the next answer does not match it (or there is
// none) fails the test with a description of the modal and is ended with
// Cancel; an answer still unused when the session ends fails the test too.

#include "platform/testdriver/WindowSession.h"
#include "platform/win32/user/UserTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testdriver {

// Which message box an answer is for; empty fields match anything.
struct MessageBoxMatcher {
    std::string textContains;
    std::string caption;
    std::optional<UINT> type;
};

// Which dialog an answer is for; empty fields match anything. The template
// name compares without regard to case ("#135" for an integer id).
struct DialogMatcher {
    std::string templateName;
    std::string caption;
};

// The next message box is answered with `answer` (IDOK, IDYES ...).
void answerMessageBox(int answer, MessageBoxMatcher matcher = {});

// The next modal dialog is handed to `actions`, which acts on it as a user
// would (through the driver's input) and must end it.
void answerDialog(std::function<void(HWND dialog)> actions, DialogMatcher matcher = {});

// The message boxes shown so far in this test, with the answers they got.
struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
    int answer;
};
const std::vector<MessageBoxRecord>& messageBoxes();

// Answers scripted and not used yet.
std::size_t pendingAnswers();

} // namespace testdriver
