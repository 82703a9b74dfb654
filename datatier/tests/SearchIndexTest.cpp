// The search finds a help page by the words of its title and text: each
// word leads to the pages that hold it, beside the topics the keyword file
// gives it; the contents page, markup and the commonest small words lead
// nowhere.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datatier/search/HelpPageWords.h"
#include "datatier/search/SearchTopics.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/SessionTest.h"

namespace {

using DataMgmt::SearchIndex;

TEST(HelpPageWords, ThePageIsReadForItsTitleAndTheWordsOfItsTitleAndText) {
    struct Case {
        const char* what;
        const char* html;
        const char* title;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"title and text, each word once as first written",
         "<html><head><title>Home  Mortgage\n Interest</title></head>"
         "<body><h1>Home mortgage interest</h1><p>Interest on a home loan.</p></body></html>",
         "Home Mortgage Interest",
         {"Home", "Mortgage", "Interest", "loan"}},
        {"hyphens and apostrophes inside a word, digits",
         "<p>Form 1099-INT, box 1; Form W-2; last year's return - not -this- one.</p>",
         "",
         {"Form", "1099-INT", "box", "W-2", "last", "year's", "return"}},
        {"markup, entities, scripts and style sheets",
         "<head><style>.deduction { color: red }</style><script>var hidden = 1;</script></head>"
         "<body><p>Gifts&nbsp;&amp;&#32;<b>charity</b>caf&eacute;</p></body>",
         "",
         {"Gifts", "charity", "caf\xE9"}},
        {"common and short words are no words to find by",
         "<p>The IRS and you: which of your forms?</p>",
         "",
         {"IRS", "forms"}},
        {"nothing to read", "", "", {}},
    };
    for (const Case& c : cases) {
        const DataMgmt::HelpPageWords page = DataMgmt::readHelpPageWords(c.html);
        EXPECT_EQ(page.title, c.title) << c.what;
        EXPECT_EQ(page.words, c.words) << c.what;
    }
}

class SearchIndexTest : public testdriver::SessionTest {
protected:
    static constexpr const char* Folder = "C:\\Search";
    static constexpr const char* Help = "C:\\Search\\help";

    void SetUp() override {
        testdriver::writeFile(std::string(Folder) + "\\keywords.txt",
                              "keyword|Interest\n"
                              "form|7|39|Schedule B, Line 1 - Taxable interest\n"
                              "keyword|Wages\n"
                              "help|mv:helpfile=Wages.htm|Which wages are taxable?\n"
                              "keyword|Mortgage interest\n"
                              "form|2|257|Schedule A, Line 10 - Home mortgage interest\n");
        page("index.htm",
             "<title>Help Contents</title><a href=\"interest.htm\">Interest</a> Choose a topic.");
        page("interest.htm", "<title>Interest</title><p>Interest from bank accounts.</p>");
        page("deductions.htm", "<title>Deductions</title><p>Home mortgage interest and taxes.</p>");
        page("wages.htm", "<title>Wages</title><p>Wages are taxable; so are tips.</p>");
        page("untitled.htm", "<p>Tips and more tips.</p>");
    }
    static void page(const std::string& name, const std::string& html) {
        testdriver::writeFile(std::string(Help) + "\\" + name, html);
    }
    SearchIndex index() const {
        return SearchIndex(std::string(Folder) + "\\keywords.txt", std::string(Folder) + "\\shoebox.txt",
                           Help, "index.htm");
    }
    static std::vector<std::string> keys(const SearchIndex& index, const std::string& text) {
        std::vector<std::string> names;
        for (const DataMgmt::SearchTopicKeyPtr& key : index.keysStartingWith(text))
            names.push_back(key->name());
        return names;
    }
    // The topics of a keyword: its title, and for a help page its address.
    static std::vector<std::string> topics(const SearchIndex& index, const std::string& keyword) {
        std::vector<std::string> found;
        for (const DataMgmt::SearchTopicPtr& topic : index.topicsOf(keyword))
            found.push_back(topic->title() + (topic->isHelp() ? " @" + topic->getURL() : ""));
        return found;
    }
};

TEST_F(SearchIndexTest, AWordLeadsToThePagesThatHoldItBesideTheFilesTopics) {
    const SearchIndex found = index();
    struct Case {
        const char* typed;
        std::vector<std::string> keywords;
    };
    const Case cases[] = {
        {"interest", {"Interest"}}, // the file's keyword, not a second one
        {"mort", {"Mortgage interest", "Mortgage"}},
        {"TIPS", {"Tips"}},
        {"choose", {}}, // only on the contents page
        {"and", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys(found, c.typed), c.keywords) << c.typed;

    EXPECT_EQ(topics(found, "interest"), (std::vector<std::string>{"Schedule B, Line 1 - Taxable interest",
                                                                   "Deductions @mv:helpfile=deductions.htm",
                                                                   "Interest @mv:helpfile=interest.htm"}));
    EXPECT_EQ(topics(found, "Mortgage"), std::vector<std::string>{"Deductions @mv:helpfile=deductions.htm"});
    EXPECT_EQ(topics(found, "Mortgage interest"),
              std::vector<std::string>{"Schedule A, Line 10 - Home mortgage interest"});
    // The page the file names already is not listed twice; a page without a
    // title goes by its file's name.
    EXPECT_EQ(topics(found, "Wages"),
              std::vector<std::string>{"Which wages are taxable? @mv:helpfile=Wages.htm"});
    EXPECT_EQ(topics(found, "Tips"), (std::vector<std::string>{"untitled.htm @mv:helpfile=untitled.htm",
                                                               "Wages @mv:helpfile=wages.htm"}));
}

TEST_F(SearchIndexTest, WithoutAHelpFolderTheFileAloneGivesTheKeywords) {
    const SearchIndex fileOnly(std::string(Folder) + "\\keywords.txt", std::string(Folder) + "\\shoebox.txt");
    EXPECT_EQ(keys(fileOnly, ""), (std::vector<std::string>{"Interest", "Wages", "Mortgage interest"}));
    const SearchIndex missingFolder(std::string(Folder) + "\\keywords.txt",
                                    std::string(Folder) + "\\shoebox.txt", "C:\\Search\\nowhere",
                                    "index.htm");
    EXPECT_EQ(keys(missingFolder, ""), (std::vector<std::string>{"Interest", "Wages", "Mortgage interest"}));
}

} // namespace
