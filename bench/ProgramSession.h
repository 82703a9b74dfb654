// The running program for the benchmarks that measure it as a person uses
// it: the test driver's platform, the installation in the program's folder
// and the application object started on it. A benchmark program keeps its
// world (the session and what it set up on it) from the first benchmark
// that asks for it until its benchmarks have run; then the program is
// ended as a person ends it, without saving.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ratios.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Session.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ProgramResources.h"
#include "shell/MavletRetailWin.h"

namespace bench {

// The program's folder on the test driver's platform.
inline std::filesystem::path programFolder() {
    return testdriver::posixPath("C:\\Program Files\\Mavlet");
}

// The sample installation, as it is, in the program's folder.
inline void installSample() {
    std::filesystem::copy(std::string(MAVLET_SOURCE_DIR) + "/install", programFolder(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

// The sample installation of a program started before: its first start
// offers a program update in a dialog that waits for an answer.
inline void installSampleStartedBefore() {
    installSample();
    PersistanceMgmt::PersistanceBridge bridge;
    DataMgmt::MavletConfiguration::initInstance(&bridge);
    DataMgmt::MavletConfiguration::getInstance().setBooleanProperty("ui_prop_update_on_start", false);
    DataMgmt::MavletConfiguration::getInstance().save(1);
    DataMgmt::MavletConfiguration::freeInstance();
}

class ProgramSession {
public:
    // The program started with its command line on what `install` put into
    // its folder, and run until it waits for the user.
    explicit ProgramSession(const std::vector<std::string>& commandLine = {},
                            const std::function<void()>& install = installSample) {
        resources::registerProgramResources();
        install();
        if (!commandLine.empty())
            m_session.setCommandLine(commandLine);
        m_application = std::make_unique<MavletRetailWin>();
        m_application->InitInstance();
        testdriver::runUntilIdle();
    }
    // The main window closed, the changed return not saved.
    ~ProgramSession() {
        testdriver::answerMessageBox(IDNO, {"Do you want to save existing return?", "", {}});
        AfxGetMainWnd()->PostMessage(WM_CLOSE);
        m_application->Run();
    }
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    MavletRetailWin& application() { return *m_application; }
    UIMgmt::MavletPresentationModel* model() { return m_application->getPresentationModel(); }
    DataMgmt::TaxDataStoreHandle store() { return model()->getTaxDataStore(); }

private:
    testdriver::Session m_session;
    std::unique_ptr<MavletRetailWin> m_application;
};

template <class World> std::unique_ptr<World>& worldSlot() {
    static std::unique_ptr<World> theWorld;
    return theWorld;
}

// The benchmark program's world, made on first use.
template <class World> World& world() {
    std::unique_ptr<World>& slot = worldSlot<World>();
    if (!slot)
        slot = std::make_unique<World>();
    return *slot;
}

// The benchmark program's main: runs the benchmarks asked for and prints
// their ratios to the anchor, then ends the world while the benchmark
// library still stands.
template <class World> int runBenchmarks(int argc, char** argv, std::vector<Ratio> ratios) {
    return runWithRatios(argc, argv, std::move(ratios), AlsoCpuTime::Yes, [] { worldSlot<World>().reset(); });
}

} // namespace bench
