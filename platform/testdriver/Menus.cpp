/*
 * Works menus as a user would, in two ways. For a menu bar, openMenus follows a path of entry
 * texts and sends the messages that let the program update each menu before it is read; chooseMenu
 * and lookAtMenu build on it. For pop-up menus, installMenuDriver registers answerPopup, which
 * takes the next answer queued by answerPopupMenu and records what was shown. Answers and records
 * live in a session part, so they last as long as the session.
 */
#include "platform/testdriver/Menus.h"

#include "platform/testdriver/Session.h"
#include "platform/win32/user/Hooks.h"
#include "platform/win32/user/Menus.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <sstream>

namespace testdriver {

namespace {

// The scripted answers still to be used and the pop-up menus shown so far. An answer left over
// when the session ends fails the test, since the menu it was meant for never opened.
struct PopupAnswers final : public SessionPart {
    std::deque<UINT> answers;
    std::vector<PopupMenuRecord> records;

    ~PopupAnswers() override {
        if (!answers.empty())
            ADD_FAILURE() << answers.size() << " scripted pop-up menu answer(s) were never used";
    }
};

PopupAnswers* popupAnswers() {
    Session* session = Session::active();
    return session ? &session->part<PopupAnswers>() : nullptr;
}

bool hasEnabledCommand(const std::vector<MenuItem>& items, UINT id) {
    for (const MenuItem& item : items) {
        // An id of -1 marks a submenu too, so one without entries is not taken for a command. A
        // grey submenu is passed over whole, because a user could not open it.
        if (!item.items.empty() || item.id == static_cast<UINT>(-1)) {
            if (!item.grayed && hasEnabledCommand(item.items, id))
                return true;
        } else if (!item.separator && item.id == id) {
            // The first entry with the id decides for its menu, even if a later one with the same
            // id is enabled.
            return !item.grayed;
        }
    }
    return false;
}

void describeItems(std::ostream& out, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.separator)
            continue;
        // Shown as signed, so a submenu's id reads -1 and not a huge number.
        out << "\n  " << shownText(item.text) << " (" << static_cast<int>(item.id)
            << (item.grayed ? ", grey" : "") << ")";
    }
}

UINT answerPopup(const win32::user::PopupMenuRequest& request) {
    // The menu is read now, while it is open, so the record keeps its entries as the user would
    // have seen them.
    PopupMenuRecord record{request.owner, request.at, request.flags, readMenu(request.menu), 0};
    PopupAnswers* book = popupAnswers();
    if (!book) {
        ADD_FAILURE() << "A pop-up menu was tracked outside a test session; it is dismissed";
        return 0;
    }
    if (book->answers.empty()) {
        std::ostringstream items;
        describeItems(items, record.items);
        ADD_FAILURE() << "A pop-up menu opened with no scripted answer; it is dismissed. Its entries:"
                      << items.str();
    } else {
        // An answer is used up even when it is refused below. An answer of 0 dismisses the menu
        // and needs no matching entry.
        record.answer = book->answers.front();
        book->answers.pop_front();
        if (record.answer && !hasEnabledCommand(record.items, record.answer)) {
            ADD_FAILURE() << "The pop-up menu has no enabled entry " << record.answer
                          << " for a user to choose; it is dismissed";
            record.answer = 0;
        }
    }
    // Menus that were dismissed or had no scripted answer are recorded too, with answer 0.
    book->records.push_back(record);
    return record.answer;
}

// Hooks are reset on both sides of a test, so neither an earlier test nor code run between tests
// can leave one behind.
class FreshHooks final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { win32::user::resetHooks(); }
    void OnTestEnd(const ::testing::TestInfo&) override { win32::user::resetHooks(); }
};

bool matches(const std::string& wanted, const std::string& text) {
    // A test may give the raw text or what a user reads: "&Open\tCtrl+O" is found by that or by
    // "Open".
    return wanted == text || wanted == shownText(text);
}

// Opens the menus down the path as a user does; the last entry is left
// unchosen. Nothing when the path leads nowhere (the test has failed).
struct Opened {
    // A copy, since the list of entries it comes from is gone once openMenus returns. The position
    // counts separators, as WM_INITMENUPOPUP expects.
    win32::user::MenuEntry entry;
    HMENU menu;
    int position;
};

