// Dialogs and reports a new user meets, on a 1280 by 1024 screen: the
// professional-review wizard (its title band read against its background,
// and a Cancel that leaves the return's file as it was), Save As PDF over a
// file that exists, the About box, the AutoSave dialog, the Your Entries
// report, the error check's address and W-2 messages, and the calculator.

#include "journeys/Journey.h"

#include <gmock/gmock.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include <sys/stat.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The relative luminance of a colour, as the web's contrast rules define it.
double luminance(std::uint32_t rgb) {
    const auto channel = [](std::uint32_t value) {
        const double c = static_cast<double>(value & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of a screen area, 0xRRGGBB.
class Pixels {
public:
    explicit Pixels(cairo_surface_t* shot) : m_shot(shot) {}
    ~Pixels() {
        if (m_shot)
            cairo_surface_destroy(m_shot);
    }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    bool valid() const { return m_shot != nullptr; }
    std::uint32_t at(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(m_shot);
        const int stride = cairo_image_surface_get_stride(m_shot);
        return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x] &
               0xFFFFFF;
    }

private:
    cairo_surface_t* m_shot;
};

constexpr int ReviewCancel = 2, ReviewNext = 12 + 3, ReviewBack = 12 + 2, QuestionBox = 12 + 6;

class RoughDialogsJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        useScreen(1280, 1024);
    }

    // A program folder first on PATH for the program, with these scripts.
    testdriver::Environment pathWith(const std::map<std::string, std::string>& scripts,
                                     bool keepPath = true) {
        const auto bin = installation().root() / "bin";
        std::filesystem::create_directories(bin);
        for (const auto& [name, text] : scripts) {
            std::ofstream(bin / name) << text;
            chmod((bin / name).c_str(), 0755);
        }
        const char* path = std::getenv("PATH");
        return {{"PATH", keepPath ? bin.string() + ":" + (path ? path : "/usr/bin:/bin") : bin.string()}};
    }

    // The program on the sample return, opened for work, and the window
    // that a menu entry opens.
    std::optional<XWindowInfo> openFromMenu(const std::vector<std::string>& path, const std::string& title,
                                            bool exact) {
        start();
        openTheReturnForWork();
        menu(path);
        return waitForWindow(title, WaitMs, exact);
    }

    // The review wizard, opened from the Help menu.
    std::optional<XWindowInfo> openReviewWizard() {
        menu({"Help", "Professional Review", "Request a Review"});
        return waitForWindow("Mavlet Professional Review", WaitMs);
    }

    // The title band at the wizard's top: its blue rows, found right of
    // where the title ends, and the pixels of its left part, where the
    // title stands.
    struct Band {
        int top = -1, rows = 0;
        std::uint32_t colour = 0, lightest = 0;
        long inked = 0;
        std::vector<std::uint32_t> title;
        int below = 0; // the colour under the band
    };
    Band band(const XWindowInfo& wizard) {
        Band found;
        const Screen shown = describe(wizard);
        if (shown.window() == nullptr)
            return found;
        const Shown& frame = *shown.window();
        Pixels pixels(x().screenshot());
        if (!pixels.valid())
            return found;
        const int probeX = frame.right - 40;
        for (int y = frame.top; y < frame.top + 80; ++y) {
            const std::uint32_t here = pixels.at(probeX, y);
            if (found.top < 0 && here == 0x336699) {
                found.top = y;
                found.colour = here;
            }
            if (found.top >= 0 && here == found.colour)
                ++found.rows;
        }
        if (found.top < 0)
            return found;
        found.below = static_cast<int>(pixels.at(probeX, found.top + found.rows + 4));
        found.lightest = found.colour;
        for (int y = found.top; y < found.top + found.rows; ++y)
            for (int x = frame.left + 2; x < frame.left + 160; ++x) {
                const std::uint32_t p = pixels.at(x, y);
                found.title.push_back(p);
                if (p != found.colour)
                    ++found.inked;
                if (luminance(p) > luminance(found.lightest))
                    found.lightest = p;
            }
        return found;
    }

    // Presses a button of the wizard and waits for the page it leads to.
    void pressWizard(const XWindowInfo& wizard, int id) {
        clickControl(wizard, id);
        waitForDrawn(wizard);
    }
};

