#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DataTierTest.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/FormLayout.h"
#include "datatier/model/TaxDataMgr.h"

namespace {

using namespace DataMgmt;

// An item as the form compiler reads it, one word per field of its layout.
std::string describe(const DisplayItem& item) {
    const char op = static_cast<char>(item.getOpcode());
    std::ostringstream out;
    out << op;
    auto row = [&] { return static_cast<std::int16_t>(item.getWord(4)); };
    switch (op) {
    case '@':
    case '*':
        out << ' ' << row() << ' ' << +item.getByte(6);
        break;
    case 'L':
        out << ' ' << +item.getByte(4) << ' ' << item.getText(5);
        break;
    case 'C':
    case 'R':
    case '.':
        out << ' ' << +item.getByte(4) << ' ' << +item.getByte(5) << ' ' << item.getText(6);
        break;
    case '=':
        out << ' ' << item.getDWord(4) << ' ' << +item.getByte(8);
        break;
    case '|':
        out << ' ' << row() << ' ' << +item.getByte(6) << ' ' << +item.getByte(7) << ' ' << +item.getByte(8);
        break;
    case '[':
        out << ' ' << row() << ' ' << +item.getByte(6) << ' ' << +item.getByte(7) << ' ' << +item.getByte(8)
            << ' ' << +item.getByte(9);
        break;
    case 'f':
        out << ' ' << item.getWord(4);
        break;
    default:
        break;
    }
    return out.str();
}

std::vector<std::string> describe(const DisplayListPtr& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->getItemCount(); ++i)
        items.push_back(describe(*list->getItem(i)));
    return items;
}

// A form of its own for the reader's tests: a text, a check box, an amount
// and a hidden field.
TaxFormDescPtr testForm() {
    std::istringstream text(R"(return|1|us|Federal|1
form|92|1|1|N|Info|Info
field|1|30|20|1||1|First name
field|31|13|1|2||11a|You were 65 or older
field|35|F|8|3||12|Number of dependents
field|1007|30|1|0|EH||Imported marker
)");
    return FormCatalog::read(text, "catalog")->getFormDesc(92);
}

std::unique_ptr<FormLayout> readLayout(const std::string& text) {
    std::istringstream in(text);
    return FormLayout::read(in, "test.form", *testForm());
}

TEST(FormLayout, CompilesToTheItemsOfAFormPage) {
    const std::unique_ptr<FormLayout> layout = readLayout(R"(# a comment
form 92

row 2
  0 text bold "Name"
  20 field 1
  60 centre 10 h1 "Mid \"quoted\""
row 3
  0 hline 40
row 4
  4 vline 6 3
  8 rect 12 1 shaded
  10 dots 30 small "Older\x97"
  80 field 31 2
  90 shape right
  96 right 8 "R"
  98 shape corner-top
formid 92
worksheet
row 6
  0 field 35 12
  2 rect 3 2 white
  break shown
end
page
row 8
  0 text "next"
  break hidden
)");
    const std::vector<std::string> expected = {
        "@ 2 0",
        "@ 2 0",
        "L 3 Name",
        "@ 2 20",
        "= 1 20",
        "@ 2 60",
        "C 12 10 Mid \"quoted\"",
        "@ 3 0",
        "| 3 0 1 40",
        "@ 4 0",
        "| 4 4 3 6",
        "[ 4 8 0 12 1",
        "@ 4 10",
        ". 7 30 Older\x97",
        "@ 4 80",
        "= 31 2",
        "@ 4 90",
        "t",
        "@ 4 96",
        "R 1 8 R",
        "@ 4 98",
        "b",
        "f 92",
        "* 6 0",
        "* 6 0",
        "= 35 12",
        "[ 6 2 1 3 2",
        "* 6 0",
        ";",
        "@ 8 0",
        ":",
        ";",
        "@ 8 0",
        "L 1 next",
        "@ 8 0",
        ":",
    };
    EXPECT_EQ(describe(layout->getDisplayList()), expected);
    // The page break of "page" counts either way; the two of "break" one way each.
    EXPECT_EQ(layout->getPageCount(), 3);
    EXPECT_EQ(layout->getPageCountMiniWks(), 3);
}