std::optional<Opened> openMenus(HWND hwnd, const std::vector<std::string>& path, const char* action) {
    if (!IsWindow(hwnd) || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) {
        ADD_FAILURE() << action << ": the window is " << (IsWindow(hwnd) ? "hidden or disabled" : "gone");
        return std::nullopt;
    }
    HMENU menu = GetMenu(hwnd);
    if (!menu || path.empty()) {
        ADD_FAILURE() << action << ": the window has no menu bar";
        return std::nullopt;
    }
    SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    for (std::size_t level = 0;; ++level) {
        // Read again at each level, after the program has handled the message for that menu, so
        // entries it has just added, renamed or greyed are seen.
        const auto entries = win32::user::menuEntries(menu);
        int position = -1;
        for (std::size_t i = 0; i < entries.size() && position < 0; ++i)
            if (!entries[i].isSeparator() && matches(path[level], entries[i].text))
                position = static_cast<int>(i);
        if (position < 0) {
            ADD_FAILURE() << action << ": no entry \"" << path[level] << "\" in the menu";
            return std::nullopt;
        }
        const auto& entry = entries[static_cast<std::size_t>(position)];
        // The last entry is returned even if it is grey or a submenu; the caller decides whether
        // that matters.
        if (level + 1 == path.size())
            return Opened{entry, menu, position};
        if (!entry.isPopup() || entry.isGrayed()) {
            ADD_FAILURE() << action << ": \"" << path[level] << "\" "
                          << (entry.isPopup() ? "is grey" : "opens no menu");
            return std::nullopt;
        }
        // For the path File, Recent, 1 this is sent for File and then for Recent. The FALSE says
        // it is not the window's system menu.
        SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(entry.popup),
                     MAKELPARAM(position, FALSE));
        menu = entry.popup;
    }
}

} // namespace

std::vector<MenuItem> readMenu(HMENU menu) {
    std::vector<MenuItem> items;
    // No message is sent to the program, so the entries appear as they stand, without updates it
    // makes only when a menu opens.
    for (const auto& entry : win32::user::menuEntries(menu)) {
        MenuItem item{entry.text, entry.id, entry.isSeparator(), entry.isGrayed(), entry.isChecked(), {}};
        if (entry.popup)
            item.items = readMenu(entry.popup);
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<MenuItem> menuBar(HWND hwnd) {
    HMENU bar = GetMenu(hwnd);
    return bar ? readMenu(bar) : std::vector<MenuItem>{};
}

std::string shownText(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        // A single "&" marks the access key and is not shown, and the shortcut after a tab is left
        // out: "&Save &&Load\tCtrl+L" gives "Save &Load".
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        if (text[i] == '&')
            ++i; // "&&" shows one "&"
        shown += text[i];
    }
    return shown;
}

void chooseMenu(HWND hwnd, const std::vector<std::string>& path) {
    auto opened = openMenus(hwnd, path, "chooseMenu");
    if (!opened)
        return;
    if (opened->entry.isPopup() || opened->entry.isGrayed()) {
        ADD_FAILURE() << "chooseMenu: \"" << path.back() << "\" "
                      << (opened->entry.isPopup() ? "opens a menu" : "is grey") << " and cannot be chosen";
        return;
    }
    // Posted, so the command reaches the window through the message loop that the next line runs.
    // A high word of 0 marks it as coming from a menu.
    PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(opened->entry.id, 0), 0);
    win32::user::pumpUntilIdle();
}

MenuItem lookAtMenu(HWND hwnd, const std::vector<std::string>& path) {
    auto opened = openMenus(hwnd, path, "lookAtMenu");
    if (!opened)
        return {};
    const auto& entry = opened->entry;
    // openMenus stops short of opening the last entry, so a submenu gets its message here before
    // its entries are read. A grey one is read without it.
    if (entry.isPopup() && !entry.isGrayed())
        SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(entry.popup),
                     MAKELPARAM(opened->position, FALSE));
    MenuItem item{entry.text, entry.id, entry.isSeparator(), entry.isGrayed(), entry.isChecked(), {}};
    if (entry.popup)
        item.items = readMenu(entry.popup);
    return item;
}

void answerPopupMenu(UINT command) {
    // Answers are used in the order given, so each must be queued before its menu opens.
    if (PopupAnswers* book = popupAnswers())
        book->answers.push_back(command);
    else
        ADD_FAILURE() << "answerPopupMenu needs a test session";
}

const std::vector<PopupMenuRecord>& popupMenus() {
    // Gives callers outside a session a valid reference to an empty list.
    static const std::vector<PopupMenuRecord> none;
    PopupAnswers* book = popupAnswers();
    return book ? book->records : none;
}

bool installMenuDriver() {
    // The static makes the registration run once however often this is called, so only one
    // listener is added; the listener list takes ownership of it.
    static const bool installed = [] {
        win32::user::setPopupMenuHandler(answerPopup);
        ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHooks);
        return true;
    }();
    return installed;
}

} // namespace testdriver
