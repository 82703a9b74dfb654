#include "BrowserFixture.h"
#include "platform/testdriver/Windows.h"

namespace browsertest {
namespace {

constexpr DISPID Click = DISPID_HTMLELEMENTEVENTS2_ONCLICK;
constexpr DISPID KeyDown = DISPID_HTMLELEMENTEVENTS2_ONKEYDOWN;
constexpr DISPID KeyUp = DISPID_HTMLELEMENTEVENTS2_ONKEYUP;
constexpr DISPID ContextMenu = DISPID_HTMLELEMENTEVENTS2_ONCONTEXTMENU;
constexpr DISPID BeforeDeactivate = DISPID_HTMLELEMENTEVENTS2_ONBEFOREDEACTIVATE;
constexpr DISPID FocusOut = DISPID_HTMLELEMENTEVENTS2_ONFOCUSOUT;

void answerFalse(VARIANT* result) {
    result->vt = VT_BOOL;
    result->boolVal = VARIANT_FALSE;
}

std::string active(IHTMLDocument2* document) {
    ComRef<IHTMLElement> element;
    document->get_activeElement(element.put());
    return nameOf(element.get());
}

void invokeMethod(IHTMLElement* element, const IID& iid, DISPID member) {
    ComRef<IDispatch> part;
    element->QueryInterface(iid, reinterpret_cast<void**>(part.put()));
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(part->Invoke(member, IID_NULL, 0x400, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), S_OK);
}

TEST_F(BrowserTest, OneSinkOnTheRootHearsEveryElementWithItsOwnSource) {
    load("interview.htm");
    RecordingSink& root = newSink();
    RecordingSink& table = newSink();
    connect(root);
    ComRef<IConnectionPointContainer> container;
    byId("fields")->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.put()));
    ComRef<IConnectionPoint> point;
    container->FindConnectionPoint(DIID_HTMLElementEvents2, point.put());
    DWORD cookie = 0;
    point->Advise(&table, &cookie);

    driver.click("employer");
    driver.click("continue");
    ASSERT_EQ(root.ids(), (std::vector<DISPID>{Click, BeforeDeactivate, FocusOut, Click}));
    EXPECT_EQ(root.events[0].source, "employer");
    EXPECT_EQ(root.events[3].source, "continue");
    // A form button is pressed, and nothing is submitted.
    EXPECT_EQ(driver.control().formButtonsPressed(), std::vector<std::string>{"continue"});
    // The table hears only what happens inside it.
    ASSERT_EQ(table.ids(), (std::vector<DISPID>{Click, BeforeDeactivate, FocusOut}));
    EXPECT_EQ(table.events[2].to, "continue");

    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    driver.click("wages");
    EXPECT_EQ(table.events.size(), 3u);

    // A sink that does not serve the event interface cannot connect.
    struct Plain : RecordingSink {
        HRESULT QueryInterface(REFIID iid, void** object) override {
            *object = nullptr;
            return iid == DIID_HTMLElementEvents2 ? E_NOINTERFACE
                                                  : RecordingSink::QueryInterface(iid, object);
        }
    } plain;
    EXPECT_EQ(point->Advise(&plain, &cookie), CONNECT_E_CANNOTCONNECT);
}

TEST_F(BrowserTest, AHandledClickCancelsItsDefaultAction) {
    load("interview.htm");
    RecordingSink& sink = newSink();
    connect(sink);
    sink.answer = [](const RecordingSink::Event& event, IHTMLEventObj*, VARIANT* result) {
        if (event.id == Click)
            answerFalse(result);
    };
    driver.clearNotices();
    ASSERT_TRUE(driver.click("helplink"));
    EXPECT_TRUE(driver.notices().empty());

    // A return value of false cancels too; the toggle of a check box is undone.
    sink.answer = [](const RecordingSink::Event& event, IHTMLEventObj* object, VARIANT*) {
        if (event.id != Click)
            return;
        VARIANT no;
        VariantInit(&no);
        no.vt = VT_BOOL;
        no.boolVal = VARIANT_FALSE;
        object->put_returnValue(no);
    };
    driver.click("statutory");
    EXPECT_EQ(attribute("statutory", "checked"), "true");
    driver.click("joint");
    EXPECT_EQ(attribute("joint", "checked"), "");
    EXPECT_EQ(attribute("single", "checked"), "true");

    sink.answer = nullptr;
    driver.click("statutory");
    EXPECT_EQ(attribute("statutory", "checked"), "false");
    driver.click("joint");
    EXPECT_EQ(attribute("joint", "checked"), "true");
    EXPECT_EQ(attribute("single", "checked"), "false");
    // The click on the image inside the video link follows the link.
    driver.clearNotices();
    driver.click("videoimage");
    ASSERT_FALSE(driver.notices().empty());
    EXPECT_EQ(driver.notices()[0].url, "MV:VIDEO=w2intro");
}

