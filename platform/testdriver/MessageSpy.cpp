/*
 * Logs window messages through an observer registered for as long as the object lives; the queries
 * filter that log without changing it.
 */
#include "platform/testdriver/MessageSpy.h"

#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>

namespace testdriver {

MessageSpy::MessageSpy(HWND hwnd, bool withDescendants) : m_hwnd(hwnd), m_descendants(withDescendants) {
    m_observer =
        win32::user::addMessageObserver([this](HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
            // IsChild is false for the window itself, so that is compared separately. Kinship is
            // judged as each message arrives.
            if (!m_hwnd || target == m_hwnd || (m_descendants && IsChild(m_hwnd, target)))
                m_entries.push_back({target, message, wParam, lParam});
        });
}

// The observer captured this, so it has to be removed before m_entries is destroyed.
MessageSpy::~MessageSpy() {
    win32::user::removeMessageObserver(m_observer);
}

// The result follows arrival order, not the order of `among`, and keeps repeats: WM_MOVE,
// WM_PAINT, WM_MOVE filtered by {WM_MOVE} gives WM_MOVE twice.
std::vector<UINT> MessageSpy::ids(const std::vector<UINT>& among) const {
    std::vector<UINT> list;
    for (const Entry& e : m_entries)
        if (among.empty() || std::find(among.begin(), among.end(), e.message) != among.end())
            list.push_back(e.message);
    return list;
}

std::vector<MessageSpy::Entry> MessageSpy::of(UINT message) const {
    std::vector<Entry> list;
    for (const Entry& e : m_entries)
        if (e.message == message)
            list.push_back(e);
    return list;
}

int MessageSpy::count(UINT message) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [message](const Entry& e) { return e.message == message; }));
}

} // namespace testdriver
