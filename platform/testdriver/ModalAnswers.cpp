/*
 * Plays back a script of answers to modal dialogs and message boxes. Tests append to one queue,
 * and the handler takes from its front when a modal starts; a request that does not fit the front
 * entry fails the test and leaves that entry in place. The first answer added under an active
 * session also registers a cleanup that reports and drops leftovers. The queue, the record of
 * shown boxes and that registration live in one static book.
 */
#include "platform/testdriver/ModalAnswers.h"

#include "platform/testdriver/Session.h"
#include "platform/testdriver/WindowDriverInternal.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <sstream>
#include <variant>

namespace testdriver {

namespace {

struct MessageBoxAnswer {
    int answer;
    MessageBoxMatcher matcher;
};

struct DialogAnswer {
    std::function<void(HWND)> actions;
    DialogMatcher matcher;
};

using Answer = std::variant<MessageBoxAnswer, DialogAnswer>;

// Both kinds of answer share one queue, so the order between dialogs and message boxes is checked
// too. checkedBy is the session whose cleanup is already registered.
struct AnswerBook {
    std::deque<Answer> answers;
    std::vector<MessageBoxRecord> shown;
    Session* checkedBy = nullptr;
};

AnswerBook& book() {
    static AnswerBook b;
    return b;
}

bool sameNoCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // above 0x7F can be.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string describe(const win32::user::ModalRequest& request) {
    std::ostringstream out;
    if (request.kind == win32::user::ModalRequest::MessageBox)
        out << "message box \"" << request.text << "\" captioned \"" << request.caption << "\" (type 0x"
            << std::hex << request.type << ")";
    else
        out << "dialog on template \"" << request.templateName << "\" captioned \"" << request.caption
            << "\"";
    return out.str();
}

// At the end of the session every scripted answer must have been used.
void checkAtSessionEnd() {
    Session* session = Session::active();
    // With no session there is nothing to attach to; within one, only the first answer registers,
    // so leftovers are reported once.
    if (!session || book().checkedBy == session)
        return;
    book().checkedBy = session;
    session->addCleanup([] {
        if (!book().answers.empty())
            ADD_FAILURE() << book().answers.size() << " scripted modal answer(s) were never used";
        book().answers.clear();
        // Reset so that a later session registers its own cleanup, even if it is created at the
        // same address.
        book().checkedBy = nullptr;
    });
}

class ScriptedModals final : public win32::user::ModalHandler {
public:
    void runDialog(const win32::user::ModalRequest& request) override {
        auto& answers = book().answers;
        // The order of the tests matters: front() needs a non-empty queue, and std::get throws
        // when the entry is of the other kind.
        if (answers.empty() || !std::holds_alternative<DialogAnswer>(answers.front()) ||
            !matches(std::get<DialogAnswer>(answers.front()).matcher, request)) {
            ADD_FAILURE() << "A modal " << describe(request) << " started with no matching scripted answer";
            EndDialog(request.window, IDCANCEL);
            return;
        }
        // The answer leaves the queue before its actions run, because they may open another modal,
        // which must find the next answer at the front.
        DialogAnswer answer = std::move(std::get<DialogAnswer>(answers.front()));
        answers.pop_front();
        answer.actions(request.window);
    }

    int answerMessageBox(const win32::user::ModalRequest& request) override {
        auto& answers = book().answers;
        int answer = IDCANCEL;
        if (answers.empty() || !std::holds_alternative<MessageBoxAnswer>(answers.front()) ||
            !matches(std::get<MessageBoxAnswer>(answers.front()).matcher, request)) {
            ADD_FAILURE() << "A " << describe(request) << " was shown with no matching scripted answer";
        } else {
            answer = std::get<MessageBoxAnswer>(answers.front()).answer;
            answers.pop_front();
        }
        // Unmatched boxes are recorded as well, with IDCANCEL as their answer.
        book().shown.push_back({request.owner, request.text, request.caption, request.type, answer});
        return answer;
    }

    void dialogLeftOpen(const win32::user::ModalRequest& request) override {
        ADD_FAILURE() << "The modal " << describe(request) << " was not ended; it is ended with Cancel";
    }

private:
    static bool matches(const DialogMatcher& m, const win32::user::ModalRequest& r) {
        return (m.templateName.empty() || sameNoCase(m.templateName, r.templateName)) &&
               (m.caption.empty() || m.caption == r.caption);
    }
    static bool matches(const MessageBoxMatcher& m, const win32::user::ModalRequest& r) {
        // The type must be equal in full: MB_YESNO (0x4) does not match a box of MB_YESNO |
        // MB_ICONQUESTION (0x24). It is optional because 0 is itself a type, MB_OK.
        return (m.textContains.empty() || r.text.find(m.textContains) != std::string::npos) &&
               (m.caption.empty() || m.caption == r.caption) && (!m.type || *m.type == r.type);
    }
};

} // namespace

win32::user::ModalHandler& scriptedModals() {
    static ScriptedModals handler;
    return handler;
}

// Unlike the session cleanup, this drops unused answers without failing the test, and the records
// with them.
void forgetAnswers() {
    book().answers.clear();
    book().shown.clear();
    book().checkedBy = nullptr;
}

void answerMessageBox(int answer, MessageBoxMatcher matcher) {
    checkAtSessionEnd();
    book().answers.push_back(MessageBoxAnswer{answer, std::move(matcher)});
}

void answerDialog(std::function<void(HWND)> actions, DialogMatcher matcher) {
    checkAtSessionEnd();
    book().answers.push_back(DialogAnswer{std::move(actions), std::move(matcher)});
}

const std::vector<MessageBoxRecord>& messageBoxes() {
    return book().shown;
}

std::size_t pendingAnswers() {
    return book().answers.size();
}

} // namespace testdriver