TEST_F(BrowserTest, ARefusedDeactivationKeepsTheFocusButTheClickHappens) {
    IHTMLDocument2* document = load("interview.htm");
    RecordingSink& sink = newSink();
    connect(sink);
    driver.click("wages");
    sink.events.clear();
    sink.answer = [](const RecordingSink::Event& event, IHTMLEventObj*, VARIANT* result) {
        if (event.id == BeforeDeactivate)
            answerFalse(result);
    };
    driver.click("continue");
    EXPECT_EQ(sink.ids(), (std::vector<DISPID>{BeforeDeactivate, Click}));
    EXPECT_EQ(sink.events[0].source, "wages");
    EXPECT_EQ(active(document), "wages");
}

TEST_F(BrowserTest, LeavingThePageRaisesFocusOutWithoutATarget) {
    IHTMLDocument2* document = load("interview.htm");
    RecordingSink& sink = newSink();
    connect(sink);
    driver.leavePage(); // nothing is active: nothing to report
    EXPECT_TRUE(sink.events.empty());
    driver.focus("wages");
    driver.leavePage();
    ASSERT_EQ(sink.ids(), (std::vector<DISPID>{FocusOut}));
    EXPECT_EQ(sink.events[0].source, "wages");
    EXPECT_EQ(sink.events[0].to, "");
    EXPECT_EQ(active(document), "wages");
}

TEST_F(BrowserTest, ProgramFocusRaisesTheSameSequence) {
    IHTMLDocument2* document = load("interview.htm");
    RecordingSink& sink = newSink();
    connect(sink);
    invokeMethod(byId("employer").get(), IID_IHTMLElement2, DISPID_IHTMLELEMENT2_FOCUS);
    EXPECT_EQ(active(document), "employer");
    EXPECT_TRUE(sink.events.empty());
    invokeMethod(byId("wages").get(), IID_IHTMLElement3, DISPID_IHTMLELEMENT3_SETACTIVE);
    EXPECT_EQ(sink.ids(), (std::vector<DISPID>{BeforeDeactivate, FocusOut}));
    EXPECT_EQ(sink.events[1].to, "wages");
    // What a user could not focus ignores focus().
    for (const char* id : {"rofield", "separate", "sync"}) {
        invokeMethod(byId(id).get(), IID_IHTMLElement2, DISPID_IHTMLELEMENT2_FOCUS);
        EXPECT_EQ(active(document), "wages") << id;
    }
}

TEST_F(BrowserTest, AListenerThatMovesTheFocusDuringFocusOutWins) {
    IHTMLDocument2* document = load("interview.htm");
    RecordingSink& sink = newSink();
    connect(sink);
    driver.focus("employer");
    ComRef<IHTMLElement> notes = byId("notes");
    ComRef<IHTMLElement> wages = byId("wages");
    // The field editor focuses the target itself while the focus moves there.
    sink.answer = [&](const RecordingSink::Event& event, IHTMLEventObj*, VARIANT*) {
        if (event.id == FocusOut && event.to == "wages")
            invokeMethod(wages.get(), IID_IHTMLElement2, DISPID_IHTMLELEMENT2_FOCUS);
    };
    driver.click("wages");
    EXPECT_EQ(active(document), "wages");
    EXPECT_EQ(sink.ids(), (std::vector<DISPID>{BeforeDeactivate, FocusOut, Click}));

    sink.events.clear();
    sink.answer = [&](const RecordingSink::Event& event, IHTMLEventObj*, VARIANT*) {
        if (event.id == FocusOut && event.to == "employer")
            invokeMethod(notes.get(), IID_IHTMLElement2, DISPID_IHTMLELEMENT2_FOCUS);
    };
    driver.focus("employer");
    EXPECT_EQ(active(document), "notes");
}

TEST_F(BrowserTest, KeysCarryTheirCodeAndModifiers) {
    load("interview.htm");
    RecordingSink& sink = newSink();
    connect(sink);
    driver.focus("wages");
    browser::KeyModifiers shift;
    shift.shift = true;
    driver.pressKey(browser::VK_RETURN, shift);
    ASSERT_EQ(sink.ids(), (std::vector<DISPID>{KeyDown, KeyUp}));
    EXPECT_EQ(sink.events[0].keyCode, 13);
    EXPECT_TRUE(sink.events[0].shift);
    EXPECT_FALSE(sink.events[0].ctrl);
    EXPECT_EQ(sink.events[0].source, "wages");
    EXPECT_EQ(attribute("wages", "value"), "");

    sink.events.clear();
    driver.type("5,2");
    EXPECT_EQ(attribute("wages", "value"), "5,2");
    ASSERT_EQ(sink.events.size(), 6u);
    EXPECT_EQ(sink.events[0].keyCode, '5');
    EXPECT_EQ(sink.events[2].keyCode, 0xBC);
}