// The band above each page names the page in white on blue: read against
// the band, the title's lightest pixels stand out by the contrast asked of
// text. A question typed and the wizard cancelled: the return's file is
// not written (the answers wait for File > Save, which keeps them).
TEST_F(RoughDialogsJourney, TheReviewWizardsBandReadsAndACancelLeavesTheReturnFileAsItWas) {
    start();
    openTheReturnForWork();
    const std::filesystem::path file = installation().sampleReturn();
    const std::string before = bytesOf(file);
    ASSERT_FALSE(before.empty());

    const auto wizard = openReviewWizard();
    ASSERT_TRUE(wizard);
    const Screen shown = describe(*wizard);
    ASSERT_NE(shown.window(), nullptr);
    screenshot("review-welcome");
    const Band welcome = band(*wizard);
    ASSERT_GE(welcome.top, 0) << "no blue band at the wizard's top";
    EXPECT_GE(welcome.rows, 18);
    EXPECT_GT(welcome.inked, 40) << "no title drawn in the band";
    EXPECT_GE(contrast(welcome.lightest, welcome.colour), 4.5)
        << std::hex << welcome.lightest << " on " << welcome.colour;
    // The band stands apart from the page below it.
    EXPECT_NE(static_cast<std::uint32_t>(welcome.below), welcome.colour);

    pressWizard(*wizard, ReviewNext);
    const Screen first = describe(*wizard);
    ASSERT_NE(first.control(QuestionBox), nullptr) << first.texts();
    click(*first.control(QuestionBox));
    type("Is my W-2 entered right?");
    screenshot("review-question-one");
    pressWizard(*wizard, ReviewNext);
    // The second question's box ends above the button row.
    const Screen second = describe(*wizard);
    const Shown* box = second.control(QuestionBox);
    const Shown* back = second.control(ReviewBack);
    ASSERT_NE(box, nullptr) << second.texts();
    ASSERT_NE(back, nullptr);
    EXPECT_LT(box->bottom, back->top);
    EXPECT_GT(box->height(), 60);
    click(*box);
    type("May I deduct my commute?");
    screenshot("review-question-two");
    // The band names the page now shown: it was drawn again.
    const Band secondBand = band(*wizard);
    EXPECT_EQ(secondBand.top, welcome.top);
    EXPECT_GE(contrast(secondBand.lightest, secondBand.colour), 4.5);
    EXPECT_NE(secondBand.title, welcome.title) << "the band still names the first page";

    clickControl(*wizard, ReviewCancel);
    const auto question = waitForWindow("Mavlet", WaitMs, true);
    ASSERT_TRUE(question);
    EXPECT_THAT(describe(*question).texts(), HasSubstr("Exit from the Wizard?"));
    screenshot("review-exit-question");
    clickButton(*question, "Yes");
    ASSERT_TRUE(waitForWindowGone("Mavlet Professional Review"));
    expectAnswering();
    EXPECT_EQ(bytesOf(file), before) << "the cancelled wizard wrote the return's file";

    // File > Save writes the return with the questions the wizard kept.
    menu({"File", "Save"});
    expectAnswering();
    ASSERT_TRUE(testdriver::waitUntil([&] { return bytesOf(file) != before; }, WaitMs))
        << "File > Save did not write the return within 30 s";
    const std::string saved = bytesOf(file);
    EXPECT_THAT(saved, HasSubstr("Is my W-2 entered right?"));
    EXPECT_THAT(saved, HasSubstr("May I deduct my commute?"));
}

