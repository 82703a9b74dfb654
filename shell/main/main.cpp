#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/mfc/CWnd.h"
#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/X11Display.h"
#include "resources/ProgramResources.h"
#include "shell/BatchPrinting.h"
#include "shell/MavletRetailWin.h"
#include "shell/main/HeapArrangement.h"

// The heap is laid out before the start-up initialisers allocate from it.
__attribute__((constructor(101))) static void arrangeHeapFirst() {
    mavlet::arrangeHeap();
}

// Then the fonts begin to be read, beside the other initialisers and the
// start of main; the initialisers of this priority (the heap's, the C
// runtime's own) are done by then.
__attribute__((constructor(102))) static void startReadingFontsEarly() {
    win32::user::startReadingFonts();
}

// The program's entry point. The application object is made first and goes
// last: InitInstance starts the program, Run is its message loop and ends
// with ExitInstance; a start that fails ends with ExitInstance at once.
//
// With a display (DISPLAY set) the windows show on it and the program runs
// until the person closes it. Without one nobody can use the main window:
// once started, the program closes it as a user would, which runs the save
// question and the whole shut-down; its windows paint into images nobody
// sees. Printing from the command line shows no window, display or not.
int main(int, char**) {
    // The font thread may draw from here on: the faces it finds before the
    // first text, and the fonts of the interview's pages (interview.css: 10
    // points, bold figures and 14-point headings in Arial, within the page
    // browser's own Times New Roman of 16 pixels), measured before the first
    // page is laid out.
    win32::user::prepareWindowFonts({{"Arial", -13, FW_NORMAL},
                                     {"Arial", -13, FW_BOLD},
                                     {"Arial", -18, FW_BOLD},
                                     {"Times New Roman", -16, FW_NORMAL}});
    std::vector<std::string> arguments = win32::programArguments();
    if (const auto problem = BatchPrinting::prepareArguments(arguments)) {
        std::fprintf(stderr, "mavlet: %s\n", win32::ansiToUtf8(*problem).c_str());
        return 2;
    }
    win32::setProgramArguments(arguments);

    const char* display = std::getenv("DISPLAY");
    const bool shown = display != nullptr && *display != '\0' && !BatchPrinting::requested();
    if (shown) {
        std::string error;
        auto driver = win32::user::openX11Display(display, &error);
        if (!driver) {
            std::fprintf(stderr, "mavlet: %s\n", error.c_str());
            return 1;
        }
        win32::user::setDisplayDriver(std::move(driver));
    } else {
        win32::user::setDisplayDriver(win32::user::makeUnseenDisplay());
    }

    resources::registerProgramResources();
    int status = 0;
    {
        MavletRetailWin application;
        if (!application.InitInstance()) {
            status = application.ExitInstance();
        } else {
            if (!shown && application.m_pMainWnd != nullptr)
                application.m_pMainWnd->PostMessage(WM_CLOSE);
            status = application.Run();
        }
    }
    // The display goes after the application's windows.
    win32::user::setDisplayDriver(nullptr);
    return status;
}