TEST(FormLayout, EveryCallerGetsAListOfItsOwn) {
    const std::unique_ptr<FormLayout> layout =
        readLayout("form 92\nrow 0\n0 field 1\n0 field 31\n0 field 35\n");
    const DisplayListPtr first = layout->getDisplayList();
    ASSERT_EQ(describe(*first->getItem(2)), "= 1 20");
    first->getItem(2)->setDWord(4, 99);
    EXPECT_EQ(describe(*layout->getDisplayList()->getItem(2)), "= 1 20");
    EXPECT_EQ(layout->getPageCount(), 1);
}

// The form compiler only reads, and compiles a page without copying it.
TEST(FormLayout, ReadersShareTheLayoutsOwnList) {
    const std::unique_ptr<FormLayout> layout =
        readLayout("form 92\nrow 0\n0 field 1\n0 field 31\n0 field 35\n");
    const DisplayListPtr shared = layout->getSharedDisplayList();
    EXPECT_EQ(shared.get(), layout->getSharedDisplayList().get());
    EXPECT_NE(shared.get(), layout->getDisplayList().get());
    EXPECT_EQ(describe(*shared->itemAt(2)), "= 1 20");
    EXPECT_EQ(shared->itemAt(2).get(), shared->getItem(2).get());
}

// A form with a box of the program's own (flag P), for the screen blocks.
std::unique_ptr<FormLayout> readScreenLayout(const std::string& text) {
    std::istringstream catalog(R"(return|1|us|Federal|1
form|92|1|1|N|Info|Info
field|1|30|20|1||1|First name
field|40|13|1|2|P||The program's own box
)");
    std::istringstream in(text);
    return FormLayout::read(in, "test.form", *FormCatalog::read(catalog, "catalog")->getFormDesc(92));
}

// The rows of a screen block are on the screen's page only; the page printed
// for filing closes up their space.
TEST(FormLayout, ScreenRowsStayOffThePagePrintedForFiling) {
    const std::unique_ptr<FormLayout> layout = readScreenLayout(R"(form 92
row 0
  0 text "Form"
screen
row 2
  0 field 40
  4 text "Program box"
row 4
  2 vline 2
end
row 8
  0 field 1
  2 vline 2
  4 rect 3 1 white
)");
    EXPECT_EQ(describe(layout->getSharedDisplayList()),
              (std::vector<std::string>{"@ 0 0", "@ 0 0", "L 1 Form", "@ 2 0", "@ 2 0", "= 40 1", "@ 2 4",
                                        "L 1 Program box", "@ 4 0", "| 4 2 2 2", "@ 8 0", "@ 8 0", "= 1 20",
                                        "| 8 2 2 2", "[ 8 4 1 3 1"}));
    EXPECT_EQ(describe(layout->getSharedFilingDisplayList()),
              (std::vector<std::string>{"@ 0 0", "@ 0 0", "L 1 Form", "@ 2 0", "@ 2 0", "= 1 20", "| 2 2 2 2",
                                        "[ 2 4 1 3 1"}));
    // A layout without screen rows prints the page it shows.
    const std::unique_ptr<FormLayout> plain =
        readLayout("form 92\nrow 0\n0 field 1\n0 field 31\n0 field 35\n");
    EXPECT_EQ(plain->getSharedFilingDisplayList().get(), plain->getSharedDisplayList().get());
}

