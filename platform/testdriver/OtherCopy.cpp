/*
 * Imitates a second running instance inside the test process: a mutex reported as held elsewhere,
 * an optional top-level window of a class registered under a separate module handle, and an
 * optional DDE listener. The constructor sets these up in that order and then pumps until idle;
 * the destructor removes the window, and the listener goes with its member.
 */
#include "platform/testdriver/OtherCopy.h"

#include "platform/testdriver/Processes.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

namespace testdriver {

namespace {

// The other copy's module: its classes are its own.
HINSTANCE otherModule() {
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x0DD0C000));
}

} // namespace

OtherCopy::OtherCopy(OtherCopyOptions options) {
    processes().holdMutexElsewhere(options.mutexName);
    if (options.withWindow) {
        WNDCLASSA wc{};
        // The class is not unregistered by the destructor, so a later copy in the same process
        // finds it here and must not register it again.
        if (!GetClassInfoA(otherModule(), options.windowClass.c_str(), &wc)) {
            wc.lpfnWndProc = DefWindowProcA;
            wc.hInstance = otherModule();
            wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
            // Win32 takes a system colour index plus one in place of a brush; the offset keeps
            // index 0 distinct from a null brush.
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
            wc.lpszClassName = options.windowClass.c_str();
            if (!RegisterClassA(&wc))
                ADD_FAILURE() << "The other copy's window class cannot be registered";
        }
        m_window =
            CreateWindowExA(0, options.windowClass.c_str(), "Mavlet 2006", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            60, 40, 800, 600, nullptr, nullptr, otherModule(), nullptr);
        if (m_window && options.minimized)
            ShowWindow(m_window, SW_MINIMIZE);
    }
    if (options.servesDde) {
        m_dde = std::make_unique<DdeListener>(options.ddeService, "System");
        if (!m_dde->listening())
            ADD_FAILURE() << "The other copy cannot serve DDE for \"" << options.ddeService << "\"";
    }
    runUntilIdle();
}

OtherCopy::~OtherCopy() {
    // The window may be gone already: DefWindowProcA answers WM_CLOSE by destroying it.
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
}

std::vector<std::string> OtherCopy::ddeCommands() {
    return m_dde ? m_dde->commands() : std::vector<std::string>{};
}

} // namespace testdriver
