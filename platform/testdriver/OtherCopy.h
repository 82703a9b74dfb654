#pragma once

// Another running copy of the program, as a second copy started in a test
// finds it: the single-instance mutex is held by another process until the
// session ends, the copy may have its main window (a top-level window of the
// main window's class, registered for that copy's own module, so that the
// program's own registration of the class is not disturbed) and may serve
// DDE for the program's service and topic "System", recording what it gets.

#include "platform/testdriver/Dde.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/win32/base/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace testdriver {

struct OtherCopyOptions {
    std::string mutexName = "Mavlet 2006";
    bool withWindow = true;
    std::string windowClass = "Mavlet 2006";
    bool minimized = false;
    bool servesDde = true;
    std::string ddeService = "Mavlet";
};

class OtherCopy {
public:
    explicit OtherCopy(OtherCopyOptions options = {});
    ~OtherCopy();
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    // Its main window (NULL without one).
    HWND mainWindow() const { return m_window; }
    // The DDE executes it received, in order.
    std::vector<std::string> ddeCommands();

private:
    HWND m_window = nullptr;
    std::unique_ptr<DdeListener> m_dde;
};

} // namespace testdriver
