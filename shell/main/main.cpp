#include <cstdio>
#include <string>
#include <vector>

#include "platform/mfc/CWnd.h"
#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/Program.h"
#include "resources/ProgramResources.h"
#include "shell/BatchPrinting.h"
#include "shell/MavletRetailWin.h"

// The program's entry point. The application object is made first and goes
// last: InitInstance starts the program, Run is its message loop and ends
// with ExitInstance; a start that fails ends with ExitInstance at once.
//
// No display driver that shows windows is installed, so nobody can use the
// main window: once started, the program closes it as a user would, which
// runs the save question and the whole shut-down.
int main(int, char**) {
    std::vector<std::string> arguments = win32::programArguments();
    if (const auto problem = BatchPrinting::prepareArguments(arguments)) {
        std::fprintf(stderr, "mavlet: %s\n", win32::ansiToUtf8(*problem).c_str());
        return 2;
    }
    win32::setProgramArguments(arguments);

    resources::registerProgramResources();
    MavletRetailWin application;
    if (!application.InitInstance())
        return application.ExitInstance();
    if (application.m_pMainWnd != nullptr)
        application.m_pMainWnd->PostMessage(WM_CLOSE);
    return application.Run();
}
