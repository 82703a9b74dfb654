#pragma once

// Records the messages a window (and, when asked, its descendants) receives,
// sent or dispatched, in order, from construction to destruction. A spy on
// NULL records every window's messages (to watch windows being created).

#include "platform/testdriver/WindowSession.h"
#include "platform/win32/user/UserTypes.h"

#include <vector>

namespace testdriver {

class MessageSpy {
public:
    explicit MessageSpy(HWND hwnd, bool withDescendants = false);
    ~MessageSpy();
    MessageSpy(const MessageSpy&) = delete;
    MessageSpy& operator=(const MessageSpy&) = delete;

    struct Entry {
        HWND hwnd;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    const std::vector<Entry>& messages() const { return m_entries; }
    // The message ids in order, optionally only those in `among`.
    std::vector<UINT> ids(const std::vector<UINT>& among = {}) const;
    std::vector<Entry> of(UINT message) const;
    int count(UINT message) const;
    void clear() { m_entries.clear(); }

private:
    HWND m_hwnd;
    bool m_descendants;
    int m_observer;
    std::vector<Entry> m_entries;
};

} // namespace testdriver
