// Tab and Shift+Tab in Forms Central take the field editor from line to
// line, and the editor shows on each line it comes to: right after a form
// is opened, after a copy is added, and after a copy is deleted. Only
// Forms Central is looked at between the keys, as a person looks only at
// the window typed in.

#include "journeys/Journey.h"

#include <fstream>
#include <sstream>

namespace journeys {
namespace {

constexpr int OpenButton = 6033, CloseFormButton = 6034, DeleteButton = 6028, NewCopyButton = 6041,
              CopyList = 6044, FieldEditor = 6052, FederalTab = 5502;

class FormsCentralTabJourney : public Journey {
protected:
    std::optional<XWindowInfo> openFormsCentral() {
        openTheReturnForWork();
        menu({"Forms", "Open Forms..."});
        return waitForWindow("Forms Central");
    }

    void openForm(const XWindowInfo& central, const std::string& title) {
        const Screen list = describe(central);
        const Shown* entry =
            list.find([&](const Shown& s) { return s.kind == "listitem" && s.text.starts_with(title); });
        ASSERT_NE(entry, nullptr) << list.texts();
        click(*entry);
        clickControl(central, OpenButton);
        ASSERT_TRUE(waitForShown(
            [](const Shown& s) { return s.kind == "window" && s.id == std::to_string(CloseFormButton); },
            central))
            << "the form did not open";
    }

    static bool isEditor(const Shown& s) { return s.kind == "window" && s.id == std::to_string(FieldEditor); }

    // The field editor as Forms Central shows it, once it shows.
    std::optional<Shown> editorShown(const XWindowInfo& central) {
        return waitForShown([](const Shown& s) { return isEditor(s) && s.visible(); }, central);
    }

    // Presses a key that takes the editor to another line, then looks only
    // at Forms Central: the editor shows, on another line than before, and
    // its place on the screen is not left blank.
    void expectEditorMovesOn(const XWindowInfo& central, const std::string& keyName,
                             const std::string& step) {
        const auto before = editorShown(central);
        ASSERT_TRUE(before) << "no field editor before " << keyName << ": " << describe(central).texts();
        key(keyName);
        waitForDrawn(central);
        const auto after = waitForShown(
            [&](const Shown& s) { return isEditor(s) && (s.left != before->left || s.top != before->top); },
            central, 20000);
        ASSERT_TRUE(after) << keyName << " did not take the editor on (" << step << ")";
        const Screen now = describe(central);
        const Shown* editor = now.find(isEditor);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->visible() && editor->focused())
            << "after " << keyName << " (" << step << ") the field editor is hidden: flags " << editor->flags;
        // The editor is drawn: its box with its edge (a check box's is its
        // edge alone) is not left blank.
        Shown withEdge = *editor;
        withEdge.left -= 2, withEdge.top -= 2, withEdge.right += 2, withEdge.bottom += 2;
        EXPECT_TRUE(testdriver::waitUntil([&] { return inkIn(withEdge) > 0 || hung(); }, WaitMs) && !hung())
            << "the field editor is not drawn after " << keyName << " (" << step << ") "
            << screenshot(step).string();
    }

    // Picks an entry of the form's copy list: the list opened, the entry
    // clicked.
    void pickCopy(const XWindowInfo& central, const std::string& entry) {
        ASSERT_NO_FATAL_FAILURE(chooseFromDropDown(central, CopyList, entry));
        ASSERT_TRUE(waitForShown(
            [&](const Shown& s) { return s.id == std::to_string(CopyList) && s.text == entry; }, central));
    }

    void tabThroughFields(const XWindowInfo& central, const std::string& step) {
        for (int field = 0; field < 3; ++field)
            ASSERT_NO_FATAL_FAILURE(
                expectEditorMovesOn(central, "Tab", step + " tab " + std::to_string(field)));
        ASSERT_NO_FATAL_FAILURE(expectEditorMovesOn(central, "shift+Tab", step + " shift+tab"));
    }
};

TEST_F(FormsCentralTabJourney, TheEditorShowsOnEachLineTabReachesAfterOpenNewCopyAndDelete) {
    start();
    const auto central = openFormsCentral();
    ASSERT_TRUE(central);
    ASSERT_NO_FATAL_FAILURE(openForm(*central, "W-2"));
    ASSERT_NO_FATAL_FAILURE(tabThroughFields(*central, "opened"));
    screenshot("opened");

    clickControl(*central, NewCopyButton);
    const auto question = waitForWindow("Create New Copy");
    ASSERT_TRUE(question);
    clickButton(*question, "Yes");
    ASSERT_TRUE(waitForWindowGone("Create New Copy"));
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.id == "6044" && s.text == "Copy 2"; }, *central));
    ASSERT_NO_FATAL_FAILURE(tabThroughFields(*central, "new copy"));
    screenshot("new-copy");

    clickControl(*central, DeleteButton);
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.id == "6044" && s.text == "Copy 1"; }, *central));
    ASSERT_NO_FATAL_FAILURE(tabThroughFields(*central, "deleted"));
    screenshot("deleted");

    // The first of two copies deleted: the other is shown in its place.
    clickControl(*central, NewCopyButton);
    const auto again = waitForWindow("Create New Copy");
    ASSERT_TRUE(again);
    clickButton(*again, "Yes");
    ASSERT_TRUE(waitForWindowGone("Create New Copy"));
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.id == "6044" && s.text == "Copy 2"; }, *central));
    ASSERT_NO_FATAL_FAILURE(pickCopy(*central, "Copy 1"));
    clickControl(*central, DeleteButton);
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.id == "6044" && s.text == "Copy 1"; }, *central));
    ASSERT_NO_FATAL_FAILURE(tabThroughFields(*central, "first deleted"));
    screenshot("first-deleted");

    expectAnswering();
}

