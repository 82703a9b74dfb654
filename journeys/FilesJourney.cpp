// Files and other programs as a person meets them around a return: a PDF
// named after a pipe, a link to one or a return file (whatever its name) is
// refused at once with a message, from Save As PDF and from the printer's
// file question alike, and the window goes on answering; returns handed
// over by copies started beside the running one all open, one after the
// other, and one that comes while the running copy asks whether to save
// waits for the answer; the calculator, once closed, leaves nothing behind.

#include "journeys/Journey.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/testdriver/ChildProcess.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

constexpr char NotAFile[] =
    "is not a file but a pipe or a device, which a print cannot be written to: choose "
    "another name for the PDF file.";

class FilesSession : public Journey {
protected:
    fs::path returns() { return installation().driveC() / "Returns"; }

    // A return file in C:\Returns, a copy of the sample.
    void placeReturn(const std::string& name) {
        fs::create_directories(returns());
        fs::copy_file(installation().sampleReturn(), returns() / name, fs::copy_options::overwrite_existing);
    }

    // File > Save As PDF..., the path typed over the name it offers, Enter.
    void saveAsPdfTo(const std::string& path) {
        menu({"File", "Save As PDF..."});
        const auto dialog = waitForWindow("Save As PDF", WaitMs, true);
        ASSERT_TRUE(dialog);
        const Screen shown = describe(*dialog);
        const Shown* name = shown.control(1067);
        ASSERT_NE(name, nullptr) << shown.texts();
        click(*name);
        key("End");
        key("shift+Home");
        key("Delete");
        type(path);
        key("Return");
    }

    // The question whether to replace a file that exists, answered Yes.
    void replaceIt() {
        ASSERT_TRUE(waitForMessage("already exists")) << "replacing the file was not asked";
        key("Return");
        ASSERT_TRUE(waitForMessageGone("already exists"));
    }

    // The refusal comes at once and says what the file is; Enter answers it
    // and the window goes on answering.
    void expectRefused(const std::string& text, const std::string& step) {
        const auto told = waitForMessage(text.substr(text.find(' ') + 1));
        ASSERT_TRUE(told) << "no refusal: " << text;
        EXPECT_EQ(*told, text);
        screenshot(step);
        key("Return");
        ASSERT_TRUE(waitForMessageGone(text.substr(text.find(' ') + 1)));
        expectAnswering();
    }

    // Another copy of the program started with a return, as a person
    // opens one more: it hands the return over and ends at once.
    void openInAnotherCopy(const std::string& name) {
        testdriver::ChildProcess copy({installation().program().string(), "-file:C:\\Returns\\" + name},
                                      installation().environment(x().displayName()));
        ASSERT_TRUE(copy.started());
        const testdriver::ProcessResult ended = copy.wait(WaitMs);
        EXPECT_EQ(ended.exitCode, 0) << ended.err;
    }

    // The windows that ask whether to save the return open now.
    int saveQuestionsShown() {
        int questions = 0;
        for (const XWindowInfo& window : x().windows())
            if (window.viewable && window.id != mainWindow().id &&
                describe(window).withText("window", "Do you want to save existing return?"))
                ++questions;
        return questions;
    }

    // The entries of the recent returns at the foot of the File menu, as shown.
    std::vector<std::string> recentReturns() {
        menu({"File"});
        std::vector<std::string> recent;
        const auto menus = waitForMenus(1);
        const Screen file = menus.empty() ? Screen() : describe(menus.back());
        for (const Shown& entry : file.all())
            if (entry.kind == "menuitem" && entry.text.find(".m06") != std::string::npos)
                recent.push_back(entry.text);
        key("Escape");
        key("Escape");
        waitForMenus(0);
        return recent;
    }
};

