/*
 * Exercises the document object model through the COM interfaces a host program uses: attributes,
 * select lists, collections, inner text and HTML, styles and text editing. Small helpers build
 * VARIANT arguments, free what the calls hand out, and turn collections into counts that are easy
 * to compare. Each test loads interview.htm or a short piece of markup, changes elements through
 * one interface and then reads the effect back, often through another. Expected values therefore
 * depend on the content of interview.htm, and an edit to that page can break several tests.
 */
#include "BrowserFixture.h"

namespace browsertest {
namespace {

using Driver = testdriver::BrowserDriver;

// The BSTR inside belongs to the caller, who must clear the variant or pass it to set, which does
// so.
VARIANT textValue(const char16_t* text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = browser::toBstr(text);
    return v;
}

VARIANT boolValue(bool state) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so a C++ bool must be translated and not simply assigned.
    v.boolVal = state ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT numberValue(LONG number) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = number;
    return v;
}

// Takes over the value and clears it at the end, so calls can pass textValue(...) directly. The
// parameter is a shallow copy of the caller's VARIANT; a caller that kept its own copy must not
// use or clear the string afterwards.
void set(IHTMLElement* element, const char16_t* name, VARIANT value) {
    BSTR nameText = browser::toBstr(name);
    EXPECT_EQ(element->setAttribute(nameText, value, 0), S_OK);
    SysFreeString(nameText);
    VariantClear(&value);
}

// Tells whether there was anything to remove: in the test below the first call for "checked" gives
// true and the second gives false.
bool removeAttribute(IHTMLElement* element, const char16_t* name) {
    BSTR nameText = browser::toBstr(name);
    VARIANT_BOOL removed = VARIANT_FALSE;
    element->removeAttribute(nameText, 0, &removed);
    SysFreeString(nameText);
    return removed == VARIANT_TRUE;
}

std::string html(IHTMLElement* element) {
    BSTR text = nullptr;
    element->get_innerHTML(&text);
    std::string result = narrow(text);
    SysFreeString(text);
    return result;
}

LONG length(IDispatch* collection) {
    ComRef<IHTMLElementCollection> list;
    collection->QueryInterface(IID_IHTMLElementCollection, reinterpret_cast<void**>(list.put()));
    // The count starts at -1 so that a getter that leaves it alone cannot pass for an empty
    // collection.
    LONG count = -1;
    list->get_length(&count);
    return count;
}

// The result is a collection again, so calls can be nested: tags(tags(all, "input"), "select")
// looks for select elements among the inputs and finds none.
ComRef<IDispatch> tags(IDispatch* collection, const char16_t* tag) {
    ComRef<IHTMLElementCollection> list;
    collection->QueryInterface(IID_IHTMLElementCollection, reinterpret_cast<void**>(list.put()));
    VARIANT name = textValue(tag);
    ComRef<IDispatch> found;
    list->tags(name, found.put());
    VariantClear(&name);
    return found;
}

ComRef<IDispatch> children(IHTMLElement* element) {
    ComRef<IDispatch> list;
    element->get_children(list.put());
    return list;
}

LONG sourceIndex(IHTMLElement* element) {
    // Starts at -2 because -1 is a real answer, given for an element that is not in the tree.
    LONG index = -2;
    element->get_sourceIndex(&index);
    return index;
}

TEST_F(BrowserTest, AttributesReadAsTheProgramExpects) {
    load("interview.htm");
    struct Case {
        const char* id;
        const char* name;
        const char* expected;
    };
    // Names are matched without regard to case, as MAXLENGTH and Title show. Flags such as checked
    // and disabled read as "true" when present and as an empty string when absent, and so does an
    // unknown name like "missing".
    const Case cases[] = {
        {"employer", "value", "Acme Tools"},
        {"wages", "value", ""},
        {"employer", "maxlength", "30"},
        {"wages", "MAXLENGTH", "12"},
        {"withheld", "maxlength", ""}, // missing: "", not the real control's 2147483647
        {"notes", "rows", "3"},
        {"locked", "tabindex", "-1"},
        {"statutory", "checked", "true"},
        {"retirement", "checked", ""}, // unchecked without the attribute
        {"separate", "disabled", "true"},
        {"joint", "disabled", ""},
        {"locked", "readonly", "true"},
        {"single", "value", "100.1"},
        {"retirement", "value", "on"},
        {"state", "value", "NY"},
        {"notes", "value", "Second job"},
        {"rofield", "Title", "100.4"},
        {"rofield", "name", "100.4"},
        {"continue", "type", "submit"},
        {"rofield", "missing", ""},
        {"helplink", "href", "help.htm#edition=2006"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(attribute(c.id, c.name), c.expected) << c.id << " " << c.name;
}

TEST_F(BrowserTest, SettingAttributesChangesTheLiveState) {
    load("interview.htm");
    // The reference stays good across the change of id further down; only lookups by the old id
    // stop working.
    ComRef<IHTMLElement> wages = byId("wages");
    set(wages.get(), u"VALUE", textValue(u"52,000"));
    EXPECT_EQ(attribute("wages", "value"), "52,000");
    set(wages.get(), u"maxlength", textValue(u"100000"));
    EXPECT_EQ(attribute("wages", "maxlength"), "100000");
    set(wages.get(), u"ID", textValue(u"salary"));
    // Lookup follows the id at once: the old one finds nothing and the new one finds the same
    // field.
    EXPECT_FALSE(byId("wages"));
    EXPECT_EQ(attribute("salary", "id"), "salary");

    ComRef<IHTMLElement> retirement = byId("retirement");
    set(retirement.get(), u"checked", boolValue(true));
    EXPECT_EQ(attribute("retirement", "checked"), "true");
    EXPECT_TRUE(removeAttribute(retirement.get(), u"CHECKED"));
    EXPECT_EQ(attribute("retirement", "checked"), "");
    EXPECT_FALSE(removeAttribute(retirement.get(), u"checked"));

    set(retirement.get(), u"disabled", boolValue(true));
    EXPECT_EQ(attribute("retirement", "disabled"), "true");
    set(retirement.get(), u"disabled", boolValue(false));
    // Setting a flag to false reads back like a flag that was never there, as an empty string.
    EXPECT_EQ(attribute("retirement", "disabled"), "");

    // Checking a radio button unchecks the rest of its group.
    set(byId("joint").get(), u"checked", boolValue(true));
    EXPECT_EQ(attribute("joint", "checked"), "true");
    // The button that lost its mark reads "false" here, not the empty string that a removed
    // attribute gives.
    EXPECT_EQ(attribute("single", "checked"), "false");

    BSTR className = nullptr;
    byId("video")->get_className(&className);
    EXPECT_EQ(narrow(className), "videohelp");
    SysFreeString(className);
}

TEST_F(BrowserTest, TabIndexIsTheAttributeElseZero) {
    load("interview.htm");
    struct Case {
        const char* id;
        SHORT expected;
    };
    for (const Case& c : {Case{"employer", 0}, Case{"withheld", 2}, Case{"locked", -1}, Case{"rofield", 0}}) {
        ComRef<IHTMLElement2> element;
        byId(c.id)->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(element.put()));
        // Through Invoke, as the program reads it.
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        VARIANT result;
        ASSERT_EQ(element->Invoke(DISPID_IHTMLELEMENT2_TABINDEX, IID_NULL, 0x400, DISPATCH_PROPERTYGET, &none,
                                  &result, nullptr, nullptr),
                  S_OK);
        // The type is checked along with the value because iVal is only meaningful for VT_I2, the
        // variant form of a SHORT.
        EXPECT_EQ(result.vt, VT_I2);
        EXPECT_EQ(result.iVal, c.expected) << c.id;
    }
    set(byId("employer").get(), u"tabindex", textValue(u"-1"));
    ComRef<IHTMLElement2> employer;
    byId("employer")->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(employer.put()));
    SHORT index = 0;
    employer->get_tabIndex(&index);
    // The attribute was set as the text "-1" and has to come back converted to a number.
    EXPECT_EQ(index, -1);
}

TEST_F(BrowserTest, SelectElementsAnswerTheirSelectedIndex) {
    load("interview.htm");
    ComRef<IHTMLSelectElement> state;
    ASSERT_EQ(byId("state")->QueryInterface(IID_IHTMLSelectElement, reinterpret_cast<void**>(state.put())),
              S_OK);
    LONG index = -2;
    state->get_selectedIndex(&index);
    // Indexes count from 0. The page starts with the third option, NY, selected; index 1 is CA,
    // and -1 clears the selection, after which the value is an empty string.
    EXPECT_EQ(index, 2);
    state->put_selectedIndex(1);
    EXPECT_EQ(attribute("state", "value"), "CA");
    state->put_selectedIndex(-1);
    state->get_selectedIndex(&index);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(attribute("state", "value"), "");

    // Other elements are no select elements.
    ComRef<IHTMLSelectElement> notSelect;
    EXPECT_EQ(
        byId("wages")->QueryInterface(IID_IHTMLSelectElement, reinterpret_cast<void**>(notSelect.put())),
        E_NOINTERFACE);
}

// Builds a list the way a program does: create an option, give it text, perhaps select it, and
// only then append it. The state set on a detached option has to survive the append.
TEST_F(BrowserTest, OptionsAreMadeAndAppendedByTheProgram) {
    IHTMLDocument2* document = driver.loadHtml("<body><select id='files'></select></body>");
    ComRef<IHTMLElement> select = byId("files");
    ComRef<IHTMLDOMNode> selectNode;
    select->QueryInterface(IID_IHTMLDOMNode, reinterpret_cast<void**>(selectNode.put()));
    for (const char16_t* label : {u"Smith 2005.tax", u"Jones 2005.tax (Modified: 1/2/2006)"}) {
        BSTR tag = browser::toBstr(u"option");
        ComRef<IHTMLElement> option;
        ASSERT_EQ(document->createElement(tag, option.put()), S_OK);
        SysFreeString(tag);
        EXPECT_EQ(sourceIndex(option.get()), -1); // not in the tree yet
        BSTR text = browser::toBstr(label);
        option->put_innerText(text);
        SysFreeString(text);
        // Only the label starting with J, the second one, is selected, and this happens before it
        // joins the list. That is why the selected index is expected to be 1 afterwards.
        if (label[0] == u'J')
            set(option.get(), u"selected", boolValue(true));
        ComRef<IHTMLDOMNode> optionNode;
        option->QueryInterface(IID_IHTMLDOMNode, reinterpret_cast<void**>(optionNode.put()));
        // Through Invoke, as the program appends.
        VARIANT argument;
        VariantInit(&argument);
        argument.vt = VT_DISPATCH;
        // The argument borrows the pointer without adding a reference, so it must not be cleared;
        // optionNode releases the only one taken here. The result variant is different: it owns
        // the returned node and is cleared below.
        argument.pdispVal = optionNode.get();
        DISPPARAMS params{&argument, nullptr, 1, 0};
        VARIANT result;
        ASSERT_EQ(selectNode->Invoke(DISPID_IHTMLDOMNODE_APPENDCHILD, IID_NULL, 0x400, DISPATCH_METHOD,
                                     &params, &result, nullptr, nullptr),
                  S_OK);
        EXPECT_EQ(result.vt, VT_DISPATCH);
        VariantClear(&result);
    }
    EXPECT_EQ(length(children(select.get()).get()), 2);
    ComRef<IHTMLSelectElement> list;
    select->QueryInterface(IID_IHTMLSelectElement, reinterpret_cast<void**>(list.put()));
    LONG index = -2;
    list->get_selectedIndex(&index);
    EXPECT_EQ(index, 1);
    // The options have no value attribute, so the value of the list is the text of the selected
    // option.
    EXPECT_EQ(attribute("files", "value"), "Jones 2005.tax (Modified: 1/2/2006)");

    // Removing a child hands it back; removing a stranger fails.
    ComRef<IHTMLElement> first = nthTag(document, u"option", 0);
    ComRef<IHTMLDOMNode> firstNode;
    first->QueryInterface(IID_IHTMLDOMNode, reinterpret_cast<void**>(firstNode.put()));
    ComRef<IHTMLDOMNode> removed;
    EXPECT_EQ(selectNode->removeChild(firstNode.get(), removed.put()), S_OK);
    // The same interface pointer must come back, not merely an equal node. Once removed, the
    // option is no longer a child, so a second removal fails.
    EXPECT_EQ(removed.get(), firstNode.get());
    EXPECT_EQ(selectNode->removeChild(firstNode.get(), removed.put()), E_INVALIDARG);
    // An element cannot go inside itself.
    EXPECT_EQ(selectNode->appendChild(selectNode.get(), removed.put()), E_INVALIDARG);
}

TEST_F(BrowserTest, CollectionsWalkTheTreeInDocumentOrder) {
    IHTMLDocument2* document = load("interview.htm");
    ComRef<IHTMLElementCollection> all;
    document->get_all(all.put());
    // The tag is given in upper case here and in lower case on the next line; both must match.
    EXPECT_EQ(length(tags(all.get(), u"INPUT").get()), 12);
    EXPECT_EQ(length(tags(tags(all.get(), u"input").get(), u"select").get()), 0);

    // Direct children only: a table's children are its body, not its cells.
    ComRef<IHTMLElement> table = byId("fields");
    EXPECT_EQ(length(tags(children(table.get()).get(), u"td").get()), 0);
    EXPECT_EQ(length(tags(children(table.get()).get(), u"TBODY").get()), 1);

    ComRef<IHTMLElement> root = nthTag(document, u"html", 0);
    // Positions count from 0 in document order, so html is 0 and head, its first child, is 1.
    EXPECT_EQ(sourceIndex(root.get()), 0);
    EXPECT_EQ(sourceIndex(nthTag(document, u"head", 0).get()), 1);
    EXPECT_LT(sourceIndex(byId("employer").get()), sourceIndex(byId("wages").get()));
    ComRef<IHTMLElement> parent;
    // The root has no parent, which is reported as success with an empty result and not as an
    // error.
    EXPECT_EQ(root->get_parentElement(parent.put()), S_OK);
    EXPECT_FALSE(parent);
    byId("employer")->get_parentElement(parent.put());
    BSTR tag = nullptr;
    parent->get_tagName(&tag);
    EXPECT_EQ(narrow(tag), "TD");
    SysFreeString(tag);
    ComRef<IDispatch> owner;
    parent->get_document(owner.put());
    // The element must give back the very document pointer that load returned, since the
    // comparison is by address.
    EXPECT_EQ(owner.get(), static_cast<IDispatch*>(document));

    // Past the end: S_OK and nothing.
    LONG count = 0;
    all->get_length(&count);
    // With count elements the last valid index is count - 1, so count itself is the first one past
    // the end.
    VARIANT past = numberValue(count);
    ComRef<IDispatch> nothing;
    EXPECT_EQ(all->item(past, past, nothing.put()), S_OK);
    EXPECT_FALSE(nothing);
}

TEST_F(BrowserTest, InnerTextIsNeverReadAsMarkup) {
    load("interview.htm");
    ComRef<IHTMLElement> span = byId("rofield");
    BSTR hostile = browser::toBstr(u"<b onclick='x()'>Pat</b> & <i>Co</i>");
    span->put_innerText(hostile);
    SysFreeString(hostile);
    // The text reads back exactly as it was set, no child elements appear, and the HTML form shows
    // <, > and & as entities. Single quotes stay as they are, since they need no escaping in text.
    EXPECT_EQ(Driver::innerText(span.get()), "<b onclick='x()'>Pat</b> & <i>Co</i>");
    EXPECT_EQ(length(children(span.get()).get()), 0);
    EXPECT_EQ(html(span.get()), "&lt;b onclick='x()'&gt;Pat&lt;/b&gt; &amp; &lt;i&gt;Co&lt;/i&gt;");

    BSTR lines = browser::toBstr(u"one\r\ntwo");
    span->put_innerText(lines);
    SysFreeString(lines);
    // One CR LF pair becomes a single br element and turns into CR LF again when the text is read.
    EXPECT_EQ(html(span.get()), "one<br>two");
    EXPECT_EQ(Driver::innerText(span.get()), "one\r\ntwo");

    // Only inner HTML parses.
    ComRef<IHTMLElement> report = byId("report");
    BSTR markup = browser::toBstr(u"<p>Refund <b id='amount'>1,200</b></p><p>Thanks</p>");
    report->put_innerHTML(markup);
    SysFreeString(markup);
    EXPECT_TRUE(byId("amount"));
    // The boundary between the two paragraphs reads as one line break, with none after the last,
    // and the b element adds no break.
    EXPECT_EQ(Driver::innerText(report.get()), "Refund 1,200\r\nThanks");
}

TEST_F(BrowserTest, InnerHtmlCarriesWhatTheUserEntered) {
    load("interview.htm");
    set(byId("wages").get(), u"value", textValue(u"12 & \"34\""));
    set(byId("retirement").get(), u"checked", boolValue(true));
    byId("state")->QueryInterface(IID_IHTMLSelectElement, nullptr);
    ComRef<IHTMLSelectElement> state;
    byId("state")->QueryInterface(IID_IHTMLSelectElement, reinterpret_cast<void**>(state.put()));
    state->put_selectedIndex(1);
    const std::string content = html(byId("CONTENT").get());
    // Serialised values are escaped for a quoted attribute: & becomes &amp; and each double quote
    // becomes &quot;.
    EXPECT_NE(content.find("value=\"12 &amp; &quot;34&quot;\""), std::string::npos);
    EXPECT_NE(content.find("id=\"retirement\" checked"), std::string::npos);
    // The mark moves with the user's choice: CA at index 1 gains selected, and NY, which had it
    // when the page loaded, loses it.
    EXPECT_NE(content.find("<option value=\"CA\" selected>"), std::string::npos);
    EXPECT_NE(content.find("<option value=\"NY\">"), std::string::npos);

    // Copying it into another page keeps the values, as the print page does.
    ComRef<IHTMLElement> report = byId("report");
    BSTR copy = browser::toBstr(browser::widenBytes(content));
    report->put_innerHTML(copy);
    SysFreeString(copy);
    // The page has 12 inputs of its own, at indexes 0 to 11, so index 13 exists only because the
    // copy was parsed into the report. Its value also shows that the entities were decoded again.
    ComRef<IHTMLElement> copied = nthTag(driver.document(), u"input", 13);
    EXPECT_EQ(Driver::attribute(copied.get(), "value"), "12 & \"34\"");
}

TEST_F(BrowserTest, TextAreasReadTheirValueAsText) {
    load("interview.htm");
    ComRef<IHTMLElement> notes = byId("notes");
    EXPECT_EQ(Driver::innerText(notes.get()), "Second job");
    BSTR text = browser::toBstr(u"a <b>\r\nline");
    notes->put_innerText(text);
    SysFreeString(text);
    EXPECT_EQ(attribute("notes", "value"), "a <b>\r\nline");
    // Inside a text area a line break stays CR LF instead of becoming a br element as in a span,
    // while < and > are still escaped.
    EXPECT_EQ(html(notes.get()), "a &lt;b&gt;\r\nline");
}

TEST_F(BrowserTest, StyleColoursAreNumbersWrittenIntoTheStyle) {
    load("interview.htm");
    ComRef<IHTMLElement> wages = byId("wages");
    ComRef<IHTMLStyle> style;
    wages->get_style(style.put());
    // The number is written as six hex digits with the highest byte first, so 0x0000FF becomes
    // #0000FF, which is blue. A Windows COLORREF has the opposite byte order, where the same
    // number is red.
    style->put_backgroundColor(numberValue(0xE6E6E6));
    style->put_color(numberValue(0x0000FF));
    EXPECT_EQ(attribute("wages", "style"), "background-color:#E6E6E6;color:#0000FF");
    style->put_backgroundColor(numberValue(0xFFFFFF));
    // Setting a property again replaces its value in place; the order stays and no second
    // background-color is added.
    EXPECT_EQ(attribute("wages", "style"), "background-color:#FFFFFF;color:#0000FF");
    VARIANT color;
    style->get_backgroundColor(&color);
    EXPECT_EQ(color.vt, VT_I4);
    EXPECT_EQ(color.lVal, 0xFFFFFF);

    // A colour the page wrote comes back as its text.
    driver.loadHtml("<p id='p' style='color: red; margin: 0'>x</p>");
    // Loading new markup replaced the page, so this lookup searches the new document. The color
    // variant can be reused without clearing because a VT_I4 owns nothing.
    ComRef<IHTMLStyle> written;
    byId("p")->get_style(written.put());
    written->get_color(&color);
    // An ASSERT, because bstrVal shares its storage with the number and must not be read as a
    // string if the type is different.
    ASSERT_EQ(color.vt, VT_BSTR);
    EXPECT_EQ(narrow(color.bstrVal), "red");
    VariantClear(&color);
}

TEST_F(BrowserTest, TextEditElementsAreTheOnesTheRealControlNames) {
    IHTMLDocument2* document = driver.loadHtml(
        "<body><input id='t'><input id='p' type='password'><input id='h' type='hidden'>"
        "<input id='s' type='submit'><input id='c' type='checkbox'><input id='r' type='radio'>"
        "<textarea id='a'></textarea><button id='b'>Go</button><select id='l'></select><div "
        "id='d'></div></body>");
    // The expected answers do not follow from whether one can type in the element: hidden fields,
    // submit inputs and buttons say yes, while check boxes, radio buttons, select lists and a
    // plain div say no.
    struct Case {
        const char* id;
        bool textEdit;
    };
    for (const Case& c :
         {Case{"t", true}, Case{"p", true}, Case{"h", true}, Case{"s", true}, Case{"c", false},
          Case{"r", false}, Case{"a", true}, Case{"b", true}, Case{"l", false}, Case{"d", false}}) {
        VARIANT_BOOL textEdit = VARIANT_FALSE;
        byId(c.id)->get_isTextEdit(&textEdit);
        EXPECT_EQ(textEdit == VARIANT_TRUE, c.textEdit) << c.id;
    }
    // The body has no id in this markup, so it is fetched by tag and checked apart from the table;
    // it counts as a text edit element too.
    VARIANT_BOOL bodyEdit = VARIANT_FALSE;
    nthTag(document, u"body", 0)->get_isTextEdit(&bodyEdit);
    EXPECT_EQ(bodyEdit, VARIANT_TRUE);
}

} // namespace
} // namespace browsertest
