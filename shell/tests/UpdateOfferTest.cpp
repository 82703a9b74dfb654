// The program update as a person meets it: offered at the first start, or
// asked for from Tools > Update Mavlet...; the update program really runs
// against an update server on the loopback address.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RunningProgramSupport.h"
#include "TestPeers.h"
#include "UpdateServerFiles.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/ChildProcess.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Processes.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Journal.h"
#include "resources/ResourceIds.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"

namespace {

using namespace testdriver;
using onlinetest::certificates;
using onlinetest::Exchange;
using onlinetest::ScriptedServer;

// Starts the program with an update offer due, or asks for the update from the menu, and follows
// it into the update program. Each test first calls prepare, which writes the settings,
// certificate and key that the start will read, and queues its answer to the offer, because the
// dialog is modal and comes up inside InitInstance. Where the update is to run, the launch is
// turned into a real process that talks to a scripted server, and its result lands in m_updater.
// Elsewhere the launches are only recorded, and the tests look at that record.
constexpr int SkipUpdate = 2;
constexpr int Next = 15;
constexpr int Update = 18;
constexpr char UpdateFolder[] = "C:\\Program Files\\Mavlet\\Update";
// The installer the server hands out: it leaves a mark where it ran.
constexpr char Installer[] = "#!/bin/sh\necho installed > installed.txt\n";

// For files of the host system, read in binary so that no byte changes; the program's own C: paths
// go through the test driver's file functions instead. A file that cannot be opened gives an empty
// string.
std::string readPosixFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}