TEST(FormLayout, ScreenBlocksHoldTheProgramsOwnBoxesAndNothingThatPrints) {
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"form 92\nrow 0\n0 field 1\n0 field 40\n",
         "line 4: field 40 is the program's own and must stand in a screen block"},
        {"form 92\nscreen\nrow 0\n0 field 1\n0 field 40\nend\n",
         "line 4: field 1 is printed for filing and cannot stand in a screen block"},
        {"form 92\nrow 0\n0 field 1\nscreen\nend\n", "line 5: the screen block has no rows"},
        {"form 92\nrow 0\n0 field 1\nscreen\nrow 2\n0 field 40\n",
         "line 4: the screen block begun here has no \"end\""},
        {"form 92\nrow 0\n0 field 1\npage\nscreen\nrow 2\n0 field 40\nend\nrow 4\n",
         "line 6: a page cannot begin inside a screen block"},
        {"form 92\nrow 0\n0 field 1\nscreen\nrow 2\n0 field 40\nworksheet\n",
         "line 7: a mini-worksheet cannot begin inside a screen block"},
        {"form 92\nrow 0\n0 field 1\nscreen\nrow 2\n0 field 40\nbreak shown\n",
         "line 7: a page break cannot stand inside a screen block"},
        {"form 92\nrow 0\n0 field 1\n0 vline 6\nscreen\nrow 2\n0 field 40\nend\n",
         "line 6: a vertical line reaches into the screen block from above"},
        {"form 92\nworksheet\nrow 0\n0 field 1\nscreen\n",
         "line 5: a screen block cannot begin inside a mini-worksheet"},
    };
    for (const Case& c : cases) {
        try {
            readScreenLayout(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Exceptions::MavletException& e) {
            EXPECT_EQ(e.getErrorText(), "test.form, " + c.error) << c.text;
        }
    }
}

TEST(FormLayout, MalformedLayoutsNameTheFileAndLine) {
    const std::string fields = "row 0\n0 field 1\n0 field 31\n0 field 35\n";
    const std::string longText(266, 'x');
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "line 1: the layout must begin with \"form\""},
        {"row 0\n", "line 1: the layout must begin with \"form\""},
        {"form 93\n", "line 1: the layout is for form 93, not form 92"},
        {"form 92\n", "line 1: the layout has no rows"},
        {"form 92\n" + fields + "worksheet\nrow 2\n", "line 6: the mini-worksheet begun here has no \"end\""},
        {"form 92\n" + fields + "page\n", "line 6: the page begun here has no row"},
        {"form 92\n" + fields + "worksheet\nend\n", "line 7: the mini-worksheet has no rows"},
        {"form 92\n" + fields + "end\n", "line 6: \"end\" without a mini-worksheet or screen block"},
        {"form 92\n" + fields + "worksheet\nrow 2\nworksheet\n",
         "line 8: a mini-worksheet cannot begin inside a mini-worksheet"},
        {"form 92\n" + fields + "worksheet\nrow 2\nend\nworksheet\n",
         "line 9: a row must come between two mini-worksheets"},
        {"form 92\n" + fields + "worksheet\nrow 2\nend\n0 text \"x\"\n", "line 9: an item outside a row"},
        {"form 92\n" + fields + "worksheet\nrow 2\npage\n",
         "line 8: a page cannot begin inside a mini-worksheet"},
        {"form 92\npage\n", "line 2: a page cannot begin before the first row"},
        {"form 92\n0 text \"x\"\n", "line 2: an item before the first row"},
        {"form 92\nrow 4\nrow 4\n", "line 3: row 4 does not come after row 4"},
        {"form 92\nrow 32768\n", "line 2: \"32768\" is not a number from 0 to 32767"},
        {"form 92\nrow -2\n", "line 2: \"-2\" is not a number from 0 to 32767"},
        {"form 92\nrow 4x\n", "line 2: \"4x\" is not a number from 0 to 32767"},
        {"form 92\nrow 99999999999999999999\n",
         "line 2: \"99999999999999999999\" is not a number from 0 to 32767"},
        {"form 92\nrow 0\n256 text \"x\"\n", "line 3: \"256\" is not a number from 0 to 255"},
        {"form 92\nrow 0\n0 dots 300 \"x\"\n", "line 3: \"300\" is not a number from 0 to 255"},
        {"form 92\nrow 0\n0 text \"" + longText + "x\"\n", "line 3: the text is longer than 266 characters"},
        {"form 92\nrow 0\n0 right 5 \"" + longText + "\"\n",
         "line 3: the text is longer than 265 characters"},
        {"form 92\nrow 0\n0 text \"open\n", "line 3: the text has no closing quote"},
        {"form 92\nrow 0\n0 text \"a\\x00\"\n", "line 3: a text cannot hold a zero byte"},
        {"form 92\nrow 0\n0 text \"a\\q\"\n", "line 3: unknown escape \"\\q\" in a text"},
        {"form 92\nrow 0\n0 text huge \"a\"\n", "line 3: unknown font \"huge\""},
        {"form 92\nrow 0\n0 text\n", "line 3: the text is missing"},
        {"form 92\nrow 0\n0 text bold\n", "line 3: the text is missing"},
        {"form 92\nrow 0\n0 text \"a\" \"b\"\n", "line 3: \"b\" is one word too many"},
        {"form 92\nrow 0\n0 field 2\n", "line 3: field 2 is not a field of form 92"},
        {"form 92\nrow 0\n0 field 1007\n", "line 3: field 1007 is hidden and stands on no page"},
        {"form 92\nrow 0\n0 field 1\nrow 2\n0 field 1\n", "line 5: field 1 already stands on line 3"},
        {"form 92\nrow 0\n0 field 1\n0 field 31\n",
         "line 4: field 35 (Number of dependents) of form 92 is on no page"},
        {"form 92\nrow 0\n0 field 1 0\n", "line 3: \"0\" is not a number from 1 to 255"},
        {"form 92\nrow 0\n0 shape star\n", "line 3: unknown shape \"star\""},
        {"form 92\nrow 0\n0 hline 10 3\n", "line 3: a horizontal line cannot be of kind 3"},
        {"form 92\nrow 0\n0 vline 10 1\n", "line 3: a vertical line cannot be of kind 1"},
        {"form 92\nrow 0\n0 rect 10 1 grey\n", "line 3: \"grey\" is neither shaded nor white"},
        {"form 92\nrow 0\nbreak sometimes\n", "line 3: \"sometimes\" is neither shown nor hidden"},
        {"form 92\nformid 52\n", "line 2: the layout's fields are fields of form 92, not of form 52"},
        {"form 92\nform 92\n", "line 2: a second \"form\""},
        {"form 92\nrow 0\n0 paint\n", "line 3: unknown item \"paint\""},
        {"form 92\nbox 1\n", "line 2: unknown statement \"box\""},
        {"form 92\n\"row\" 1\n", "line 2: a statement cannot begin with a text"},
        {"form 92\nrow \"1\"\n", "line 2: a text where a row number belongs"},
        {"form 92\nrow 0\n0 te\"xt\n", "line 3: a word cannot hold a quote or a zero byte"},
    };
    for (const Case& c : cases) {
        try {
            readLayout(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Exceptions::MavletException& e) {
            EXPECT_EQ(e.getErrorText(), "test.form, " + c.error) << c.text;
            EXPECT_EQ(e.getClassName(), "FormLayout");
        }
    }
}

