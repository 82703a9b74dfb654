// Elements of a page that stand for form fields: which kind of wrapper the
// factory gives each element, how the form and field are read from the
// identifying attribute, and how a field's text is written into each kind
// and read back.

#include "PageTestSupport.h"

#include "datatier/base/MavletException.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "html/elements/FormFieldElementFactory.h"

namespace htmltest {
namespace {

using HTMLMgmt::FormFieldElementFactory;
using HTMLMgmt::MVFormFieldElementPtr;
using Primitives::StringPtr;

const char* const kCatalog = R"(return|1|us|Federal|1
form|112|1|1|N|Info|Info
field|35|30|20|1||1|Name
field|36|13|1|2||2|Box
field|30|30|1|3|R|3|Status
choice|1|Single
choice|2|Married
choice||Unknown
field|40|30|40|4||4|Notes
)";

class FormFieldElementsTest : public ReturnPageTest {
protected:
    FormFieldElementsTest() : ReturnPageTest(kCatalog) {}

    MVFormFieldElementPtr wrap(const std::string& id) {
        return FormFieldElementFactory::getInstance().createFormFieldElement(element(id));
    }
    static StringPtr text(const char* value) { return StringPtr(new std::string(value)); }
};

TEST_F(FormFieldElementsTest, TheFactoryGivesEachElementItsKind) {
    load(R"(<span id="s1">x</span><SPAN id="s2">y</SPAN>
<input id="t1" type="text" name="112.35"><input id="t2" type="TEXT" name="112.35">
<input id="c1" type="checkbox" name="112.36"><input id="r1" type="Radio" name="g" value="112.36">
<input id="h1" type="hidden" class="formsync" name="112.35">
<input id="h2" type="hidden" class="FormSync" name="112.35">
<input id="h3" type="hidden" class="formsync other" name="112.35">
<select id="l1" name="112.30"><option>a</option></select>
<select id="l2" name="FileList"></select><select id="l3" name="instanceList"></select>
<textarea id="a1" name="112.40"></textarea>
<input id="b1" type="submit" title="5500"><input id="b2" type="button"><input id="p1" type="password">
<div id="d1">z</div><a id="k1" href="x">k</a>)");
    const struct {
        const char* id;
        int kind; // -1: no wrapper
    } cases[] = {
        {"s1", HTMLMgmt::kSpanElement},
        {"s2", HTMLMgmt::kSpanElement},
        {"t1", HTMLMgmt::kTextElement},
        {"t2", HTMLMgmt::kTextElement},
        {"c1", HTMLMgmt::kCheckBoxElement},
        {"r1", HTMLMgmt::kRadioElement},
        {"h1", HTMLMgmt::kFormSyncElement},
        {"h2", -1},
        {"h3", -1},
        {"l1", HTMLMgmt::kSelectElement},
        {"l2", -1},
        {"l3", -1},
        {"a1", HTMLMgmt::kTextAreaElement},
        {"b1", -1},
        {"b2", -1},
        {"p1", -1},
        {"d1", -1},
        {"k1", -1},
    };
    for (const auto& c : cases) {
        MVFormFieldElementPtr wrapped = wrap(c.id);
        EXPECT_EQ(wrapped.isNull() ? -1 : wrapped->getElementType(), c.kind) << c.id;
    }
    EXPECT_TRUE(
        FormFieldElementFactory::getInstance().createFormFieldElement(HTMLMgmt::HtmlElementPtr()).isNull());
}

TEST_F(FormFieldElementsTest, TheIdentifyingAttributeNamesFormAndField) {
    const struct {
        const char* name;
        int form;
        int field;
    } cases[] = {
        {"112.35", 112, 35},   {"112", 112, 112}, {"", 0, 0},    {".35", 0, 35},
        {"112.35.7", 112, 35}, {" 7.3x", 7, 3},   {"abc", 0, 0},
    };
    for (const auto& c : cases) {
        load(std::string("<input id='t' type='text' name='") + c.name + "'>");
        MVFormFieldElementPtr wrapped = wrap("t");
        ASSERT_FALSE(wrapped.isNull());
        EXPECT_EQ(wrapped->getFormId(), c.form) << "'" << c.name << "'";
        EXPECT_EQ(wrapped->getFieldId(), c.field) << "'" << c.name << "'";
    }

    load("<input id='t' type='text' name='112.35'><input id='r' type='radio' name='group' value='112.35'>"
         "<span id='s' tmptitle='9.35'>v</span><input id='c' type='checkbox' name='112.36'>");
    MVFormFieldElementPtr text = wrap("t");
    MVFormFieldElementPtr radio = wrap("r");
    EXPECT_EQ(radio->getFormId(), 112) << "a radio button names its field in value, whatever its group";
    EXPECT_EQ(radio->getFieldId(), 35);
    EXPECT_TRUE(text->isSameField(*radio)) << "the same field whatever the kinds";
    EXPECT_FALSE(text->isSameField(*wrap("s")));
    EXPECT_FALSE(text->isSameField(*wrap("c")));

    text->setFormFieldId(40);
    EXPECT_EQ(attribute("t", "name"), "112.40");
    EXPECT_EQ(text->getFieldId(), 40) << "the wrapper follows its element";
    wrap("s")->setFormFieldId(41);
    EXPECT_EQ(attribute("s", "tmptitle"), "9.41");
}

TEST_F(FormFieldElementsTest, CheckBoxesAndRadioButtonsStandForX) {
    load("<input id='c' type='checkbox' name='112.36'><input id='r' type='radio' name='g' value='112.36'>");
    for (const char* id : {"c", "r"}) {
        MVFormFieldElementPtr box = wrap(id);
        EXPECT_TRUE(box->isCheckable());
        EXPECT_EQ(box->getMaxLength(), 1);
        EXPECT_EQ(*box->getValue(), "") << id;
        for (const char* other : {"x", " X", "", "XX"}) {
            box->setValue(text("X"));
            EXPECT_EQ(*box->getValue(), "X") << id;
            EXPECT_EQ(attribute(id, "checked"), "true");
            box->setValue(text(other));
            EXPECT_EQ(*box->getValue(), "") << id << " '" << other << "'";
        }
    }
    EXPECT_EQ(wrap("c")->getReadOnlyAttributeName(), "readonly");
    EXPECT_EQ(wrap("r")->getReadOnlyAttributeName(), "disabled");
}

TEST_F(FormFieldElementsTest, TextInputsAndAreasShowTheTextAsItIs) {
    load("<input id='t' type='text' name='112.35' maxlength='12'><input id='u' type='text' name='112.35'>"
         "<textarea id='a' name='112.40'>old</textarea>");
    MVFormFieldElementPtr input = wrap("t");
    EXPECT_EQ(input->getMaxLength(), 12);
    EXPECT_EQ(wrap("u")->getMaxLength(), 0) << "no maxlength";
    EXPECT_FALSE(input->isCheckable());
    input->setValue(text("  Pat & <Lee>  "));
    EXPECT_EQ(*input->getValue(), "  Pat & <Lee>  ");
    EXPECT_EQ(attribute("t", "value"), "  Pat & <Lee>  ");

    MVFormFieldElementPtr area = wrap("a");
    EXPECT_EQ(*area->getValue(), "old");
    area->initialize(field(112, 1, 40));
    EXPECT_EQ(attribute("a", "maxlength"), "40") << "the field's display length";
    EXPECT_EQ(area->getMaxLength(), 40);
    area->setValue(text("a <b> note"));
    EXPECT_EQ(innerText("a"), "a <b> note") << "text, never markup";
    EXPECT_EQ(*area->getValue(), "a <b> note");
}

TEST_F(FormFieldElementsTest, SelectListsShowTheFieldsChoices) {
    struct Case {
        const char* options;
        bool kept;
    } cases[] = {
        {"<option value='1' class='keep'>Single</option><option value='2'>Married</option>"
         "<option>Unknown</option>",
         true},
        {"<option value='1'>Single</option><option value='2'>Married</option>", false},
        {"<option value='1'>Single</option><option value='2'>Married</option><option>Unknown</option>"
         "<option>Extra</option>",
         false},
        {"<option value='1'>Single</option><option value='2'>Wed</option><option>Unknown</option>", false},
        {"", false},
    };
    for (const Case& c : cases) {
        load(std::string("<select id='l' name='112.30'>") + c.options + "</select>");
        MVFormFieldElementPtr list = wrap("l");
        list->initialize(field(112, 1, 30));
        std::vector<std::string> shown;
        for (auto it = element("l")->getChildren(); !it->atEOL(); it->next()) {
            HTMLMgmt::HtmlElementPtr option = it->getHtmlElement();
            shown.push_back(option->getInnerText() + "=" + option->getAttribute("value") +
                            (option->getAttribute("class") == "keep" ? "*" : ""));
        }
        // An option without a value reads its text as its value, as in the browser.
        const std::vector<std::string> expected = {c.kept ? "Single=1*" : "Single=1", "Married=2",
                                                   "Unknown=Unknown"};
        EXPECT_EQ(shown, expected) << c.options;
    }

    MVFormFieldElementPtr list = wrap("l");
    HTMLMgmt::HtmlElementPtr listElement = element("l");
    auto* select = dynamic_cast<HTMLMgmt::HtmlSelectElement*>(listElement.get());
    ASSERT_NE(select, nullptr);
    list->setValue(text("2"));
    EXPECT_EQ(select->getSelectedIndex(), 1);
    EXPECT_EQ(*list->getValue(), "2");
    list->setValue(text("9"));
    EXPECT_EQ(select->getSelectedIndex(), 1) << "a value no option has leaves the selection";
    EXPECT_EQ(*list->getValue(), "2");
    list->setValue(text("Unknown"));
    EXPECT_EQ(select->getSelectedIndex(), 2);
    select->setSelectedIndex(-1);
    EXPECT_EQ(*list->getValue(), "");
}

TEST_F(FormFieldElementsTest, SpansShowTheFieldAndFormSyncInputsHoldNothing) {
    load(
        "<span id='s' tmptitle='112.35'> </span><input id='h' type='hidden' class='formsync' name='112.35'>");
    MVFormFieldElementPtr span = wrap("s");
    span->setValue(text("Pat <&>"));
    EXPECT_EQ(innerText("s"), "Pat <&>");
    EXPECT_EQ(*span->getValue(), "Pat <&>");
    span->setValue(text(""));
    EXPECT_EQ(innerText("s"), "") << "an emptied field leaves no earlier value shown";

    MVFormFieldElementPtr sync = wrap("h");
    for (int i = 0; i < 2; ++i) {
        try {
            if (i == 0)
                sync->setValue(text("X"));
            else
                sync->getValue();
            ADD_FAILURE() << "no exception";
        } catch (const Exceptions::MavletException& e) {
            EXPECT_EQ(e.getErrorText(), "set not supported by hidden elements");
        }
    }
}

} // namespace
} // namespace htmltest

namespace htmltest {
namespace {

// What the user leaves in an element is read back in the text the data tier
// stores for the field.
TEST_F(FormFieldElementsTest, WhatTheUserEntersReachesTheFieldInItsTextForm) {
    load("<input id='box' type='checkbox' name='112.36'><input id='name' type='text' name='112.35'>"
         "<select id='status' name='112.30'></select>");
    MVFormFieldElementPtr status = wrap("status");
    status->initialize(field(112, 1, 30));
    browser.click("box");
    browser.focus("name");
    browser.type("Pat Lee");
    browser.chooseOption("status", 1);

    DataMgmt::TaxDataMgrHandle& manager = DataMgmt::TaxDataMgrHandle::getInstance();
    const struct {
        const char* id;
        int field;
        const char* stored;
    } cases[] = {{"box", 36, "X"}, {"name", 35, "Pat Lee"}, {"status", 30, "2"}};
    for (const auto& c : cases) {
        MVFormFieldElementPtr element = c.field == 30 ? status : wrap(c.id);
        manager.editFormField(field(112, 1, c.field), *element->getValue());
        EXPECT_EQ(*field(112, 1, c.field).getData(true), c.stored) << c.id;
    }
}

} // namespace
} // namespace htmltest
