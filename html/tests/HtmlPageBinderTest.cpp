// Binding a loaded page to the return: values, read-only states, tab stops
// and import marks of the fields, marked itemized and estimated amounts,
// page macros in spans and links, report placeholders, the page's file
// list, the form-sync target and the element to focus.

#include "PageTestSupport.h"

#include "ProgramSettings.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "html/binder/HtmlPageBinder.h"
#include "html/reports/ReportMacroTable.h"
#include "platform/testdriver/FileSystem.h"

#include <chrono>
#include <filesystem>

namespace htmltest {
namespace {

using HTMLMgmt::HtmlPageBinder;
using HTMLMgmt::MVFormFieldElementPtr;

// The return that the tests bind to, one record per line with its parts separated by bars. A field
// line belongs to the form line above it and a choice line to the field above it. Pages name a
// field as form.field, so 112.35 is the Name field of form 112. Fields 37, 43 and 44 of that form
// are the ones the tests expect to come out read-only, so a change to a record can alter what many
// cases below must expect.
const char* const kCatalog = R"(return|1|us|Federal|1
form|92|1|1|N|Info|Info
field|1|30|20|1||1|First name
form|112|1|1|N|Details|Details
field|35|30|20|1||1|Name
field|36|13|1|2||2|Box
field|37|13|1|3|E|3|Locked box
field|30|30|1|4|R|4|Status
choice|1|Single
choice|2|Married
field|40|30|40|5||5|Notes
field|41|F|8|6||6|Amount
field|42|30|20|7||7|Description
field|43|F|8|8|C|8|Total
field|44|F|8|9|E|9|No entry
form|1|1|1|N|1040|1040
field|183|F|8|1|C|73|Refund
form|52|1|30||W-2|W-2
field|10|F|10|1||1|Wages
)";

// A test sets values in the return, loads a page, calls bind and then reads the page back. Values
// may be set before or after load, but must be in place before bind, which copies them into the
// page. The binder lives only inside bind, so its answers are kept in the three members at the end
// of the class; they tell about the latest bind and are replaced by the next one.
class HtmlPageBinderTest : public ReturnPageTest {
protected:
    HtmlPageBinderTest() : ReturnPageTest(kCatalog) {
        // With both properties at 0, the formCopy handed to bind decides which copy of a form is
        // shown.
        federal.setMVInt16Property("ui_prop_interview_instance", 0);
        federal.setMVInt16Property("ui_prop_form_copy", 0);
    }
    // Binds the shown page and answers the name (or id) of the element to focus.
    std::string bind(bool advanceFocus = false, bool rebinding = false, int formCopy = 1) {
        HtmlPageBinder binder(document, store, federal, formCopy);
        binder.setRebinding(rebinding);
        // bindPage does the work, so the rebinding flag is set before it and the results are
        // fetched after it. The reference is used only while binder is still alive.
        const MVFormFieldElementPtr& focus = binder.bindPage(advanceFocus);
        tabOrderChanged = binder.hasTabOrderChanged();
        formSync = binder.getFormSyncInfo();
        fileList = binder.getMultiFileSelect();
        if (focus.isNull())
            return "";
        // The id is read after the binding, so a field that received an import mark would answer
        // with its mark instead of the id in the markup.
        return focus->getElement()->getAttribute("id");
    }

    int background(const std::string& id) { return element(id)->getStyle()->getBackgroundColor(); }

    // Returns a reference into the return, so a test can set flags such as imported or itemized
    // directly on the field.
    DataMgmt::FormField& body(int form, int copy, int id) { return field(form, copy, id).body("test"); }