// The installed forms, read the way the form pane reads them.
class InstalledFormsTest : public datatiertest::InstalledTest {
protected:
    void SetUp() override {
        InstalledTest::SetUp();
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
        store.createTaxReturn(5);
    }

    // The field items of a page, and the texts of its items.
    static std::vector<int> fieldsOf(const DisplayListPtr& list) {
        std::vector<int> fields;
        for (int i = 0; i < list->getItemCount(); ++i)
            if (list->getItem(i)->getOpcode() == '=')
                fields.push_back(static_cast<int>(list->getItem(i)->getDWord(4)));
        return fields;
    }
    static std::set<std::string> textsOf(const DisplayListPtr& list) {
        std::set<std::string> texts;
        for (int i = 0; i < list->getItemCount(); ++i) {
            const DisplayItem& item = *list->getItem(i);
            if (item.getOpcode() == 'L')
                texts.insert(item.getText(5));
            else if (item.getOpcode() == 'C' || item.getOpcode() == 'R' || item.getOpcode() == '.')
                texts.insert(item.getText(6));
        }
        return texts;
    }

    TaxDataStoreHandle store;
    TaxReturnHandle federal;
};

TEST_F(InstalledFormsTest, EveryFieldOfEveryFormStandsOnItsPageOnce) {
    int forms = 0;
    for (TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL(); returns.next()) {
        TaxReturnHandle taxReturn = returns.getTaxReturnHandle();
        for (const TaxFormDescPtr& desc : taxReturn.body("test").getFormDescs()) {
            const Primitives::MVImmutableFormIdentifier id(desc->getID(), false);
            const TaxFormHandle form = taxReturn.getOrCreateForm(id, 1);
            const DisplayListPtr list = form.getDisplayList();
            ASSERT_FALSE(list.isNull()) << "form " << desc->getID();
            ++forms;

            std::map<int, int> seen;
            for (int field : fieldsOf(list))
                ++seen[field];
            for (const FormFieldDescPtr& field : desc->getFieldDescs()) {
                const int expected = field->get().hidden ? 0 : 1;
                EXPECT_EQ(seen[field->getID()], expected)
                    << "form " << desc->getID() << " field " << field->getID();
                seen.erase(field->getID());
            }
            EXPECT_TRUE(seen.empty()) << "form " << desc->getID() << " shows a field it does not have";
            // Every field item stands on a row: an origin item comes first.
            const char first = static_cast<char>(list->getItem(0)->getOpcode());
            EXPECT_TRUE(first == '@' || first == '*') << "form " << desc->getID();
        }
    }
    EXPECT_EQ(forms, 17);
}

