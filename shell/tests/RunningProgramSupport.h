#pragma once

#include <filesystem>
#include <string>

#include "ShellTestSupport.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"

namespace shelltest {

// The text of a glyph tree's text glyphs, in the order they stand.
class TextCollector : public GlyphMgmt::GlyphVisitor {
public:
    void visitText(GlyphMgmt::TextGlyph* glyph) override { text += glyph->getText(); }
    std::string text;
};

// The program started in this process on the sample installation, driven
// as a person drives it; the test ends it as a person closes its window,
// not saving the return.
class RunningProgramTest : public ShellTest {
protected:
    // Starts the program; its main window is m_main.
    void startProgram() {
        ASSERT_TRUE(m_application.InitInstance());
        m_main = dynamic_cast<NavigationFrame*>(AfxGetMainWnd());
        ASSERT_NE(m_main, nullptr);
    }
    // Starts the program and goes past the home page to the federal
    // return's tab, where the return is open for work.
    void startOnFederalReturn() {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        HWND federalTab = testdriver::findWindow({"", "", "", 5502, m_main->m_hWnd, false, true});
        ASSERT_NE(federalTab, nullptr);
        testdriver::click(federalTab);
    }

    void TearDown() override { closeProgram(); }
    // Closes the main window and lets the program end, answering No when it
    // offers to save the return.
    void closeProgram() {
        if (AfxGetMainWnd() == nullptr)
            return;
        if (model()->getTaxDataStore().isSaveNeeded())
            testdriver::answerMessageBox(IDNO, {"Do you want to save existing return?"});
        AfxGetMainWnd()->PostMessage(WM_CLOSE);
        m_application.Run();
    }

    UIMgmt::MavletPresentationModel* model() { return m_application.getPresentationModel(); }
    DataMgmt::TaxReturnHandle federal() {
        return model()->getTaxDataStore().getTaxReturn(DataMgmt::kFederalReturn);
    }

    // A PNG of the window among the build's screenshots.
    static void shoot(HWND window, const std::string& name) {
        std::filesystem::create_directories(std::string(MAVLET_SOURCE_DIR) + "/build/shots");
        testdriver::saveWindowPng(window, std::string(MAVLET_SOURCE_DIR) + "/build/shots/" + name + ".png");
    }

    MavletRetailWin m_application;
    NavigationFrame* m_main = nullptr;
};

} // namespace shelltest
