#pragma once

// The steps of importing financial data that journeys share, as a person
// takes them: the File menu's import format dialog, the file dialogs, the
// finance program's and the Quicken wizards, the import report that comes
// up after an import, and the interview's pages that show what came in.

#include "journeys/Journey.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace journeys {

class ImportJourneySteps : public Journey {
protected:
    // The programs and versions of the import format dialog.
    static constexpr int MoneyButton = 1137, QuickenButton = 1139, OtherTxfButton = 1141,
                         GleanaryButton = 1143, Version2006Button = 1146;
    // The import wizards' buttons (bitmaps, no caption).
    static constexpr int BackButton = 14, NextButton = 15, ImportButton = 16, CloseButton = 1,
                         CancelButton = 2;
    static constexpr int ReportClose = 6024, FederalTab = 5502, IncomeStep = 5545, FinishStep = 5551;

    void writeImport(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(installation().driveC() / "Imports");
        std::ofstream(installation().driveC() / "Imports" / name, std::ios::binary) << bytes;
    }
    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // File > Import Financial Information..., a program (and a version).
    void chooseImport(int program, int version = 0) {
        menu({"File", "Import Financial Information..."});
        const auto format = waitForWindow("Import Financial Information");
        ASSERT_TRUE(format);
        clickControl(*format, program);
        if (version != 0)
            clickControl(*format, version);
        clickButton(*format, "OK");
    }
    // Types a file's name into the file dialog of that title.
    void chooseFile(const std::string& dialogTitle, const std::string& windowsPath) {
        ASSERT_TRUE(waitForWindow(dialogTitle));
        type(windowsPath);
        key("Return");
        EXPECT_TRUE(waitForWindowGone(dialogTitle));
    }
    // A fresh installation as a build makes it: the finance program's
    // tax-partner library beside the program marks a sample installation,
    // whose first start registers the finance program and the donation
    // program with the samples. The program's import wizard is then opened
    // from the File menu and taken past its welcome page.
    // What a person does before the import is given as `beforeImport`.
    std::optional<XWindowInfo> startFreshAndOpenWizard(int program, const std::string& title,
                                                       const std::function<void()>& beforeImport = {}) {
        std::filesystem::copy_file(moneyPartnerLibrary(),
                                   installation().programFolder() / "MoneyTaxPartner.so",
                                   std::filesystem::copy_options::overwrite_existing);
        start();
        openTheReturnForWork();
        if (beforeImport)
            beforeImport();
        chooseImport(program);
        const auto wizard = waitForWindow(title);
        EXPECT_TRUE(wizard);
        if (!wizard)
            return wizard;
        waitForDrawn(*wizard);
        screenshot("welcome");
        clickControl(*wizard, NextButton);
        return wizard;
    }
    // In the finance program's wizard past its welcome page: the program's
    // current file proposed, both accounts of the sample statements chosen,
    // the preview and Import, the wizard closed.
    void importTheSampleStatements(const XWindowInfo& wizard) {
        EXPECT_TRUE(waitForShown(
            [](const Shown& s) {
                return s.kind == "listitem" && s.text == "Statements2006.ofx" && s.selected();
            },
            wizard))
            << describe(wizard).texts();
        screenshot("pick-a-file");
        clickControl(wizard, NextButton);
        EXPECT_TRUE(waitForShown(
            [](const Shown& s) { return s.kind == "listitem" && s.text == "CHECKING 000123"; }, wizard))
            << describe(wizard).texts();
        screenshot("accounts");
        clickControl(wizard, NextButton);
        ASSERT_TRUE(waitForShown(
            [](const Shown& s) { return s.kind == "window" && s.id == "16" && s.visible(); }, wizard));
        // The preview's rows are drawn by the wizard itself (the screenshot
        // shows them).
        waitForDrawn(wizard);
        screenshot("preview");
        clickControl(wizard, ImportButton);
        ASSERT_TRUE(waitForShown(
            [](const Shown& s) { return s.kind == "window" && s.id == "1" && s.visible(); }, wizard));
        screenshot("done");
        clickControl(wizard, CloseButton);
    }
    // The report of what was imported comes up in front; it is closed.
    void closeImportReport() {
        const auto report = waitForWindow("Report");
        ASSERT_TRUE(report);
        waitForDrawn(*report);
        screenshot("import-report");
        clickControl(*report, ReportClose);
        ASSERT_TRUE(waitForWindowGone("Report"));
    }
    // The refund page of the Federal tab's Finish step, with these lines.
    template <std::size_t N> void expectRefundPageShows(const char* const (&lines)[N]) {
        goToStep(FederalTab, FinishStep);
        ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
        const std::string content = pageContent();
        for (const char* line : lines)
            EXPECT_THAT(content, ::testing::HasSubstr(line)) << content;
        screenshot("refund");
    }
    // File > Import Financial Information..., "Other TXF", the file of the
    // Imports folder; the import report that comes up is closed.
    void importTxf(const std::string& name) {
        chooseImport(OtherTxfButton);
        ASSERT_NO_FATAL_FAILURE(chooseFile("Import Financial Data from", "C:\\Imports\\" + name));
        ASSERT_NO_FATAL_FAILURE(closeImportReport());
    }
    // The Income step's pages, Next after Next, up to the one of that heading.
    void goToIncomePage(const std::string& heading) {
        if (pageHeading() != "Wages and Salaries") {
            ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
        }
        for (int page = 0; page < 8 && pageHeading() != heading; ++page)
            ASSERT_NO_FATAL_FAILURE(pageButton("navbtnright"));
        ASSERT_EQ(pageHeading(), heading);
    }
    // The texts of the page's first text fields, in the page's order (a
    // field that holds an imported entry is not known by its name).
    std::vector<std::string> fieldTexts(std::size_t count) {
        std::vector<std::string> texts;
        const Screen main = describe();
        for (const Shown& s : main.all())
            if (s.kind == "element" && s.klass.starts_with("input:text") && texts.size() < count)
                texts.push_back(s.text);
        return texts;
    }
    // File > Import Financial Information..., Quicken 2006, the file of the
    // Imports folder through the wizard; the import report is closed.
    void importQif(const std::string& name) {
        chooseImport(QuickenButton, Version2006Button);
        const auto wizard = waitForWindow("Quicken 2006 Import");
        ASSERT_TRUE(wizard);
        clickControl(*wizard, NextButton);
        constexpr int BrowseButton = 20;
        ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "window" && s.id == "20"; }, *wizard));
        clickControl(*wizard, BrowseButton);
        ASSERT_NO_FATAL_FAILURE(chooseFile("Import Quicken 2006 data from", "C:\\Imports\\" + name));
        clickControl(*wizard, NextButton);
        ASSERT_TRUE(waitForShown(
            [](const Shown& s) { return s.kind == "window" && s.id == "16" && s.visible(); }, *wizard));
        clickControl(*wizard, ImportButton);
        ASSERT_TRUE(waitForShown(
            [](const Shown& s) { return s.kind == "window" && s.id == "1" && s.visible(); }, *wizard));
        clickControl(*wizard, CloseButton);
        EXPECT_TRUE(waitForWindowGone("Quicken 2006 Import"));
        ASSERT_NO_FATAL_FAILURE(closeImportReport());
    }
    // The W-2s the Wages and Salaries page lists, in order: the page's text
    // from its list to its buttons.
    std::string listedW2s() {
        const std::string content = pageContent();
        const std::size_t list = content.find("click Next.");
        const std::size_t end = content.find("Total wages");
        if (list == std::string::npos || end == std::string::npos || end < list)
            return content;
        std::string names = content.substr(list + 11, end - list - 11);
        while (!names.empty() && names.front() == ' ')
            names.erase(0, 1);
        while (!names.empty() && names.back() == ' ')
            names.pop_back();
        return names;
    }
};

} // namespace journeys
