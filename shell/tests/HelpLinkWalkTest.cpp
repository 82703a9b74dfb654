// Every help link the installation names, followed in the running program the
// way a person reaches it, opens a page of the installation that answers it:
// the help links of every form, of every error-check message and of the
// Error Check window's questions, the links of every installed page, the help
// topics of the search, the help of every interview page (F1), the Help
// menu's items and the dialogs' Help buttons. None ends on the page saying
// the link was not found, or on the contents page in place of its answer.

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramWindowsSupport.h"
#include "RunningProgramSupport.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/DisplayList.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/search/SearchTopics.h"
#include "datatier/topics/TopicHandleIter.h"
#include "glyphs/compilers/HelpGlyphCompiler.h"
#include "glyphs/kinds/HyperLinkInfo.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/reports/AuditReportCompiler.h"
#include "glyphs/tree/FormSyncInfo.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "platform/browser/Document.h"
#include "platform/browser/Strings.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Windows.h"
#include "screens/errorcheck/ErrorCheckNavViewport.h"
#include "uibridge/WindowRegistry.h"

namespace {

using namespace testdriver;
using shelltest::htmlViewIn;

constexpr char Installation[] = "C:\\Program Files\\Mavlet";
constexpr char LinkNotFound[] = "Visual Help Link Error.";

// The targets of a page's links, in order.
class LinkCollector : public GlyphMgmt::GlyphVisitor {
public:
    void visitHypertext(GlyphMgmt::HypertextGlyph* glyph, bool begin) override {
        if (begin && !glyph->getLinkInfo().isNull())
            links.push_back(glyph->getLinkInfo()->getLink());
    }
    std::vector<std::string> links;
};

std::vector<std::string> linksOf(GlyphMgmt::Glyph* page) {
    LinkCollector collector;
    if (page != nullptr)
        page->accept(collector);
    return collector.links;
}

std::string lowerCased(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string readPosix(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class HelpLinkWalkTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        runUntilIdle();
    }

    HWND helpWindow() { return findWindow({"Help Central 2006", "", "", {}, nullptr, true}); }
    std::string helpLocation() { return shelltest::helpPageLocation(helpWindow()); }

    // Follows one link the way a person does and checks what Help Central
    // then shows: a page that is there, that is not the contents and not the
    // page of a link not found. The contents are right only for the items
    // that name them.
    void expectAnswered(const std::string& what, const std::function<void()>& follow, bool contents = false) {
        SCOPED_TRACE(what);
        const std::string before = helpLocation();
        follow();
        runUntilIdle();
        const std::string shown = helpLocation();
        ASSERT_FALSE(shown.empty()) << "Help Central shows nothing";
        ASSERT_EQ(shown.rfind("file:///", 0), 0u) << shown;
        const bool atContents = shown.find("/help/us/index.htm") != std::string::npos;
        EXPECT_EQ(atContents, contents) << shown << " (before: " << before << ")";
        const std::string page = shelltest::helpPageSource(helpWindow());
        EXPECT_FALSE(page.empty()) << shown << " is not there";
        EXPECT_EQ(page.find(LinkNotFound), std::string::npos) << shown;
    }

    void follow(const DataMgmt::TaxReturnHandle& taxReturn, const std::string& link) {
        expectAnswered(link, [&] { model()->followHelpLink(taxReturn, link); });
    }

    DataMgmt::TaxReturnHandle stateReturn() {
        DataMgmt::TaxDataStoreHandle store = model()->getTaxDataStore();
        for (DataMgmt::TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL(); returns.next())
            if (returns.getTaxReturnHandle().getType() != DataMgmt::kFederalReturn)
                return returns.getTaxReturnHandle();
        DataMgmt::TaxReturnHandle state = store.createTaxReturn(5);
        store.populationComplete();
        return state;
    }

    UIMgmt::ErrorCheckNavViewport* errorCheck() {
        return shelltest::errorCheckPane(m_application.getWindowRegistry());
    }
};

// The help links beside every form: the main window's pane follows them for
// the return the form belongs to.
TEST_F(HelpLinkWalkTest, EveryFormsHelpLinkAnswers) {
    int links = 0;
    for (const DataMgmt::TaxReturnHandle& taxReturn : {federal(), stateReturn()}) {
        for (DataMgmt::TaxFormDescHandleIter forms = taxReturn.getTaxFormDescriptorsInDisplayOrder();
             !forms.atEOL(); forms.next()) {
            const DataMgmt::DisplayListPtr list = forms.getTaxFormDescriptorHandle().getVHLDisplayList();
            if (list.isNull())
                continue;
            GlyphMgmt::HelpGlyphCompiler compiler(list.get(), taxReturn, false);
            std::unique_ptr<GlyphMgmt::Glyph> page(compiler.compileHelp());
            for (const std::string& link : linksOf(page.get())) {
                follow(taxReturn, link);
                ++links;
            }
        }
    }
    EXPECT_GE(links, 11) << "the forms of the installation have their help links";
}

// The "More about this" link of every error-check rule, as the message's page
// makes it, and every question of the Error Check window's help pages.
TEST_F(HelpLinkWalkTest, EveryErrorCheckMessageAndQuestionAnswers) {
    std::istringstream rules(readPosix(posixPath(std::string(Installation) + "\\audit\\rules.txt")));
    std::set<std::string> helpIds;
    for (std::string line; std::getline(rules, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::string help = line.substr(line.rfind('|') + 1);
        if (!help.empty())
            helpIds.insert(help);
    }
    ASSERT_GE(helpIds.size(), 8u);
    for (const std::string& helpId : helpIds) {
        const GlyphMgmt::FormAuditSyncInfoPtr message(new GlyphMgmt::FormAuditSyncInfo(
            federal(), Primitives::MVImmutableFormIdentifier(92, false), 1,
            Primitives::MVImmutableIdentifier(1), "", "A message.", 0, 0, true, helpId));
        const DataMgmt::TaxReturnHandle taxReturn = federal();
        GlyphReportMgmt::AuditReportCompiler compiler(&taxReturn);
        std::unique_ptr<GlyphMgmt::Glyph> page(compiler.buildAuditMessagePage(message, false));
        const std::vector<std::string> links = linksOf(page.get());
        ASSERT_EQ(links.size(), 1u) << helpId;
        follow(federal(), links.front());
    }

    // The Error Check window of e-filing lists every question.
    model()->showErrorCheck(false, true);
    runUntilIdle();
    UIMgmt::ErrorCheckNavViewport* window = errorCheck();
    ASSERT_NE(window, nullptr);
    std::unique_ptr<GlyphMgmt::Glyph> questions(window->buildHelpPage(true));
    const std::vector<std::string> links = linksOf(questions.get());
    EXPECT_EQ(links.size(), 9u);
    for (const std::string& link : links)
        follow(federal(), link);
}

// The links of the installed interview and help pages: a page of the
// installation, a clip of its media, a web address, or a help link the
// program follows.
TEST_F(HelpLinkWalkTest, EveryLinkOfTheInstalledPagesLeadsSomewhere) {
    const std::string root = posixPath(Installation);
    const std::regex href("href=\"([^\"]*)\"", std::regex::icase);
    int pages = 0;
    for (const char* folder : {"interview", "help", "helppages"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root + "/" + folder)) {
            if (entry.path().extension() != ".htm")
                continue;
            ++pages;
            const std::string text = readPosix(entry.path().string());
            for (auto match = std::sregex_iterator(text.begin(), text.end(), href);
                 match != std::sregex_iterator(); ++match) {
                const std::string target = (*match)[1];
                SCOPED_TRACE(entry.path().string() + ": " + target);
                const std::string lower = lowerCased(target);
                if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0)
                    continue;
                if (lower.rfind("mv:video=", 0) == 0) {
                    EXPECT_TRUE(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                    .getFileNameDictionary()
                                    .getMediaFile(target.substr(9))
                                    ->fileExist());
                } else if (lower.rfind("mv:", 0) == 0) {
                    follow(federal(), target);
                } else if (target.find(".css") == std::string::npos) {
                    EXPECT_TRUE(std::filesystem::exists(entry.path().parent_path() / target));
                }
            }
        }
    }
    EXPECT_GT(pages, 60);
}

