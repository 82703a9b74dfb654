// An interview page as the program shows it: when the interview view has
// loaded the page, its listener binds it to the return, as the view
// handler does, and the page shows the return's values.

#include "HtmlTestSupport.h"

#include "ProgramSettings.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxReturnHandle.h"
#include "html/binder/HtmlPageBinder.h"

#include <sstream>

namespace htmltest {
namespace {

// Adds a return with two forms to the browser fixture. The base class is built first, so the
// platform session is running before the catalog is read.
class InterviewPageBindingTest : public HtmlViewTest {
protected:
    // Field 7 carries the flag C and field 8 does not, which the read-only checks below depend on.
    // The length 40 of field 20 comes back as the maxlength of its text box.
    InterviewPageBindingTest() {
        std::istringstream text(R"(return|1|us|Federal|1
form|201|1|1|N|W-2|Wage and Tax Statement
field|3|30|30|1||c|Employer name
field|5|F|12|2||1|Wages
field|6|F|12|3||2|Withheld
field|7|F|12|4|C|3|Social security wages
field|8|F|12|5||5|Locked amount
field|13|13|1|6||13|Statutory employee
field|14|13|1|7||13|Retirement plan
field|15|31|2|8|R|15|State
choice||Choose a state
choice|CA|California
choice|NY|New York
field|20|30|40|9||n|Notes
form|100|1|1|N|Info|Info
field|1|13|1|1||1|Single
field|2|13|1|2||2|Joint
field|3|13|1|3||3|Separate
field|4|30|20|4||4|Name
)");
        store = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
            new DataMgmt::TaxDataStore(DataMgmt::FormCatalog::read(text, "interview"))));
        federal = store.createTaxReturn(1);
        federal.setMVInt16Property("ui_prop_interview_instance", 0);
        federal.setMVInt16Property("ui_prop_form_copy", 0);
    }
    // Runs before the members and the base class go, so the manager is freed while the handles and
    // the session are still alive.
    ~InterviewPageBindingTest() override { DataMgmt::TaxDataMgr::freeInstance(); }

    // Writes to copy 1, the same copy number the binder is given below.
    void set(int form, int field, const char* value) {
        federal.setFieldValue(Primitives::MVImmutableFormIdentifier(form, false), field, 1, value, false);
    }

    ProgramSettings settings;
    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
};

// Fields 6, 8 and 13 of form 201 are left unset on purpose, to show what the page makes of a
// missing value.
TEST_F(InterviewPageBindingTest, ALoadedPageShowsTheReturnsValues) {
    set(201, 3, "Bolt & Nut <Inc>");
    set(201, 5, "52000");
    set(201, 7, "52000");
    set(201, 14, "X");
    set(201, 15, "CA");
    set(201, 20, "First job");
    set(100, 2, "X");
    set(100, 4, "Lee Doe");
    std::string focus;
    // Has to be in place before the page is shown, because showInterview runs until idle and the
    // load event arrives within that call.
    owner.answerBrowserEvent = [&](MvcMgmt::MvcBrowserEvent& event) {
        // The owner passes every browser event it records to this function, so all but the one
        // that binds must be turned away.
        if (event.getId() != 1100)
            return;
        HTMLMgmt::HtmlPageBinder binder(HTMLMgmt::documentOf(event.getDocument()), store, federal, 1);
        // The result is the element to receive the focus and may be null, which is recorded as an
        // empty id. It is read while the binder still exists.
        const HTMLMgmt::MVFormFieldElementPtr& element = binder.bindPage(false);
        focus = element.isNull() ? "" : element->getElement()->getAttribute("id");
    };
    // By the time this returns the page is loaded and bound, so the checks can read it at once.
    testdriver::PageDriver& page = showInterview("interview.htm");

    const struct {
        const char* id;
        const char* attribute;
        const char* value;
    } shown[] = {
        {"employer", "value", "Bolt & Nut <Inc>"},
        {"wages", "value", "52000"},
        {"withheld", "value", ""},
        {"sswages", "value", "52000"},
        {"sswages", "readonly", "true"},
        {"sswages", "tabindex", "-1"},
        {"locked", "readonly", ""},
        {"locked", "tabindex", "0"},
        {"statutory", "checked", ""},
        {"retirement", "checked", "true"},
        {"single", "checked", ""},
        {"joint", "checked", "true"},
        {"notes", "maxlength", "40"},
    };
    // An unset amount shows as empty and an unset box as not checked, while "X" checks one. Field
    // 7 is read-only and out of the tab order; field 8, in spite of its name, stays editable with
    // tabindex 0.
    for (const auto& s : shown)
        EXPECT_EQ(page.attribute(s.id, s.attribute), s.value) << s.id << " " << s.attribute;
    EXPECT_EQ(page.attribute("state", "value"), "CA");
    // A text area and a read-only field hold their value as content, not in a value attribute, so
    // the inner text is compared.
    EXPECT_EQ(testdriver::PageDriver::innerText(page.element("notes").get()), "First job");
    EXPECT_EQ(testdriver::PageDriver::innerText(page.element("rofield").get()), "Lee Doe");
    // The tag is built from form and field number: form 100, field 4.
    EXPECT_EQ(page.attribute("rofield", "tmptitle"), "100.4");
    EXPECT_NE(page.attribute("continue", "disabled"), "true") << "the interview offers its buttons";
    // The first field of the form takes the focus although it already has a value.
    EXPECT_EQ(focus, "employer");
}

} // namespace
} // namespace htmltest