class FormsCentralTabCoupleJourney : public FormsCentralTabJourney {
protected:
    // A married couple's return with a Schedule SE for each spouse (the
    // sample return, married filing jointly, with Mary as spouse).
    static std::filesystem::path writeCouplesReturn(const testdriver::ProgramInstallation& installation) {
        std::ifstream in(installation.sampleReturn(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string text = bytes.str();
        text = text.substr(0, text.rfind("<?mavlet-digest"));
        const auto replace = [&](const std::string& from, const std::string& to) {
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                text.replace(at, from.size(), to);
        };
        replace("<field id=\"30\" value=\"1\"/>", "<field id=\"30\" value=\"2\"/>\n"
                                                  "      <field id=\"2\" value=\"Mary\"/>\n"
                                                  "      <field id=\"4\" value=\"Sample\"/>\n"
                                                  "      <field id=\"8\" value=\"321-54-9876\"/>");
        replace("  </return>",
                "    <form id=\"4\" copy=\"1\">\n      <field id=\"10\" value=\"12000\"/>\n    </form>\n"
                "    <form id=\"4\" copy=\"2\">\n      <field id=\"10\" value=\"8000\"/>\n    </form>\n"
                "  </return>");
        const std::filesystem::path file = installation.driveC() / "Returns" / "Couple.m06";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << withCheckValue(text);
        return file;
    }
};

TEST_F(FormsCentralTabCoupleJourney, TheEditorShowsAfterTheSelfCopyOfScheduleSEIsDeleted) {
    startOnAnEditedReturn(writeCouplesReturn(installation()));
    const auto central = openFormsCentral();
    ASSERT_TRUE(central);
    ASSERT_NO_FATAL_FAILURE(openForm(*central, "Schedule SE"));
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.id == "6044" && s.text == "Self"; }, *central))
        << describe(*central).texts();
    ASSERT_NO_FATAL_FAILURE(tabThroughFields(*central, "self"));
    screenshot("self");

    clickControl(*central, DeleteButton);
    waitForShown([](const Shown& s) { return s.id == "6044" && s.text != "Self"; }, *central, WaitMs);
    ASSERT_NO_FATAL_FAILURE(tabThroughFields(*central, "self deleted"));
    screenshot("self-deleted");
    expectAnswering();
}

// Forms Central reached from Help > Search, on a line in the middle of the
// form: Tab goes on from there, and after the copy shown is deleted.
TEST_F(FormsCentralTabCoupleJourney, TheEditorShowsFromALineTheSearchWentTo) {
    startOnAnEditedReturn(writeCouplesReturn(installation()));
    openTheReturnForWork();
    const auto central = searchAndGoThere("self-emp", "Self-employment tax", "Schedule SE, Line 5");
    ASSERT_TRUE(central);
    ASSERT_NO_FATAL_FAILURE(tabThroughFields(*central, "line 5"));
    screenshot("line-5");

    clickControl(*central, DeleteButton);
    waitForShown([](const Shown& s) { return s.id == "6044" && s.text != "Self"; }, *central, WaitMs);
    ASSERT_NO_FATAL_FAILURE(tabThroughFields(*central, "line 5 deleted"));
    screenshot("line-5-deleted");
    expectAnswering();
}

// The main window showing a form with its own field editor, Forms Central
// opened beside it: Tab in Forms Central moves Forms Central's editor.
TEST_F(FormsCentralTabJourney, TheEditorShowsWhileTheMainWindowShowsAFormToo) {
    start();
    openTheReturnForWork();
    clickControl(mainWindow(), FederalTab);
    ASSERT_NO_FATAL_FAILURE(showTheWholeForm());
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(CloseFormButton) && s.visible();
    })) << "form mode did not come";
    menu({"Forms", "Open Forms..."});
    const auto central = waitForWindow("Forms Central");
    ASSERT_TRUE(central);
    ASSERT_NO_FATAL_FAILURE(openForm(*central, "W-2"));
    ASSERT_NO_FATAL_FAILURE(tabThroughFields(*central, "beside a form"));
    clickControl(*central, NewCopyButton);
    const auto question = waitForWindow("Create New Copy");
    ASSERT_TRUE(question);
    clickButton(*question, "Yes");
    ASSERT_TRUE(waitForWindowGone("Create New Copy"));
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.id == "6044" && s.text == "Copy 2"; }, *central));
    clickControl(*central, DeleteButton);
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.id == "6044" && s.text == "Copy 1"; }, *central));
    ASSERT_NO_FATAL_FAILURE(tabThroughFields(*central, "beside a form, deleted"));
    screenshot("beside-a-form");
    expectAnswering();
}

} // namespace
} // namespace journeys