// The length is counted from the body, so the two always agree: a body of five bytes is announced
// as Content-Length: 5.
std::string ok(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Made from the same Installer text that the server later hands out, so the signed description and
// the download belong together.
const std::string NewerVersion = onlinetest::signedVersionFile("2006.2.0", "us-2006.2.0.sh", Installer);
// The installed California return is up to date.
const std::string StateVersion = onlinetest::signedVersionFile("1.0", "ca-1.0.sh", Installer);
const std::string NotFound = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";

// The window of the dialog that draws the text, and where the text starts.
bool findDrawnText(HWND dialog, const std::string& text, HWND& window, POINT& at) {
    // Has each child window of the dialog repaint itself and searches what it draws, since text
    // that is painted cannot be asked for as a window's text.
    for (HWND candidate : findAll({"", "", "", {}, dialog, false, true})) {
        win32::gdi::JournalPtr journal = journalAllDrawing();
        // Entries before the mark are left out, so a match belongs to this window's own repaint.
        const std::size_t mark = journal->mark();
        InvalidateRect(candidate, nullptr, TRUE);
        // Paints at once instead of waiting for the message loop, so the entries are there when
        // the journal is searched.
        UpdateWindow(candidate);
        for (const win32::gdi::JournalEntry* entry : journal->find({}, mark)) {
            // The text has to lie within one drawn entry; a phrase that is drawn in several pieces
            // is not found. Two coordinates are needed to make a point.
            if (entry->shownText.find(text) != std::string::npos && entry->coords.size() >= 2) {
                window = candidate;
                // This is where the whole entry starts. If the text sits further along in it, the
                // point is still the entry's beginning.
                at = POINT{entry->coords[0], entry->coords[1]};
                // Recording is switched off on this early return as well as after each window
                // without a match, so later drawing is not journaled.
                win32::gdi::setGlobalJournal(nullptr);
                return true;
            }
        }
        win32::gdi::setGlobalJournal(nullptr);
    }
    // The caller's window and point are left as they were.
    return false;
}

// A button that is missing counts the same as one that is hidden.
bool visible(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    return button != nullptr && IsWindowVisible(button);
}

class UpdateOfferTest : public shelltest::RunningProgramTest {
protected:
    // Settings as the installation left them before the first start (or
    // after it), with the update server on the loopback address.
    void prepare(bool firstStart, std::uint16_t serverPort, bool updaterRuns = true) {
        // The settings have to be stored before InitInstance, which decides from them whether to
        // make the offer. With no proxy set, requests go straight to the local server, whose port
        // is only known once it is running.
        storeSettings([&](DataMgmt::MavletConfiguration& settings) {
            settings.setBooleanProperty("ui_prop_update_on_start", firstStart);
            settings.setStringProperty(DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "none");
            settings.setStringProperty("ui_url_update_server", "127.0.0.1:" + std::to_string(serverPort) +
                                                                   "/mavlet2006");
            settings.setIntegerProperty("ui_prop_update_timeout", 5);
        });
        // Puts the test authority in the place of the trusted one, to go with the certificate the
        // scripted server shows.
        writeFile(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                      .getFileNameDictionary()
                      .getTrustedCAFile()
                      ->getDisplayName(-1),
                  readPosixFile(onlinetest::certificates().authority));
        // The public update key the update program checks version files with.
        writeFile("C:\\Program Files\\Mavlet\\certs\\update-key.pem", onlinetest::updatePublicKeyPem());
        // The update program the tax program starts is the real one, in a
        // process of its own on this session's folders and settings.
        if (updaterRuns)
            processes().answer({LaunchCall::CreateProcess, "MavletUpdate.exe", std::nullopt,
                            [this](const LaunchRecord& launch) {
                                // Only the program's path is exchanged; the arguments after it are
                                // passed on as the tax program gave them, so they are tested too.
                                std::vector<std::string> argv{MAVLET_UPDATE_PROGRAM};
                                argv.insert(argv.end(), launch.arguments.begin() + 1, launch.arguments.end());
                                m_updater = runProgram(argv, {{"DISPLAY", ""}}, 60000);
                            }});
    }

    // The offer's dialog, checked as a person sees it; then the button.
    std::function<void(HWND)> answerOffer(int button) {
        // The function runs later, from within the dialog, so the button is captured by value. Its
        // checks are all EXPECT: after a failed one it still reaches the click that ends the modal
        // dialog.
        return [this, button](HWND dialog) {
            m_offerShown = true;
            EXPECT_EQ(windowText(dialog), "Update Mavlet");
            // Compares what is drawn, with blanks collapsed in the expected text, so that the
            // wrapping of the long sentences does not matter.
            const std::string shown = drawnText(dialog);
            for (const char* text :
                 {"Update Mavlet Now",
                  "After Mavlet left our doorstep for yours, Congress continued to pass new tax laws. You must "
                  "Update Mavlet to get all of the latest IRS forms.",
                  "Note: You must be connected to the Internet to update Mavlet.",
                  "Visit the Update Center at www.mavlet.com for more information."})
                EXPECT_NE(shown.find(collapseBlanks(text)), std::string::npos) << text << "\nshown: " << shown;
            // Skip Update where Next would be, Update where Cancel would be.
            EXPECT_TRUE(visible(dialog, SkipUpdate));
            EXPECT_TRUE(visible(dialog, Update));
            EXPECT_FALSE(visible(dialog, Next));
            RECT skip{};
            RECT update{};
            // Both rectangles are in screen coordinates and can be compared directly.
            GetWindowRect(GetDlgItem(dialog, SkipUpdate), &skip);
            GetWindowRect(GetDlgItem(dialog, Update), &update);
            EXPECT_LT(skip.left, update.left);
            EXPECT_EQ(update.right - update.left, 129);
            shoot(dialog, "update-offer");
            click(GetDlgItem(dialog, button));
        };
    }

    // The update program only starts the installer and may be gone before the mark is written, so
    // the file is polled every 20 milliseconds for up to ten seconds. False means the time ran
    // out.
    static bool installerRan() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (fileExists(std::string(UpdateFolder) + "\\installed.txt"))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Filled in by the launch answer in prepare; it says nothing about an update until that has
    // run.
    ProcessResult m_updater;
    bool m_offerShown = false;
};

TEST_F(UpdateOfferTest, TheFirstStartOffersTheUpdateAndUpdateDownloadsChecksAndInstallsIt) {
    // The federal and the state version files, then the federal update.
    ScriptedServer server({{ok(NewerVersion)}, {ok(StateVersion)}, {ok(Installer)}}, &certificates().good);
    prepare(true, server.port());
    // Queued before InitInstance, which does not return until the offer has been answered.
    answerDialog(answerOffer(Update), DialogMatcher{resources::EmptyDialog, ""});

    ASSERT_TRUE(m_application.InitInstance());
    EXPECT_TRUE(m_offerShown);
    // No answer left over means that the dialog came up and used it.
    EXPECT_EQ(pendingAnswers(), 0u);
    // One exchange for each scripted reply: two version files and one download, as the state has
    // nothing newer to fetch.
    EXPECT_EQ(server.finish().size(), 3u);
    EXPECT_EQ(m_updater.exitCode, 0) << m_updater.err;
    EXPECT_NE(m_updater.out.find("Its installation has started."), std::string::npos) << m_updater.out;
    EXPECT_EQ(readFile(std::string(UpdateFolder) + "\\us-2006.2.0.sh"), Installer);
    EXPECT_TRUE(installerRan());
    EXPECT_EQ(storedSetting("ui_prop_update_on_start"), "0") << "the offer is made once";
}

TEST_F(UpdateOfferTest, SkipUpdateStartsNoUpdate) {
    // Nothing listens on this port and no update program is wired up, so a wrongly started update
    // would show only as a recorded launch.
    prepare(true, onlinetest::closedPort(), false);
    answerDialog(answerOffer(SkipUpdate), DialogMatcher{resources::EmptyDialog, ""});

    ASSERT_TRUE(m_application.InitInstance());
    EXPECT_TRUE(m_offerShown);
    EXPECT_TRUE(processes().launches().empty());
}

TEST_F(UpdateOfferTest, ClosingTheOfferIsSkippingIt) {
    prepare(true, onlinetest::closedPort(), false);
    answerDialog([](HWND dialog) { clickCloseBox(dialog); }, DialogMatcher{resources::EmptyDialog, ""});

    ASSERT_TRUE(m_application.InitInstance());
    // This answer does not set m_offerShown, so the empty queue is the proof that the offer was
    // shown.
    EXPECT_EQ(pendingAnswers(), 0u);
    EXPECT_TRUE(processes().launches().empty());
    EXPECT_NE(AfxGetMainWnd(), nullptr) << "the program goes on";
}

TEST_F(UpdateOfferTest, TheSiteLinkOpensTheProductsUpdatePageWithTheHandOverIt) {
    prepare(true, onlinetest::closedPort(), false);
    answerDialog(
        [](HWND dialog) {
            HWND page = nullptr;
            POINT link{};
            ASSERT_TRUE(findDrawnText(dialog, "www.mavlet.com", page, link));
            POINT plain{};
            HWND textWindow = nullptr;
            ASSERT_TRUE(findDrawnText(dialog, "Note:", textWindow, plain));
            // A few pixels in from where the text starts, so that the pointer is on the letters
            // and not on their edge.
            const POINT onLink{link.x + 8, link.y + 6};
            // Rests on plain text first to learn the ordinary cursor, which the one over the link
            // must then differ from. The point is used in the link's window, so both texts have to
            // be drawn by the same one.
            moveMouse(page, POINT{plain.x + 8, plain.y + 6});
            const HCURSOR arrow = GetCursor();
            moveMouse(page, onLink);
            EXPECT_NE(GetCursor(), arrow) << "the hand shows over the link";
            click(page, onLink);
            // Following the link does not answer the offer; this click does, and lets InitInstance
            // go on.
            click(GetDlgItem(dialog, SkipUpdate));
        },
        DialogMatcher{resources::EmptyDialog, ""});

    ASSERT_TRUE(m_application.InitInstance());
    EXPECT_EQ(pendingAnswers(), 0u);
    // Exactly one launch: the page was opened, and skipping added no update program.
    ASSERT_EQ(processes().launches().size(), 1u);
    const LaunchRecord& opened = processes().launches()[0];
    EXPECT_NE(opened.commandLine.find("http://www.mavlet.com/updates/index.html"), std::string::npos)
        << opened.commandLine;
}

TEST_F(UpdateOfferTest, AnUpdateThatCannotBeDownloadedFromTheMenuSaysSoAndStartsNothing) {
    ScriptedServer server({{ok(NewerVersion)}, {ok(StateVersion)}, {NotFound}}, &certificates().good);
    // With the first-start setting off no offer is due, so no dialog answer is queued before the
    // start.
    prepare(false, server.port());
    ASSERT_TRUE(m_application.InitInstance());
    auto* main = dynamic_cast<NavigationFrame*>(AfxGetMainWnd());
    ASSERT_NE(main, nullptr);

    chooseMenu(main->m_hWnd, {"Tools", "Update Mavlet..."});
    // Both version files are served and only the download fails, so all three exchanges must have
    // taken place for the message below to be about the right step.
    EXPECT_EQ(server.finish().size(), 3u);
    EXPECT_EQ(m_updater.exitCode, 1) << m_updater.err << m_updater.out;
    EXPECT_NE(m_updater.err.find("We encountered an error while trying to access the latest available Federal "
                                 "update. Please try again."),
              std::string::npos)
        << m_updater.err;
    // The failed download may leave neither the installer's file nor the mark that a run of it
    // would write.
    EXPECT_FALSE(fileExists(std::string(UpdateFolder) + "\\us-2006.2.0.sh"));
    EXPECT_FALSE(fileExists(std::string(UpdateFolder) + "\\installed.txt"));
}

} // namespace