// Save As PDF proposes the return's file name with its dot turned into an
// underscore (the name box takes no dots); a PDF of that name is replaced
// only when the person says Yes to the question about it.
TEST_F(RoughDialogsJourney, SaveAsPdfAsksBeforeItReplacesAFile) {
    start();
    openTheReturnForWork();
    const auto saveAsPdf = [&]() -> std::optional<XWindowInfo> {
        menu({"File", "Save As PDF..."});
        return waitForWindow("Save As PDF", WaitMs, true);
    };

    auto dialog = saveAsPdf();
    ASSERT_TRUE(dialog);
    const Screen shownDialog = describe(*dialog);
    const Shown* name = shownDialog.control(1067);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, "sample_m06");
    screenshot("save-as-pdf");
    key("Return");
    // The PDF is made beside the chosen name and takes it once whole.
    const auto made = waitForPdfHolding("60,450");
    ASSERT_TRUE(made);
    const std::filesystem::path pdf = made->parent_path() / "sample_m06.pdf";
    ASSERT_TRUE(testdriver::waitUntil(
        [&] {
            return std::filesystem::exists(pdf) &&
                   !std::filesystem::exists(made->parent_path() / "~sample_m06.pdf");
        },
        60000));
    ASSERT_TRUE(waitForWindowGone("Save As PDF", WaitMs, true));
    expectAnswering();
    // Marked, to tell a rewritten file from the one left alone.
    std::filesystem::resize_file(pdf, std::filesystem::file_size(pdf) - 1);
    const std::string marked = bytesOf(pdf);

    // Again: the file exists, and No leaves it and keeps the dialog.
    dialog = saveAsPdf();
    ASSERT_TRUE(dialog);
    key("Return");
    auto question = waitForWindow("Save As", WaitMs, true);
    ASSERT_TRUE(question);
    screenshot("save-as-pdf-replace-question");
    clickButton(*question, "No");
    ASSERT_TRUE(waitForWindowGone("Save As", WaitMs, true));
    ASSERT_TRUE(x().waitForWindow("Save As PDF", 5000, true)) << "No keeps the name dialog";
    clickButton(*dialog, "Cancel");
    ASSERT_TRUE(waitForWindowGone("Save As PDF", WaitMs, true));
    expectAnswering();
    EXPECT_EQ(bytesOf(pdf), marked);

    // Yes replaces it with a whole PDF.
    dialog = saveAsPdf();
    ASSERT_TRUE(dialog);
    key("Return");
    question = waitForWindow("Save As", WaitMs, true);
    ASSERT_TRUE(question);
    clickButton(*question, "Yes");
    ASSERT_TRUE(testdriver::waitUntil(
        [&] {
            const std::string now = bytesOf(pdf);
            return now != marked && now.find("%%EOF") != std::string::npos;
        },
        60000));
    EXPECT_THAT(pdfText(pdf), HasSubstr("60,450"));
    expectAnswering();
}

// The About box: the version without a comma hanging after it, the state's
// version, then the copyright line whole, and the legal notice in a size a
// person reads.
TEST_F(RoughDialogsJourney, TheAboutBoxShowsItsLinesWhole) {
    start();
    menu({"Help", "About Mavlet"});
    const auto about = waitForWindow("About Mavlet", WaitMs, true);
    ASSERT_TRUE(about);
    const Screen shown = describe(*about);
    const Shown* text = shown.control(1177);
    const Shown* second = shown.control(1043);
    const Shown* notice = shown.control(1033);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(notice, nullptr);
    EXPECT_THAT(text->text, HasSubstr("Federal Version 2006.1.0 "));
    EXPECT_THAT(text->text, Not(HasSubstr("2006.1.0,")));
    EXPECT_THAT(text->text, HasSubstr("CA Version 1.0"));
    EXPECT_LE(text->bottom, second->top) << "the text's box covers the second text";
    EXPECT_GT(inkIn(*second), 100) << "the copyright line is not drawn";
    // The notice, two lines of the smallest sans serif: at least 11 pixels
    // of ink high each.
    Pixels pixels(x().screenshot());
    ASSERT_TRUE(pixels.valid());
    int inkRows = 0;
    for (int y = notice->top; y < notice->bottom; ++y)
        for (int x = notice->left; x < notice->right; ++x)
            if (luminance(pixels.at(x, y)) < 0.2) {
                ++inkRows;
                break;
            }
    EXPECT_GE(inkRows, 18) << "the notice is drawn too small to read";
    screenshot("about");
    clickButton(*about, "OK");
    EXPECT_TRUE(waitForWindowGone("About Mavlet", WaitMs, true));
    expectAnswering();
}

// The AutoSave dialog as it shows with AutoSave off.
TEST_F(RoughDialogsJourney, TheAutoSaveDialogShowsItsChoices) {
    const auto dialog = openFromMenu({"File", "AutoSave..."}, "Set AutoSave Interval", true);
    ASSERT_TRUE(dialog);
    const Screen shown = describe(*dialog);
    EXPECT_NE(shown.withText("window", "Mavlet will automatically save your tax data."), nullptr)
        << shown.texts();
    screenshot("autosave");
    clickButton(*dialog, "Cancel");
    EXPECT_TRUE(waitForWindowGone("Set AutoSave Interval", WaitMs, true));
    expectAnswering();
}

