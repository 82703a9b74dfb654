#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "datatier/topics/PageFields.h"

namespace {

using TopicMgmt::Topic;

std::string listed(const std::vector<Topic::FieldRef>& fields) {
    std::ostringstream text;
    for (const Topic::FieldRef& field : fields)
        text << (text.tellp() > 0 ? " " : "") << field.form << "." << field.field;
    return text.str();
}

std::string deeplyNested(int depth) {
    std::string html = "<html><body>";
    for (int i = 0; i < depth; ++i)
        html += "<div>";
    html += "<input type=text name=9.9>";
    for (int i = 0; i < depth; ++i)
        html += "</div>";
    return html + "</body></html>";
}

// The statuses of the topics are figured from these fields when a return
// opens: whichever way a page is read, it must bind what the HTML parser
// finds on it. `fields` is what the page binds, worked by hand; empty where
// only the parser's own reading settles it.
TEST(PageFields, TheQuickScanBindsWhatTheParserFinds) {
    struct Case {
        const char* what;
        std::string html;
        bool scanned; // the quick scan reads the page itself
        const char* fields;
    } cases[] = {
        {"each kind of bound element",
         R"(<html><body><form><input type="text" name="10.1"><input type="checkbox" name="10.2">
            <input type="radio" name="10.3" value="10.4"><select name="10.5"><option>1</option></select>
            <textarea name="10.6"></textarea></form></body></html>)",
         true, "10.1 10.2 10.4 10.5 10.6"},
        {"elements that bind nothing",
         R"(<input type="hidden" name="1.1"><input type="button" name="1.2"><input name="1.3">
            <input type="text" name="list"><input type="text" name="0.5"><input type="text" name="1.">
            <input type="text" name="a.1"><input type="radio" name="1.4">)",
         true, ""},
        {"case, quotes and blanks", "<INPUT TYPE=Text NAME='2.1'><Select\nname = \" 2.2 \" ></Select>", true,
         "2.1 2.2"},
        {"the first of a repeated attribute counts", R"(<input type="text" name="3.1" name="3.2">)", true,
         "3.1"},
        {"a quoted > inside a tag", R"(<a title="a > b"><input type="text" name="4.1"></a>)", true, "4.1"},
        {"a < of the text", "1 < 2 and <3 <input type=checkbox name=4.2 />", true, "4.2"},
        {"commented out", "<!-- <input type=text name=5.1> --><input type=text name=5.2>", true, "5.2"},
        {"inside a script or a style",
         "<script>var s = '<p>';</script><style>p{}</style><input type=text name=5.3>", true, "5.3"},
        {"a doctype", "<!DOCTYPE html><input type=text name=5.4>", true, "5.4"},
        {"before and after the document", "<input type=text name=6.1><html></html><input type=text name=6.2>",
         true, "6.1 6.2"},
        {"a character reference in a bound attribute", R"(<input type="text" name="7&#46;1">)", false, "7.1"},
        {"markup in a script", "<script>document.write('<input type=text name=7.2>')</script>", false, ""},
        {"markup in a text area", "<textarea name=7.3><input type=text name=7.4></textarea>", false, ""},
        {"markup in a title", "<title><input type=text name=7.5></title>", false, ""},
        {"a comment that ends at once", "<!--><input type=text name=7.6>-->", false, ""},
        {"an unended comment", "<!-- <input type=text name=7.7>", false, ""},
        {"an unended tag", "<input type=text name=7.8", false, ""},
        {"an unended script", "<script><input type=text name=7.9>", false, ""},
        {"an attribute the parser drops", "<input/type=text name=8.1>", false, ""},
        {"a processing instruction", "<?xml version=\"1.0\"?><input type=text name=8.2>", false, ""},
        {"a NUL byte", std::string("<input type=text name=8.3>") + '\0' + "<input type=text name=8.4>", false,
         ""},
        {"nesting the parser limits", deeplyNested(300), false, ""},
        {"nesting well inside the limit", deeplyNested(50), true, "9.9"},
        {"an empty page", "", true, ""},
    };
    for (const Case& c : cases) {
        const std::optional<std::vector<Topic::FieldRef>> scan = TopicMgmt::scanPageFields(c.html);
        const std::string parsed = listed(TopicMgmt::parsePageFields(c.html));
        EXPECT_EQ(scan.has_value(), c.scanned) << c.what;
        EXPECT_EQ(listed(TopicMgmt::pageFields(c.html)), parsed) << c.what;
        if (scan) {
            EXPECT_EQ(listed(*scan), c.fields) << c.what;
        }
        if (c.scanned || *c.fields != '\0') {
            EXPECT_EQ(parsed, c.fields) << c.what;
        }
    }
}

// Every page of the installation is read by the quick scan, with the fields
// the parser finds; a page that needed the full parse would cost every start.
TEST(PageFields, EveryInstalledPageIsScannedAsTheParserReadsIt) {
    int pages = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(MAVLET_SOURCE_DIR) + "/install/interview")) {
        if (entry.path().extension() != ".htm")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::optional<std::vector<Topic::FieldRef>> scan = TopicMgmt::scanPageFields(html);
        ASSERT_TRUE(scan.has_value()) << entry.path().filename();
        EXPECT_EQ(listed(*scan), listed(TopicMgmt::parsePageFields(html))) << entry.path().filename();
        ++pages;
    }
    EXPECT_GE(pages, 40);
}

// A damaged page, whatever its damage, binds what the parser finds on it:
// the installed pages with markup characters put in, taken out or changed at
// random places (the same places at every run).
TEST(PageFields, ADamagedPageBindsWhatTheParserFinds) {
    std::vector<std::string> pages;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(MAVLET_SOURCE_DIR) + "/install/interview"))
        if (entry.path().extension() == ".htm") {
            std::ifstream in(entry.path(), std::ios::binary);
            pages.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    ASSERT_FALSE(pages.empty());
    std::mt19937 random(2006);
    const std::string markup = "<>\"'=&!-/ \n";
    for (int round = 0; round < 400; ++round) {
        std::string page = pages[random() % pages.size()];
        for (int change = 0; change < 3 && !page.empty(); ++change) {
            const std::size_t at = random() % page.size();
            const char c = markup[random() % markup.size()];
            switch (random() % 3) {
            case 0:
                page.insert(page.begin() + static_cast<std::ptrdiff_t>(at), c);
                break;
            case 1:
                page.erase(at, 1);
                break;
            default:
                page[at] = c;
            }
        }
        ASSERT_EQ(listed(TopicMgmt::pageFields(page)), listed(TopicMgmt::parsePageFields(page))) << page;
    }
}

} // namespace