// A search result that is a help page opens it, and every page of the help
// but its contents is among them: each is found by the words it holds.
TEST_F(HelpLinkWalkTest, EveryHelpPageTheSearchFindsAnswers) {
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    // Each page once (many words lead to it), under a title the search shows for it.
    std::map<std::string, std::string> found;
    for (DataMgmt::SearchTopicKeyIter keys = dataTier.getSearchTopicKeys(federal(), ""); !keys.atEOL();
         keys.next()) {
        for (DataMgmt::SearchTopicIter topics =
                 dataTier.getSearchTopics(federal(), *keys.getSearchTopicKey()->getName());
             !topics.atEOL(); topics.next()) {
            const DataMgmt::SearchTopicPtr topic = topics.getSearchTopic();
            if (topic->isHelp())
                found.emplace(topic->getURL(), *topic->getTitle());
        }
    }
    std::set<std::string> pagesFound;
    for (const auto& [address, title] : found) {
        expectAnswered(title, [&] { model()->openHelpCentral("rapidfind:" + address); });
        if (address.rfind("mv:helpfile=", 0) == 0)
            pagesFound.insert(lowerCased(address.substr(12)));
    }
    std::set<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(posixPath(Installation) + "/help/us"))
        if (entry.path().extension() == ".htm" && entry.path().filename() != "index.htm")
            pages.insert(lowerCased(entry.path().filename().string()));
    EXPECT_GT(pages.size(), 60u);
    EXPECT_EQ(pagesFound, pages);
}