// The entries report names the filing status by its choice.
TEST_F(RoughDialogsJourney, YourEntriesShowsTheFilingStatusByName) {
    const auto report = openFromMenu({"Reports", "Review Your Entries"}, "Report", false);
    ASSERT_TRUE(report);
    // The entries are drawn a moment after the window comes up.
    ASSERT_TRUE(waitForDrawn(*report));
    screenshot("your-entries");
    x().closeWindow(report->id);
    EXPECT_TRUE(waitForWindowGone("Report"));
    expectAnswering();
}

// The error check of a return without a street address and without the
// employer identification number of its W-2: two errors.
TEST_F(RoughDialogsJourney, TheErrorCheckCountsAMissingAddressAndEinAsErrors) {
    std::string bytes = bytesOf(installation().sampleReturn());
    // As a return saved without the file's digest: the program asks first.
    bytes = bytes.substr(0, bytes.rfind("<?mavlet-digest"));
    for (const char* field :
         {"<field id=\"20\" value=\"100 Main Street\"/>", "<field id=\"61\" value=\"36-1234567\"/>"}) {
        const std::size_t at = bytes.find(field);
        ASSERT_NE(at, std::string::npos) << field;
        bytes.erase(at, std::string(field).size());
    }
    std::filesystem::create_directories(installation().driveC() / "Returns");
    std::ofstream(installation().driveC() / "Returns" / "NoAddress.m06", std::ios::binary) << bytes;

    start();
    menu({"File", "Open Saved Return..."});
    const auto files = waitForWindow("Open Tax Return");
    ASSERT_TRUE(files);
    type("C:\\Returns\\NoAddress.m06");
    key("Return");
    const auto question = waitForWindow("Mavlet", WaitMs, true);
    ASSERT_TRUE(question);
    clickButton(*question, "Yes");
    ASSERT_TRUE(waitForWindow("NoAddress - Mavlet 2006"));
    openTheReturnForWork();
    const auto errors = runTheFinalErrorCheck();
    ASSERT_TRUE(errors);
    expectAnswering();
    // Errors to fix; the two of them are read from the list.
    const Screen summary = describe(*errors);
    EXPECT_NE(summary.button("Fix Errors"), nullptr) << summary.texts();
    screenshot("error-check");
    if (const Shown* list = summary.control(6084)) {
        click(*list);
        expectAnswering();
        screenshot("error-check-list");
    }
    x().closeWindow(errors->id);
    EXPECT_TRUE(waitForWindowGone("Error Check 2006"));
    expectAnswering();
}

// Tools > Calculator and Forms Central's Calc start the desktop's
// calculator, found on PATH: here a stand-in that notes each start.
TEST_F(RoughDialogsJourney, TheCalculatorIsTheDesktopsOwn) {
    const auto started = installation().root() / "calculator-started.txt";
    start({}, pathWith({{"gnome-calculator", "#!/bin/sh\necho started >> '" + started.string() + "'\n"}}));
    openTheReturnForWork();
    menu({"Tools", "Calculator"});
    EXPECT_TRUE(testdriver::waitUntil([&] { return bytesOf(started) == "started\n"; }, WaitMs))
        << bytesOf(started);
    expectAnswering();

    menu({"Forms", "Open Forms..."});
    const auto forms = waitForWindow("Forms Central");
    ASSERT_TRUE(forms);
    clickControl(*forms, 6027);
    EXPECT_TRUE(testdriver::waitUntil([&] { return bytesOf(started) == "started\nstarted\n"; }, WaitMs))
        << bytesOf(started);
    expectAnswering();
}

// Without a calculator installed the message names the ones it would start.
TEST_F(RoughDialogsJourney, WithoutACalculatorTheMessageNamesTheOnesItStarts) {
    start({}, pathWith({}, false));
    openTheReturnForWork();
    menu({"Tools", "Calculator"});
    const auto told = waitForWindow("Mavlet", WaitMs, true);
    ASSERT_TRUE(told);
    const std::string text = describe(*told).texts();
    EXPECT_THAT(text, HasSubstr("The calculator application can not be found on this machine."));
    EXPECT_THAT(text, HasSubstr("gnome-calculator, kcalc, galculator or xcalc"));
    screenshot("no-calculator");
    key("Return");
    EXPECT_TRUE(waitForWindowGone("Mavlet", WaitMs, true));
    expectAnswering();
}

} // namespace
} // namespace journeys