// Save As PDF and the printer's question for its file, each given a pipe, a
// link to one and a return file kept under another name: each is refused
// with a message at once and asked for no more; the PDF then goes where the
// person names a file, and the returns stay as they were. Reopened, the
// return kept under another name opens and prints.
TEST_F(FilesSession, APdfIsNeverWrittenIntoAPipeOrOverAReturnWhateverItsName) {
    placeReturn("Mine.m06");
    const std::string sample = bytesOf(returns() / "Mine.m06");
    // The same return as a person may keep it: another name, and a long
    // comment before its root.
    const std::string declaration = sample.substr(0, sample.find('\n') + 1);
    const std::string content = sample.substr(0, sample.rfind("<?mavlet-digest"));
    std::ofstream(returns() / "Mine.bak", std::ios::binary) << withCheckValue(
        declaration + "<!-- " + std::string(700, '*') + " -->\n" + content.substr(declaration.size()));
    const std::string kept = bytesOf(returns() / "Mine.bak");
    ASSERT_EQ(::mkfifo((returns() / "Pipe.pdf").c_str(), 0600), 0);
    fs::create_symlink(returns() / "Pipe.pdf", returns() / "Link.pdf");

    start({"-file:C:\\Returns\\Mine.m06"});
    ASSERT_TRUE(waitForWindow("Mine - Mavlet 2006"));
    openTheReturnForWork();

    for (const char* name : {"Pipe.pdf", "Link.pdf"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("C:\\Returns\\") + name;
        ASSERT_NO_FATAL_FAILURE(saveAsPdfTo(path));
        ASSERT_NO_FATAL_FAILURE(replaceIt());
        ASSERT_NO_FATAL_FAILURE(expectRefused(path + " " + NotAFile, std::string("save-as-pdf-") + name));
        EXPECT_FALSE(x().waitForWindow("Save As PDF", 0, true)) << "the name was asked again";
    }
    ASSERT_NO_FATAL_FAILURE(saveAsPdfTo("C:\\Returns\\Mine as saved.pdf"));
    ASSERT_TRUE(waitForFile(returns() / "Mine as saved.pdf", WaitMs));
    keep(returns() / "Mine as saved.pdf", "saved-as.pdf");
    EXPECT_THAT(pdfText(returns() / "Mine as saved.pdf"), HasSubstr("60,450"));
    expectAnswering();

    // The printer asks for its file: the refusals, then a name it takes.
    menu({"File", "Print..."});
    const auto dialog = waitForWindow("Print", WaitMs, true);
    ASSERT_TRUE(dialog);
    clickButton(*dialog, "Print");
    struct Refused {
        const char* path;
        std::string told;
    } const refusals[] = {
        {"C:\\Returns\\Mine.bak",
         "C:\\Returns\\Mine.bak is a tax return file. A print never replaces a return: "
         "choose another name for the PDF file."},
        {"C:\\Returns\\Link.pdf", std::string("C:\\Returns\\Link.pdf ") + NotAFile},
    };
    for (const Refused& refused : refusals) {
        SCOPED_TRACE(refused.path);
        ASSERT_TRUE(waitForWindow("Print to File"));
        type(refused.path);
        key("Return");
        ASSERT_NO_FATAL_FAILURE(replaceIt());
        ASSERT_NO_FATAL_FAILURE(expectRefused(refused.told, std::string("print-to-file-refused-") +
                                                                (&refused == refusals ? "return" : "link")));
    }
    ASSERT_TRUE(waitForWindow("Print to File"));
    type("C:\\Returns\\Mine printed.pdf");
    key("Return");
    ASSERT_TRUE(waitForFile(returns() / "Mine printed.pdf", WaitMs));
    keep(returns() / "Mine printed.pdf", "printed.pdf");
    EXPECT_THAT(pdfText(returns() / "Mine printed.pdf"), HasSubstr("123-45-6789"));
    expectAnswering();

    EXPECT_EQ(bytesOf(returns() / "Mine.m06"), sample);
    EXPECT_EQ(bytesOf(returns() / "Mine.bak"), kept);
    EXPECT_TRUE(fs::is_fifo(returns() / "Pipe.pdf"));
    menu({"File", "Save"});
    expectAnswering();
    menu({"File", "Exit"});
    EXPECT_EQ(program().wait(WaitMs).exitCode, 0);

    // The return kept under another name is a return: it opens and prints.
    start({"-file:C:\\Returns\\Mine.bak"});
    openTheReturnForWork();
    const auto reprinted = printTheReturn("60,450");
    ASSERT_TRUE(reprinted) << "the kept return was not printed";
    keep(*reprinted, "kept-return.pdf");
    EXPECT_EQ(bytesOf(returns() / "Mine.bak"), kept);
    expectAnswering();
}

// Returns opened one after another from outside while the program runs:
// each copy started for one hands it over and ends. The first comes while
// the return open has a change, so the program asks whether to save it; the
// next comes while that question is up and waits for the answer instead of
// asking a second time over the first. Both then open in turn, and the
// recent returns list them newest first. The calculator the person opens
// and closes after it leaves nothing behind.
TEST_F(FilesSession, ReturnsHandedOverOpenInTurnAndOneWaitsWhileAQuestionIsUp) {
    for (const char* name : {"Mine.m06", "Kim.m06", "Lee.m06"})
        placeReturn(name);
    const std::string mine = bytesOf(returns() / "Mine.m06");
    start({"-file:C:\\Returns\\Mine.m06"});
    ASSERT_TRUE(waitForWindow("Mine - Mavlet 2006"));
    openTheReturnForWork();
    // A change: unemployment compensation of 100 on line 19 makes the total
    // income on line 22 60,550 (wages 60,450 + 100).
    for (int page = 0; page < 40 && pageHeading() != "Other Income"; ++page)
        ASSERT_NO_FATAL_FAILURE(pageButton("navbtnright"));
    ASSERT_EQ(pageHeading(), "Other Income");
    ASSERT_NO_FATAL_FAILURE(enter("1.2190", "100"));

    ASSERT_NO_FATAL_FAILURE(openInAnotherCopy("Kim.m06"));
    const auto question = waitForWindow("Mavlet", WaitMs, true);
    ASSERT_TRUE(question);
    ASSERT_TRUE(describe(*question).withText("window", "Do you want to save existing return?"))
        << describe(*question).texts();
    ASSERT_NO_FATAL_FAILURE(openInAnotherCopy("Lee.m06"));
    expectAnswering();
    screenshot("one-question");
    // Lee's return waits for the answer: no second question comes over the
    // first while a person reads it.
    EXPECT_FALSE(testdriver::waitUntil([&] { return saveQuestionsShown() > 1; }, 3000))
        << "a second question stands over the first";
    EXPECT_EQ(saveQuestionsShown(), 1);

    clickButton(*question, "No");
    ASSERT_TRUE(waitForWindow("Lee - Mavlet 2006", WaitMs, true));
    // The window shows the return opened from its first page, as after
    // File > Open, not the page of the return before with its change.
    ASSERT_NO_FATAL_FAILURE(expectPageShows({"Your return: Lee.m06"}));
    EXPECT_EQ(saveQuestionsShown(), 0) << "Kim's return, unchanged, was asked about";
    const std::vector<std::string> recent = recentReturns();
    ASSERT_GE(recent.size(), 3u);
    EXPECT_THAT(recent[0], HasSubstr("Lee.m06"));
    EXPECT_THAT(recent[1], HasSubstr("Kim.m06"));
    EXPECT_THAT(recent[2], HasSubstr("Mine.m06"));
    screenshot("handed-over");
    EXPECT_EQ(bytesOf(returns() / "Mine.m06"), mine) << "No saved the change";

    openTheReturnForWork();
    const auto printed = printTheReturn("60,450");
    ASSERT_TRUE(printed) << "the return handed over was not printed";
    keep(*printed, "handed-over.pdf");

    // The calculator: up beside the program, closed, reaped.
    const std::string children =
        "/proc/" + std::to_string(program().pid()) + "/task/" + std::to_string(program().pid()) + "/children";
    const auto childIds = [&] {
        std::ifstream in(children);
        std::vector<std::string> ids;
        for (std::string id; in >> id;)
            ids.push_back(id);
        return ids;
    };
    const std::vector<std::string> before = childIds();
    menu({"Tools", "Calculator"});
    std::string calculator;
    ASSERT_TRUE(testdriver::waitUntil(
        [&] {
            for (const std::string& id : childIds())
                if (std::find(before.begin(), before.end(), id) == before.end())
                    calculator = id;
            return !calculator.empty();
        },
        WaitMs))
        << "no calculator was started";
    const auto shown = x().waitForWindow("Calculator", WaitMs);
    ASSERT_TRUE(shown) << "the calculator did not show";
    screenshot("calculator");
    x().closeWindow(shown->id);
    EXPECT_TRUE(testdriver::waitUntil([&] { return !fs::exists("/proc/" + calculator); }, WaitMs))
        << "the closed calculator is left as a defunct process";
    expectAnswering();
}

} // namespace
} // namespace journeys
