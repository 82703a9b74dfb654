// The help pages that help links name: a topic screen shown as it is, a page
// the program draws from a display list, or nothing for a link the
// installation lacks; and the help keys of the dialogs' numeric help ids.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTierTest.h"
#include "datatier/base/MavletException.h"
#include "datatier/help/HelpLocator.h"
#include "datatier/model/DisplayList.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace {

using datatiertest::InstalledTest;

class HelpPagesTest : public InstalledTest {
protected:
    static std::string helpPages() { return std::string(kInstallation) + "\\helppages\\"; }

    HelpMgmt::HelpLocatorPtr locate(const std::string& link) {
        return DataMgmt::TaxDataMgrHandle::getInstance().getHelpLocatorFactory().getHelpLocator(
            DataMgmt::TaxReturnHandle(), link);
    }

    // The items of a display list: the opcode, and the text of text lines and
    // links ("L:Title", "h:mv:...", "]").
    static std::vector<std::string> itemsOf(const DataMgmt::DisplayListPtr& list) {
        std::vector<std::string> items;
        for (int i = 0; i < list->getItemCount(); ++i) {
            const DataMgmt::DisplayItemPtr item = list->getItem(i);
            const char opcode = static_cast<char>(item->getOpcode());
            if (opcode == 'L')
                items.push_back("L" + std::to_string(item->data()[4]) + ":" + item->getText(5));
            else if (opcode == 'h')
                items.push_back("h:" + item->getText(6));
            else
                items.push_back(std::string(1, opcode));
        }
        return items;
    }
};

TEST_F(HelpPagesTest, ALinkFindsItsTopicScreenItsDrawnPageOrNothing) {
    writeFile(helpPages() + "pages.txt", "# names\nShared,Html|answer.htm\nShared,Drawn|answer.vhl\n"
                                         "Shared,Gone|missing.htm\n");
    writeFile(helpPages() + "answer.htm", "<html><body><h1>An answer</h1></body></html>");
    const std::string longParagraph(300, 'x');
    writeFile(helpPages() + "answer.vhl", "# a drawn page\nThe question?\nThe answer.\n" + longParagraph +
                                              " end\nlink|http://www.irs.gov/|The IRS\n");

    const HelpMgmt::HelpLocatorPtr html = locate("mv:TOPICHELP=Shared,Html");
    ASSERT_FALSE(html->hasDisplayList());
    EXPECT_EQ(html->getTopicScreen().getScreenContent(), "<html><body><h1>An answer</h1></body></html>");
    ASSERT_FALSE(html->getPageFile().isNull());
    EXPECT_EQ(html->getPageFile()->getDisplayName(-1), helpPages() + "answer.htm");

    const HelpMgmt::HelpLocatorPtr drawn = locate("mv:TOPICHELP=Shared,Drawn");
    ASSERT_TRUE(drawn->hasDisplayList());
    ASSERT_FALSE(drawn->getDisplayList().isNull());
    EXPECT_TRUE(drawn->getPageFile().isNull());
    // Each line a paragraph (closed by "]"), the first in the heading font
    // (13); a long one goes on in a second text item cut at a letter, since
    // it has no blank to cut at.
    EXPECT_EQ(itemsOf(drawn->getDisplayList()),
              (std::vector<std::string>{"L13:The question?", "]", "L1:The answer.", "]",
                                        "L1:" + std::string(240, 'x'), "L1:" + std::string(60, 'x') + " end",
                                        "]", "h:http://www.irs.gov/", "L1:The IRS", "]"}));
    EXPECT_THROW(drawn->getTopicScreen(), Exceptions::MavletException);

    for (const char* nowhere : {"mv:TOPICHELP=Shared,Gone", "mv:TOPICHELP=Shared,Unknown", "mv:TOPICHELP"}) {
        const HelpMgmt::HelpLocatorPtr none = locate(nowhere);
        EXPECT_TRUE(none->hasDisplayList()) << nowhere;
        EXPECT_TRUE(none->getDisplayList().isNull()) << nowhere << ": the page saying the link was not found";
    }
}

TEST_F(HelpPagesTest, DamagedTablesAndPagesAreRefusedWithTheirLine) {
    const struct {
        const char* table;
        const char* page;
        const char* names;
    } cases[] = {
        {"Shared,A|..\\x.htm\n", "", "pages.txt, line 1"},
        {"# first\n|a.htm\n", "", "pages.txt, line 2"},
        {"Shared,A|a.vhl\n", "Title\nlink|no text\n", "a.vhl, line 2"},
        {"Shared,A|a.vhl\n", "Title\nlink||text\n", "a.vhl, line 2"},
    };
    for (const auto& c : cases) {
        writeFile(helpPages() + "pages.txt", c.table);
        writeFile(helpPages() + "a.vhl", c.page);
        try {
            locate("mv:TOPICHELP=Shared,A");
            ADD_FAILURE() << c.table << c.page;
        } catch (const Exceptions::MavletException& e) {
            EXPECT_NE(e.getErrorText().find(c.names), std::string::npos) << e.getErrorText();
        }
    }
}

TEST_F(HelpPagesTest, EveryHelpIdOfTheDialogsHasAKey) {
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    for (int id : {502, 505, 506, 508, 523, 524, 559, 600, 601, 602, 614})
        EXPECT_FALSE(dataTier.getHelpKeyForId(id).empty()) << id;
    EXPECT_EQ(dataTier.getHelpKeyForId(508), "Dialogs#Search");
    EXPECT_EQ(dataTier.getHelpKeyForId(4711), "");
    EXPECT_EQ(dataTier.getHelpKeyForId(50), "") << "no prefix of another id";
}

} // namespace
