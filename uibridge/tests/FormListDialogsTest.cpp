// The Recent Forms List follows the form pane's recent forms at each
// refresh: a form opened again moves to the top, a new one comes first, a
// full list loses its oldest entry, a cleared one empties, whatever the
// names have in common.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testdriver/Controls.h"
#include "platform/testdriver/SessionTest.h"
#include "uibridge/dialogs/FormListDialogs.h"

namespace {

using namespace UIBridgeMgmt;

// The recent forms as the test sets them, newest first.
class RecentForms : public FormListSource {
public:
    explicit RecentForms(std::vector<std::string>& lines) : m_lines(lines) {}
    std::vector<std::string> lines() override { return m_lines; }
    bool open(int) override { return true; }

private:
    std::vector<std::string>& m_lines;
};

class FormListDialogsTest : public testdriver::SessionTest {
protected:
    void SetUp() override {
        m_dialog = new FormListDialog(IDD_RECENT_FORMS, std::make_unique<RecentForms>(m_recent),
                                      [this] { m_dialog = nullptr; });
        ASSERT_TRUE(m_dialog->createBeside(nullptr));
    }
    void TearDown() override {
        if (m_dialog != nullptr)
            m_dialog->DestroyWindow();
        EXPECT_EQ(m_dialog, nullptr) << "the dialog deletes itself with its window";
    }
    testdriver::ListBoxState shown() const {
        return testdriver::listBoxState(::GetDlgItem(m_dialog->m_hWnd, IDC_FORM_LIST));
    }

    std::vector<std::string> m_recent;
    FormListDialog* m_dialog = nullptr;
};

TEST_F(FormListDialogsTest, EachRefreshShowsTheRecentFormsNewestFirst) {
    struct Step {
        const char* what;
        std::vector<std::string> recent;
    };
    const Step steps[] = {
        {"a form opened", {"1040-ES"}},
        {"another, its name the start of the first's", {"1040", "1040-ES"}},
        {"the first opened again", {"1040-ES", "1040"}},
        {"the second again: not taken for the first by its name's start", {"1040", "1040-ES"}},
        {"a third", {"W-2, Copy 1", "1040", "1040-ES"}},
        {"a fourth in a full list: the oldest goes", {"Schedule B", "W-2, Copy 1", "1040"}},
        {"the list cleared", {}},
    };
    for (const Step& step : steps) {
        m_recent = step.recent;
        m_dialog->refreshList();
        const testdriver::ListBoxState list = shown();
        EXPECT_EQ(list.items, step.recent) << step.what;
        EXPECT_EQ(list.selection, step.recent.empty() ? -1 : 0) << step.what;
    }
}

} // namespace