TEST_F(InstalledFormsTest, Form1040HasBothPagesWithTheLinesOfThePublicForm) {
    const TaxFormHandle form1040 = federal.getTaxForm(Primitives::MVImmutableFormIdentifier(1, false), 1);
    const DisplayListPtr list = form1040.getDisplayList();
    const TaxFormDescHandle desc = form1040.getDescriptorHandle();
    EXPECT_EQ(desc.getPageCount(), 2);
    EXPECT_EQ(desc.getPageCountMiniWks(), 2);

    int breaks = 0, worksheets = 0;
    unsigned char lastOrigin = '@';
    for (int i = 0; i < list->getItemCount(); ++i) {
        const unsigned char op = list->getItem(i)->getOpcode();
        breaks += op == ':' || op == ';';
        // A mini-worksheet's items are placed by '*' origins, the rest by '@'.
        if (op == '@' || op == '*') {
            worksheets += op == '*' && lastOrigin == '@';
            lastOrigin = op;
        }
    }
    EXPECT_EQ(breaks, 2);
    EXPECT_EQ(worksheets, 3);

    // The line numbers of the public form, 1 to 77, with their letters.
    const std::set<std::string> texts = textsOf(list);
    for (int line = 1; line <= 77; ++line) {
        const std::string number = std::to_string(line);
        EXPECT_TRUE(texts.count(number) || texts.count(number + "a")) << "line " << line;
    }
    for (const char* line :
         {"6a", "8a", "9a", "15a", "15b", "20b", "31a", "39a", "39b", "40", "66a", "66b", "74a"})
        EXPECT_TRUE(texts.count(line)) << line;
    for (const char* label :
         {"Wages, salaries, tips, etc. Attach Form(s) W-2", "U.S. Individual Income Tax Return",
          "Add lines 44 and 45", "Estimated tax penalty (see page 62)"})
        EXPECT_TRUE(texts.count(label)) << label;

    // The boxes are the form's own fields: the wages box is line 7's.
    EXPECT_EQ(form1040.getFormField(2070).getLineNumber(), "7");
    EXPECT_EQ(form1040.getFormField(186).getLineNumber(), "76");
}

// The W-2's boxes of the program (whose W-2 it is, whether an import may
// replace it) and the dependents' dates of birth of Form 1040 show on
// screen and are left off the page printed for filing; every other field
// prints.
TEST_F(InstalledFormsTest, TheProgramsOwnBoxesStayOffThePagesPrintedForFiling) {
    struct Case {
        int form;
        std::set<int> screenOnly;
    } cases[] = {
        {52, {1, 2}},
        {1, {4015, 4016, 4025, 4026, 4035, 4036, 4045, 4046}},
        {3, {3}},
        {2, {}},
    };
    for (const Case& c : cases) {
        const TaxFormHandle form =
            federal.getOrCreateForm(Primitives::MVImmutableFormIdentifier(c.form, false), 1);
        const std::vector<int> shown = fieldsOf(form.getDisplayListToRead());
        const std::vector<int> printed = fieldsOf(form.getFilingDisplayListToRead());
        std::set<int> left;
        for (int field : shown)
            if (std::find(printed.begin(), printed.end(), field) == printed.end())
                left.insert(field);
        EXPECT_EQ(left, c.screenOnly) << "form " << c.form;
        EXPECT_EQ(shown.size(), printed.size() + c.screenOnly.size()) << "form " << c.form;
        for (int field : c.screenOnly)
            EXPECT_TRUE(form.getFormField(field).isScreenOnly()) << field;
    }
    EXPECT_FALSE(federal.getTaxForm(Primitives::MVImmutableFormIdentifier(52, false), 1)
                     .getFormField(10)
                     .isScreenOnly());
    // The W-2's texts beside its own boxes go with them.
    const TaxFormHandle w2 = federal.getTaxForm(Primitives::MVImmutableFormIdentifier(52, false), 1);
    EXPECT_TRUE(textsOf(w2.getDisplayListToRead()).count("Keep these entries when importing"));
    EXPECT_FALSE(textsOf(w2.getFilingDisplayListToRead()).count("Keep these entries when importing"));
}