// F1 on every page of the interview: each page has help of its own.
TEST_F(HelpLinkWalkTest, EveryInterviewPageHasItsHelp) {
    stateReturn();
    // A W-2 and a dependent, so that the pages of each are there too.
    federal().setFieldValue(Primitives::MVImmutableFormIdentifier(52, false),
                            Primitives::MVImmutableIdentifier(10), 1, "60450", false);
    federal().setFieldValue(Primitives::MVImmutableFormIdentifier(1, false),
                            Primitives::MVImmutableIdentifier(4011), 1, "Kim Lee", false);
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    DataMgmt::TaxDataStoreHandle store = model()->getTaxDataStore();
    std::vector<TopicMgmt::TopicHandle> topics;
    for (TopicMgmt::TopicHandleIter all = dataTier.getNavigableTopics(store); !all.atEOL(); all.next())
        topics.push_back(all.getTopicHandle());
    ASSERT_GT(topics.size(), 40u);
    std::set<std::string> pages;
    for (const TopicMgmt::TopicHandle& topic : topics) {
        if (topic.isRoot() || topic.isPlaceHolder())
            continue;
        pages.insert(topic.getName());
        dataTier.setInterviewTopic(store, topic);
        runUntilIdle();
        // The tab's help, as F1 asks for it (the key goes to the window in front).
        expectAnswered(topic.getTitle(), [&] { m_main->SendMessage(WM_COMMAND, 1043, 0); });
    }
    for (const char* page : {"W2", "Dependent", "StWelcome", "TaxSavings", "EFileStatus"})
        EXPECT_EQ(pages.count(page), 1u) << page << " was walked";
}

// The Help menu's items and the dialogs' Help buttons.
TEST_F(HelpLinkWalkTest, EveryHelpMenuItemAndDialogHelpButtonAnswers) {
    for (int item : {1037, 1038, 1039, 1040, 1041, 1042, 1044, 1045, 1046, 1047, 1048, 1049, 1050})
        expectAnswered("menu item " + std::to_string(item),
                       [&] { m_main->SendMessage(WM_COMMAND, static_cast<WPARAM>(item), 0); });
    for (int id : {502, 505, 506, 508, 523, 524, 559, 600, 601, 602, 614})
        expectAnswered("help id " + std::to_string(id), [&] { model()->openHelpForId(id); });
    for (const char* key : {"MemoPad", "QuickTaxSummary", "TopicNavigator", "EfileRejectionReport",
                            "PrintConfirm", "EFile", "Reports#Review Your Entries"})
        expectAnswered(key, [&] { model()->openHelpForKey(key); });
    for (const char* context :
         {"uicontext:FormsCentral", "uicontext:FinalErrorCheck", "topic:ProfessionalReview"})
        expectAnswered(context, [&] { model()->openHelpCentral(context); });
    // The contents are the contents.
    expectAnswered(
        "contents", [&] { model()->openHelpCentral("topic:Mavlet"); }, true);
}

} // namespace