    ProgramSettings settings;
    bool tabOrderChanged = false;
    GlyphMgmt::FormSyncInfoPtr formSync;
    HTMLMgmt::MVMultiFileSelectPtr fileList;
};

TEST_F(HtmlPageBinderTest, FieldsShowTheirValuesReadOnlyStatesAndImportMarks) {
    setValue(112, 1, 35, "Pat <Lee> & Co");
    setValue(112, 1, 36, "X");
    setValue(112, 1, 30, "2");
    setValue(112, 1, 40, "A note");
    setValue(112, 1, 43, "120");
    body(112, 1, 35).imported = true;
    body(112, 1, 36).llyLoaded = true;
    // The total field is given both marks, to show which of the two is written.
    body(112, 1, 43).overridden = true;
    body(112, 1, 43).imported = true;
    // The radio button names its field in value, because its name holds the button group; the
    // other controls name theirs in name. The last input names no field and must stay untouched.
    load(R"(<input id="name" type="text" name="112.35" maxlength="20">
<input id="box" type="checkbox" name="112.36">
<input id="locked" type="radio" name="group" value="112.37">
<select id="status" name="112.30"></select>
<textarea id="notes" name="112.40"></textarea>
<input id="total" type="text" name="112.43" maxlength="8" tabindex="4">
<input id="noentry" type="text" name="112.44" maxlength="8">
<input id="amount" type="text" name="112.41" maxlength="8">
<input id="other" type="text" value="untouched">)");
    bind();

    // From here on, marked elements must be looked up by their mark: name has become otherimport,
    // box llyimport and total overridden. The old ids no longer find them.
    EXPECT_EQ(attribute("otherimport", "value"), "Pat <Lee> & Co") << "the import mark is written into ID";
    EXPECT_EQ(attribute("llyimport", "checked"), "true");
    EXPECT_EQ(element("status")->getInnerText().find("Married") != std::string::npos, true);
    HTMLMgmt::HtmlElementPtr status = element("status");
    auto* select = dynamic_cast<HTMLMgmt::HtmlSelectElement*>(status.get());
    ASSERT_NE(select, nullptr);
    // The select was empty in the markup and got its options from the choice lines. The stored
    // value "2" picks Married, the second option, which has index 1.
    EXPECT_EQ(select->getSelectedIndex(), 1);
    EXPECT_EQ(innerText("notes"), "A note");
    // The markup gives the textarea no maxlength; 40 comes from the catalog line of the field.
    EXPECT_EQ(attribute("notes", "maxlength"), "40");
    EXPECT_EQ(attribute("overridden", "value"), "120") << "overridden wins over imported";
    EXPECT_EQ(attribute("other", "value"), "untouched");

    // Text inputs are locked with readonly, the radio button with disabled. Either way a read-only
    // field leaves the tab order with -1, even total, which asked for tabindex 4, while an
    // editable one gets 0.
    const struct {
        const char* id;
        const char* readOnlyAttribute;
        bool readOnly;
    } states[] = {
        {"otherimport", "readonly", false}, {"overridden", "readonly", true}, {"noentry", "readonly", true},
        {"locked", "disabled", true},       {"amount", "readonly", false},
    };
    for (const auto& s : states) {
        EXPECT_EQ(attribute(s.id, s.readOnlyAttribute), s.readOnly ? "true" : "") << s.id;
        EXPECT_EQ(attribute(s.id, "tabindex"), s.readOnly ? "-1" : "0") << s.id;
    }
    EXPECT_EQ(background("overridden"), 0xE6E6E6);
    EXPECT_EQ(background("amount"), 0xFFFFFF);

    // Marks of an earlier binding stay when the field no longer has one.
    body(112, 1, 35).imported = false;
    bind(false, true);
    EXPECT_EQ(attribute("otherimport", "value"), "Pat <Lee> & Co");
}

TEST_F(HtmlPageBinderTest, ItemizedAndEstimatedAmountsAreFilledOutWithTheirMarker) {
    // A marked amount is filled out to maxlength. Field 41 puts the marker first and the number at
    // the right: "*", six blanks and "1234" make 11 characters. Field 42 puts the text first and
    // the marker last: "ABC", six blanks and "=" make 10. An estimated amount shows "*" even when
    // it is itemized too. Eleven digits leave no room for a marker, so the value stays whole, and
    // an empty value stays empty.
    const struct {
        int field;
        const char* value;
        bool itemized;
        bool tentative;
        const char* shown;
    } cases[] = {
        {41, "1234", false, true, "*      1234"},
        {42, "ABC", true, false, "ABC      ="},
        {41, "1234", true, true, "*      1234"},
        {42, "ABC", true, true, "ABC      *"},
        {41, "12345678901", true, false, "12345678901"},
        {41, "", true, false, ""},
        {41, "77", false, false, "77"},
    };
    for (const auto& c : cases) {
        setValue(112, 1, c.field, c.value);
        body(112, 1, c.field).itemized = c.itemized;
        body(112, 1, c.field).tentative = c.tentative;
        const int maxLength = c.field == 41 ? 11 : 10;
        load("<input id='f' type='text' name='112." + std::to_string(c.field) + "' maxlength='" +
             std::to_string(maxLength) + "'>");
        bind();
        EXPECT_EQ(attribute("f", "value"), c.shown) << c.field << " '" << c.value << "'";
    }

    // Far beyond any buffer a page might have had in mind.
    setValue(112, 1, 42, "Long");
    body(112, 1, 42).itemized = true;
    // The flags stay on the field between bindings, and the last case for field 42 left tentative
    // set. Without this reset the marker would be "*".
    body(112, 1, 42).tentative = false;
    load("<input id='f' type='text' name='112.42' maxlength='400'>");
    bind();
    // 4 letters, 395 blanks and the marker make 400 characters.
    EXPECT_EQ(attribute("f", "value"), "Long" + std::string(395, ' ') + "=");
}

TEST_F(HtmlPageBinderTest, AFieldThatBecameEditableGetsItsTabStopBack) {
    // Both states in the markup are wrong for their fields: 41 is editable but locked here, and 43
    // is read-only but has a tab stop. Binding has to correct both.
    load(R"(<input id="a" type="text" name="112.41" readonly tabindex="-1">
<input id="b" type="text" name="112.43" tabindex="2">)");
    bind(true);
    EXPECT_EQ(attribute("a", "readonly"), "");
    EXPECT_EQ(attribute("a", "tabindex"), "0");
    EXPECT_EQ(background("a"), 0xFFFFFF);
    EXPECT_EQ(attribute("b", "tabindex"), "-1");

    // On the first page an editable field gains its tab stop. On the second the read-only field
    // loses one, and b is there to take the focus.
    const char* const pages[] = {
        "<input id='a' type='text' name='112.41' readonly tabindex='-1'>",
        "<input id='a' type='text' name='112.43' tabindex='0'><input id='b' type='text' name='112.35'>",
    };
    for (const char* page : pages) {
        load(page);
        bind(true);
        EXPECT_TRUE(tabOrderChanged) << page;
        // The page is loaded afresh because the first binding has already corrected it. Otherwise
        // the second would find nothing to change and report false whatever its argument.
        load(page);
        bind(false);
        EXPECT_FALSE(tabOrderChanged) << "only a binding that advances the focus reports it: " << page;
    }
    // The first page is already as it should be. The second loses its tab stop but has no editable
    // input left.
    for (const char* page : {"<input id='a' type='text' name='112.41' tabindex='0'>",
                             "<input id='a' type='text' name='112.43' tabindex='0'>"}) {
        load(page);
        bind(true);
        EXPECT_FALSE(tabOrderChanged) << "no change, or no input to move on to: " << page;
    }
}

TEST_F(HtmlPageBinderTest, TheElementToFocusIsTheFirstEditableOneOrTheNextAfterTheFocus) {
    load(R"(<p>Intro</p><input id="sync" type="hidden" class="formsync" name="112.41">
<input id="calc" type="text" name="112.43"><input id="first" type="text" name="112.35">
<input id="second" type="text" name="112.41"><input id="third" type="text" name="112.42">)");
    EXPECT_EQ(bind(), "first") << "form-sync and read-only inputs are passed over";

    browser.focus("first");
    // With advanceFocus the search starts behind the element that has the focus, so first leads to
    // second.
    EXPECT_EQ(bind(true), "second");
    browser.focus("third");
    EXPECT_EQ(bind(true), "first") << "none after the focus: the first editable input";
    // The first bind already took calc out of the tab order, so the later ones found nothing to
    // change.
    EXPECT_FALSE(tabOrderChanged);

    load(
        R"(<p>Intro</p><select id="list" name="112.43"></select><textarea id="notes" name="112.44"></textarea>
<input id="name" type="text" name="112.35">)");
    EXPECT_EQ(bind(), "list") << "a select list before the first input, even a read-only one";

    // An input that names no field is never a candidate, so no element is returned.
    load("<p>No fields</p><input id='plain' type='text'>");
    EXPECT_EQ(bind(), "");
}

TEST_F(HtmlPageBinderTest, TheFormSyncTargetIsTheLastSyncInputOrTheFirstEditableField) {
    load(R"(<input id="calc" type="text" name="112.43"><input id="name" type="text" name="112.35">
<input id="amount" type="text" name="112.41">)");
    bind();
    ASSERT_FALSE(formSync.isNull());
    EXPECT_EQ(formSync->getFormId().getImmutableID(), 112);
    // calc comes first on the page, but field 43 is read-only, so the target is field 35 behind
    // it.
    EXPECT_EQ(formSync->getFieldId().getImmutableID(), 35);
    EXPECT_TRUE(formSync->isCopyFromReturn());

    load(R"(<input id="name" type="text" name="112.35"><input type="hidden" class="formsync" name="112.44">
<input id="amount" type="text" name="112.41">)");
    bind();
    ASSERT_FALSE(formSync.isNull());
    // An input of class formsync wins over the editable field before it, even though its own
    // field, 44, is read-only.
    EXPECT_EQ(formSync->getFieldId().getImmutableID(), 44);

    load("<input id='calc' type='text' name='112.43'>");
    bind();
    // Only a read-only field is left, so there is no target, and bind has replaced the one from
    // the page before.
    EXPECT_TRUE(formSync.isNull());
}

TEST_F(HtmlPageBinderTest, FieldsOfFormsWithCopiesShowTheCopyThePageIsAbout) {
    // Asks for copy 3, so that the values below can go into three copies, each telling by its
    // amount which copy was shown.
    federal.getOrCreateForm(Primitives::MVImmutableFormIdentifier(52, false), 3);
    setValue(52, 1, 10, "100");
    setValue(52, 2, 10, "200");
    setValue(52, 3, 10, "300");
    // An interview instance of 2 or 3 decides, even against form copy 2. With instance 1, form
    // copy 3 decides. With both at 0 the copy handed to the binder holds, and if that is 0 too,
    // copy 1 is shown.
    const struct {
        int interviewInstance;
        int formCopy;
        int pageCopy;
        const char* shown;
    } cases[] = {
        {0, 0, 2, "200"}, {2, 0, 1, "200"}, {1, 3, 1, "300"}, {3, 2, 1, "300"}, {0, 0, 0, "100"},
    };
    for (const auto& c : cases) {
        federal.setMVInt16Property("ui_prop_interview_instance",
                                   static_cast<std::int16_t>(c.interviewInstance));
        federal.setMVInt16Property("ui_prop_form_copy", static_cast<std::int16_t>(c.formCopy));
        // The input names its field in name, the rofield span in title; both must show the same
        // copy.
        load("<input id='w' type='text' name='52.10'><span id='rofield' title='52.10'></span>");
        bind(false, false, c.pageCopy);
        EXPECT_EQ(attribute("w", "value"), c.shown)
            << c.interviewInstance << " " << c.formCopy << " " << c.pageCopy;
        EXPECT_EQ(innerText("rofield"), c.shown);
    }
}

TEST_F(HtmlPageBinderTest, MacrosFillSpansAndLinkTargets) {
    setValue(92, 1, 1, "Pat & Lee/\"x\"");
    setValue(1, 1, 183, "1234");
    // The numbers in title and in braces choose the macro: 1 gives the first name, 2 "Federal" and
    // 3 the refund line. k3 has a brace that is never closed, and k4 a closing brace before the
    // opening one.
    load(R"(<span id="dynamic_macro" title="1">?</span><span id="dynamic_macro" title="3">?</span>
<span id="dynamic_macro">?</span>
<span id="platform" title="mac_only">Mac</span><span id="platform" title="win_only">Win</span>
<span id="rofield" title="112.35">old</span>
<a id="k1" href="help/{2}.htm">h</a><a id="k2" href="go?name={1}#top">n</a><a id="k3" href="plain{4">p</a>
<a id="k4" href="x}y{2}">r</a>)");
    setValue(112, 1, 35, "Shown <b>");
    bind();
    std::vector<std::string> spans;
    for (auto it = document->getElementsByTagName("span"); !it->atEOL(); it->next()) {
        HTMLMgmt::HtmlElementPtr span = it->getHtmlElement();
        // Each entry holds text, title and tmptitle, in page order. Binding moves a macro number
        // from title to tmptitle, so the first span ends as text, an empty title and 1. A macro
        // span without a number loses its "?", and the mac_only span loses its text but keeps its
        // title.
        spans.push_back(span->getInnerText() + "|" + span->getAttribute("title") + "|" +
                        span->getAttribute("tmptitle"));
    }
    const std::vector<std::string> expected = {
        "Pat & Lee/\"x\"||1", "Refund: $1,234||3", "||", "|mac_only|", "Win|win_only|", "Shown <b>||112.35",
    };
    EXPECT_EQ(spans, expected);
    EXPECT_EQ(attribute("k1", "href"), "help/Federal.htm");
    // The inserted name is percent-encoded: blank, ampersand, slash and quote become %20, %26, %2F
    // and %22. The "#top" belongs to the page's own link and stays as it is.
    EXPECT_EQ(attribute("k2", "href"), "go?name=Pat%20%26%20Lee%2F%22x%22#top")
        << "the return's text cannot change where a link leads";
    // Links with unpaired or misordered braces are left whole; in k4 not even the {2} is filled
    // in.
    EXPECT_EQ(attribute("k3", "href"), "plain{4");
    EXPECT_EQ(attribute("k4", "href"), "x}y{2}");

    // Bound again, the spans find their numbers in tmptitle.
    setValue(1, 1, 183, "99");
    setValue(112, 1, 35, "");
    bind(false, true);
    HTMLMgmt::HtmlElementIterPtr it = document->getElementsByTagName("span");
    // One step leads to the second span, the one with the refund.
    it->next();
    EXPECT_EQ(it->getHtmlElement()->getInnerText(), "Refund: $99");
    EXPECT_EQ(innerText("rofield"), "") << "an emptied field leaves its span empty";
}

TEST_F(HtmlPageBinderTest, ReportPlaceholdersWithoutAReportKeepTheirContent) {
    // No report has this name, so the text of the placeholder stays. The parameter inside it is
    // empty and adds nothing to that text.
    load(
        R"(<div class="report" title="RPT_Unknown" id="r"><div class="report_param" id="a" title="1"></div>Kept</div>
<input type="submit" id="next" title="5500"><a class="contentbtn" id="go" title="5501" href="x">Go</a>)");
    bind();
    EXPECT_EQ(innerText("r"), "Kept");
    EXPECT_NE(attribute("next", "disabled"), "true") << "the interview offers its page buttons";
    EXPECT_EQ(attribute("go", "tabindex"), "");

    HTMLMgmt::PageMacroMap params;
    params.set("FilingMethod", "first");
    params.set("filingmethod", "second");
    params.set("TaxReturnType", "");
    EXPECT_EQ(params.get("FILINGMETHOD"), "first") << "the first value of a name wins, whatever its case";
    // A name set to an empty value counts as set, so the fallback "us" is not used; extMode was
    // never set and gets its fallback.
    EXPECT_EQ(params.get("TaxReturnType", "us"), "");
    EXPECT_EQ(params.get("extMode", "none"), "none");
    HTMLMgmt::ReportMacroTable table(store, federal);
    EXPECT_FALSE(table.hasMacro("rpt_unknown"));
    EXPECT_EQ(table.expand("rpt_unknown", params), "");
}

TEST_F(HtmlPageBinderTest, TheFileListShowsLastYearsReturnsNewestFirst) {
    const std::string folder = FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                   .getFileNameDictionary()
                                   .getReturnFolder()
                                   ->getDisplayName(-1);
    // Gives a file time at noon UTC of the day, so the date shown stays the same in time zones
    // less than twelve hours away. The file clock may count from another start than the system
    // clock, so the distance from now is measured on one and added to the other.
    const auto day = [](int year, int month, int d) {
        using namespace std::chrono;
        const auto target = sys_days{std::chrono::year(year) / month / d} + hours(12);
        return std::filesystem::file_time_type::clock::now() +
               duration_cast<std::filesystem::file_time_type::duration>(target - system_clock::now());
    };
    std::filesystem::create_directories(testdriver::posixPath(folder));
    // Adams and baker share a day and must come in name order. Sub.m05 is newer than the returns
    // but is a folder, and notes.txt is the newest but has the wrong ending; neither may be
    // listed.
    const struct {
        const char* name;
        std::filesystem::file_time_type changed;
    } files[] = {
        {"Adams.m05", day(2007, 1, 15)}, {"baker.m05", day(2007, 1, 15)}, {"Clark.tax2005", day(2007, 1, 16)},
        {"Sub.m05", day(2007, 1, 20)},   {"notes.txt", day(2007, 2, 1)},
    };
    for (const auto& f : files) {
        const std::string path = testdriver::posixPath(folder + "\\" + f.name);
        if (std::string(f.name) == "Sub.m05")
            std::filesystem::create_directories(path);
        else
            testdriver::writeFile(folder + "\\" + f.name, "x");
        // Set after the file is written, because writing would move the time to now.
        std::filesystem::last_write_time(path, f.changed);
    }

    load("<select id='files' name='FileList'></select>");
    bind();
    ASSERT_FALSE(fileList.isNull());
    std::vector<std::string> options;
    for (auto it = element("files")->getChildren(); !it->atEOL(); it->next())
        options.push_back(it->getHtmlElement()->getInnerText() +
                          (it->getHtmlElement()->getAttribute("selected") == "true" ? " *" : ""));
    const std::vector<std::string> expected = {"Clark.tax2005 (Modified: 01/16/2007)",
                                               "Adams.m05 (Modified: 01/15/2007)",
                                               "baker.m05 (Modified: 01/15/2007)"};
    EXPECT_EQ(options, expected);
    EXPECT_TRUE(fileList->getSelectedFile().isNull()) << "nothing remembered, nothing selected";
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    EXPECT_EQ(configuration.getStringProperty("ui_prop_lly_file", ""), folder + "\\")
        << "the folder found is remembered";

    // A remembered full path, unlike the bare folder above, selects its file at the next binding.
    // The select's name is in lower case this time and must be recognised as well.
    configuration.setStringProperty("ui_prop_lly_file", folder + "\\Adams.m05");
    load("<select id='files' name='filelist'></select>");
    bind();
    ASSERT_FALSE(fileList->getSelectedFile().isNull());
    EXPECT_EQ(fileList->getSelectedFile()->getDisplayName(-1), folder + "\\Adams.m05");
    fileList->saveSelectedFile();
    EXPECT_EQ(configuration.getStringProperty("ui_prop_lly_file", ""), folder + "\\Adams.m05");

    // remove_all takes files and folders alike, which Sub.m05 needs.
    for (const auto& f : files)
        std::filesystem::remove_all(testdriver::posixPath(folder + "\\" + f.name));
    testdriver::writeFile(folder + "\\Only.m05", "x");
    load("<select id='files' name='filelist'></select>");
    bind();
    // The remembered path still names Adams.m05, which is gone, so the selection comes from the
    // file being the only one.
    ASSERT_FALSE(fileList->getSelectedFile().isNull()) << "a single file is selected";
    EXPECT_EQ(fileList->getSelectedFile()->getShortName(), "Only.m05");

    std::filesystem::remove_all(testdriver::posixPath(folder));
    // With the folder gone, the message replaces the stale option, and no file is selected.
    load("<select id='files' name='filelist'><option>stale</option></select>");
    bind();
    EXPECT_EQ(innerText("files"), "No returns found.");
    EXPECT_TRUE(fileList->getSelectedFile().isNull());
}

} // namespace
} // namespace htmltest
