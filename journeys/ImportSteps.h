#pragma once

// The steps of an import that the import journeys share: the files of the
// Imports folder on drive C:, the File menu's import format dialog, the
// file dialog, the import report, and the refund page's figures.

#include "journeys/Journey.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>

namespace journeys {

class ImportSteps : public Journey {
protected:
    static constexpr int ReportClose = 6024, FederalTab = 5502, IncomeStep = 5545, FinishStep = 5551;

    std::filesystem::path imports() { return installation().driveC() / "Imports"; }
    void writeImport(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(imports());
        std::ofstream(imports() / name, std::ios::binary) << bytes;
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
    // The report of what was imported comes up in front; it is closed.
    void closeImportReport(const std::string& step) {
        const auto report = waitForWindow("Report");
        ASSERT_TRUE(report);
        waitForDrawn(*report);
        screenshot(step + "-report");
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
};

} // namespace journeys