TEST_F(BrowserTest, EnterTurnedIntoTabMovesTheFocus) {
    IHTMLDocument2* document = load("interview.htm");
    RecordingSink& sink = newSink();
    connect(sink);
    sink.answer = [](const RecordingSink::Event& event, IHTMLEventObj* object, VARIANT*) {
        if (event.id == KeyDown && event.keyCode == 13)
            object->put_keyCode(9);
    };
    driver.focus("employer");
    sink.events.clear();
    driver.pressKey(browser::VK_RETURN);
    EXPECT_EQ(active(document), "wages");
    ASSERT_EQ(sink.ids(), (std::vector<DISPID>{KeyDown, BeforeDeactivate, FocusOut, KeyUp}));
    EXPECT_EQ(sink.events[2].to, "wages");
    EXPECT_EQ(sink.events[3].source, "wages");
    EXPECT_EQ(sink.events[3].keyCode, 13);
    EXPECT_EQ(attribute("employer", "value"), "Acme Tools");
}

TEST_F(BrowserTest, TabFollowsTheTabOrder) {
    IHTMLDocument2* document = load("interview.htm");
    std::vector<std::string> visited;
    for (int i = 0; i < 15; ++i) {
        driver.pressKey(browser::VK_TAB);
        visited.push_back(active(document));
    }
    // Positive tab indexes first, then source order; -1, disabled, hidden
    // and plain text are skipped; at the end it starts over.
    const std::vector<std::string> expected = {"sswages",    "withheld", "employer", "wages", "statutory",
                                               "retirement", "single",   "joint",    "state", "notes",
                                               "helplink",   "video",    "popup",    "back",  "continue"};
    EXPECT_EQ(visited, expected);
    driver.pressKey(browser::VK_TAB);
    EXPECT_EQ(active(document), "sswages");
    browser::KeyModifiers shift;
    shift.shift = true;
    driver.pressKey(browser::VK_TAB, shift);
    EXPECT_EQ(active(document), "continue");
}

TEST_F(BrowserTest, TypingEditsTheFocusedFieldAtTheCaret) {
    load("interview.htm");
    driver.click("employer"); // caret at the end
    driver.type("!");
    EXPECT_EQ(attribute("employer", "value"), "Acme Tools!");
    driver.pressKey(browser::VK_HOME);
    driver.pressKey(browser::VK_DELETE);
    driver.pressKey(browser::VK_RIGHT);
    driver.type("X");
    EXPECT_EQ(attribute("employer", "value"), "cXme Tools!");
    driver.selectText("employer", 2, 10);
    driver.pressKey(browser::VK_BACK);
    EXPECT_EQ(attribute("employer", "value"), "cX!");

    // Tab selects all of a field, so typing replaces it; maxlength holds,
    // and each character past it rings the bell.
    driver.focus("employer");
    driver.pressKey(browser::VK_TAB);
    driver.type("1234567890123");
    EXPECT_EQ(attribute("wages", "value"), "123456789012");
    EXPECT_EQ(testdriver::beeps().size(), 1u);
    // Ctrl+A selects the whole field wherever the caret is, so that what is
    // typed replaces it.
    driver.pressKey(browser::VK_HOME);
    browser::KeyModifiers control;
    control.ctrl = true;
    driver.pressKey('A', control);
    driver.type("42");
    EXPECT_EQ(attribute("wages", "value"), "42");
    // Read-only fields do not change; text areas take line breaks.
    driver.focus("locked");
    driver.type("9");
    EXPECT_EQ(attribute("locked", "value"), "");
    driver.click("notes");
    driver.pressKey(browser::VK_RETURN);
    driver.type("x");
    EXPECT_EQ(attribute("notes", "value"), "Second job\r\nx");
}

TEST_F(BrowserTest, AContextMenuCarriesTheCoordinatesGiven) {
    IHTMLDocument2* document = load("interview.htm");
    RecordingSink& sink = newSink();
    connect(sink);
    browser::MouseInfo where;
    where.clientX = 120;
    where.offsetY = 7;
    ASSERT_TRUE(driver.rightClick("wages", where));
    ASSERT_EQ(sink.ids(), (std::vector<DISPID>{ContextMenu}));
    EXPECT_EQ(sink.events[0].source, "wages");
    EXPECT_EQ(sink.events[0].clientX, 120);
    EXPECT_EQ(sink.events[0].offsetY, 7);
    EXPECT_EQ(active(document), "");
}

TEST_F(BrowserTest, DisabledElementsTakeNoClick) {
    load("interview.htm");
    RecordingSink& sink = newSink();
    connect(sink);
    EXPECT_FALSE(driver.click("separate"));
    EXPECT_FALSE(driver.focus("separate"));
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(attribute("separate", "checked"), "");
}

TEST_F(BrowserTest, AReplacedPageReleasesItsSinks) {
    load("interview.htm");
    RecordingSink& sink = newSink();
    connect(sink);
    EXPECT_EQ(sink.refs, 2u);
    driver.loadHtml("<body><input id='wages'></body>");
    EXPECT_EQ(sink.refs, 1u);
    driver.click("wages");
    EXPECT_TRUE(sink.events.empty());

    connect(sink);
    load("topic.htm");
    EXPECT_EQ(sink.refs, 1u);
}

} // namespace
} // namespace browsertest