TEST_F(InstalledFormsTest, ValuesAndKindsComeFromTheFormCopy) {
    const TaxFormHandle w2 = federal.getOrCreateForm(Primitives::MVImmutableFormIdentifier(52, false), 2);
    federal.setFieldValue(Primitives::MVImmutableFormIdentifier(52, false), 10, 2, "52000", false);
    const std::vector<int> fields = fieldsOf(w2.getDisplayList());
    ASSERT_FALSE(fields.empty());
    // The page names fields; their values and kinds are the copy's.
    EXPECT_EQ(*w2.getFormField(fields[0]).getData(false), "");
    EXPECT_TRUE(w2.getFormField(fields[0]).isBoolean());
    EXPECT_EQ(*w2.getFormField(10).getData(false), "52,000");
    EXPECT_EQ(federal.getTaxForm(Primitives::MVImmutableFormIdentifier(52, false), 1)
                  .getFormField(10)
                  .getData(false)
                  ->size(),
              0u);
}

TEST_F(InstalledFormsTest, AFormWithoutPagesHasNoDisplayList) {
    TaxFormDescPtr desc(
        new TaxFormDesc(TaxFormDesc::Definition{7, kFederalReturn, 1, false, false, "x", "x", ""}));
    EXPECT_EQ(FormLayout::forForm(*desc), nullptr);
    EXPECT_EQ(TaxFormDescHandle(desc).getPageCount(), 0);
}

TEST_F(InstalledFormsTest, AMissingOrBrokenLayoutFileFailsWithItsName) {
    TaxFormDescPtr missing(new TaxFormDesc(
        TaxFormDesc::Definition{7, kFederalReturn, 1, false, false, "x", "x", "nothere.form"}));
    try {
        FormLayout::forForm(*missing);
        ADD_FAILURE() << "a missing layout was read";
    } catch (const Exceptions::MavletException& e) {
        EXPECT_NE(e.getErrorText().find("nothere.form cannot be read."), std::string::npos)
            << e.getErrorText();
    }
    writeFile(std::string(kInstallation) + "\\forms\\broken.form", "form 7\nrow 0\n0 field 39\n");
    TaxFormDescPtr broken(new TaxFormDesc(
        TaxFormDesc::Definition{7, kFederalReturn, 1, false, false, "x", "x", "broken.form"}));
    broken->addField(TaxDataMgr::getInstance().getCatalog()->getFormDesc(7)->getFieldDesc(39));
    broken->addField(TaxDataMgr::getInstance().getCatalog()->getFormDesc(7)->getFieldDesc(57));
    try {
        FormLayout::forForm(*broken);
        ADD_FAILURE() << "a broken layout was read";
    } catch (const Exceptions::MavletException& e) {
        EXPECT_NE(e.getErrorText().find("broken.form, line 3: field 57 (Ordinary dividends from payer 1)"),
                  std::string::npos)
            << e.getErrorText();
    }
    // A layout file name that would leave the forms folder is refused.
    TaxFormDescPtr escaping(new TaxFormDesc(
        TaxFormDesc::Definition{7, kFederalReturn, 1, false, false, "x", "x", "..\\catalog.txt"}));
    EXPECT_THROW(FormLayout::forForm(*escaping), Exceptions::MavletException);
}

} // namespace
