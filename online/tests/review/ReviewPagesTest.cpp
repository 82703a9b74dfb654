// The review wizard's pages as the user fills them: their texts, the checks
// of the contact, personal and payment pages with the messages they give,
// the values they keep, and the card type that changes the card's boxes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ReviewTestSupport.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/TopLevelGlyph.h"
#include "online/review/MavletReviewPages.h"
#include "online/review/ReviewBoxes.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/ToggleListBox.h"
#include "toolkit/mvc/MvcEvents.h"

namespace reviewtest {
namespace {

using WizardMgmt::MavletReviewPage;

// The control id of the box at offset n is Base + n, so box(6) looks for id 18.
constexpr int Base = 12;

// The words of a page's text in reading order, joined.
void collectText(GlyphMgmt::Glyph* glyph, std::string& text) {
    // Only text glyphs add anything; the others are passed through for their children. The walk is
    // depth first and a word comes before its own children, which gives the reading order.
    if (auto* word = dynamic_cast<GlyphMgmt::TextGlyph*>(glyph))
        text += word->getText();
    for (int i = 0; i < glyph->getComponentCount(); ++i)
        collectText(glyph->getChildGlyph(i), text);
}

// Gives each test a wizard that already holds a filled return, and helpers that look at whichever
// page is current when they are called. The helpers that need windows are used inside the function
// passed to runWizard, while the dialog is open.
class ReviewPagesTest : public ReviewTest {
protected:
    std::string pageText() {
        auto* page = dynamic_cast<MavletReviewPage*>(wizard->getCurrentPage());
        std::string text;
        if (page != nullptr && page->getTopLevelGlyph() != nullptr)
            collectText(page->getTopLevelGlyph(), text);
        return text;
    }
    HWND pageWindow() { return controlstest::windowOf(*wizard->getCurrentPage()); }
    // The page window is looked up afresh on each call, because showPage may have changed the
    // current page since the last one.
    HWND box(int offset) { return testdriver::findControl(pageWindow(), Base + offset); }
    // Puts the whole text in at once, without key strokes, so a value that typing would refuse can
    // still reach validatePage.
    void set(int offset, const std::string& text) { SetWindowTextA(box(offset), text.c_str()); }
    std::string text(int offset) { return testdriver::inspect(box(offset)).text; }
    bool validateNext() { return wizard->getCurrentPage()->validatePage(Next); }
    // The message shown by the last check, "" when none.
    std::string lastMessage() {
        // Reading the message also empties the record, so a second call gives "" until another
        // message is shown. Earlier messages in the record are dropped with it.
        std::string text = ui.shown.empty() ? std::string() : ui.shown.back().text;
        ui.shown.clear();
        return text;
    }
    void showPage(const char* title) { wizard->showPage(wizard->findPage(title), Next); }

    // The base SetUp comes first because it creates federal. The return is filled before the
    // wizard receives it, so the personal page can show the taxpayer's values.
    void SetUp() override {
        ReviewTest::SetUp();
        wizard = std::make_unique<TestReviewWizard>(ui);
        fillTaxpayer();
        wizard->setReturn(federal);
    }
    // The wizard goes first, while the return it was given and the singletons behind it still
    // exist; the base TearDown releases both.
    void TearDown() override {
        wizard.reset();
        ReviewTest::TearDown();
    }

    std::unique_ptr<TestReviewWizard> wizard;
};

TEST_F(ReviewPagesTest, EveryPageShowsItsTextWithTheWizardsValues) {
    runWizard(*wizard, [&](HWND dialog) {
        // Value 19 is the e-mail address. It is set here because the contact page, where a user
        // would enter it, is shown but not filled, and the Send Return page repeats it.
        wizard->setWizardValue(19, "ann@example.com");
        const struct {
            const char* title;
            std::vector<std::string> parts;
        } pages[] = {
            {"Welcome", {"Sending Your Return", "review by an Pellworth Tax Professional."}},
            {"Question One", {"First Question", "click Cancel. We'll save any questions"}},
            {"Question Two", {"Second Question", "Enter your next question"}},
            {"Question Three", {"Third Question", "Enter your last question in the space provided."}},
            {"Contact Information", {"Your Contact Information", "E-mail", "Daytime Phone", "Evening Phone"}},
            {"Information Missing", {"Information is Missing", "SSN", "Zip Code"}},
            {"Payment Data",
             {"Payment of the Review Fee", "fee of $29.95 to your credit card.", "(MM/YYYY)"}},
            {"Send Return",
             {"Send Return for Review", "Taxpayer:Ann Lee", "E-mail:ann@example.com", "Review Fee:$29.95",
              "click Send. Depending"}},
            {"Complete", {"Return and Questions Transmitted!", "Click Finish to return to the Interview."}},
            {"Available January 15",
             {"Professional Review Available on January 15", "select Request a Review.",
              "through April 7, 2006."}},
            {"Review No Longer Available",
             {"Professional Review is No Longer Available", "Click Cancel to return to the interview."}},
        };
        for (const auto& page : pages) {
            showPage(page.title);
            ASSERT_EQ(pageOf(*wizard), page.title);
            const std::string shown = pageText();
            for (const std::string& part : page.parts)
                EXPECT_NE(shown.find(part), std::string::npos) << page.title << ": " << part << "\n" << shown;
        }
        // Each question box ends above the button row, however far down its
        // page's text puts it.
        const RECT backButton = testdriver::inspect(GetDlgItem(dialog, Back)).windowRect;
        for (const char* title : {"Question One", "Question Two", "Question Three"}) {
            showPage(title);
            const testdriver::WindowInfo question = testdriver::inspect(box(6));
            EXPECT_TRUE(question.visible) << title;
            // Window rectangles are in screen coordinates with y growing downward, so a bottom
            // smaller than the button's top means that the box ends above the button. The height
            // check of 60 pixels keeps the box from fitting merely by being squeezed flat.
            EXPECT_LT(question.windowRect.bottom, backButton.top) << title;
            EXPECT_GT(question.windowRect.bottom - question.windowRect.top, 60) << title;
        }
        // The form page's boxes lie over their place holders, right of the
        // banner strip.
        showPage("Payment Data");
        const RECT number = testdriver::inspect(box(6)).windowRect;
        const RECT dialogRect = testdriver::inspect(dialog).windowRect;
        EXPECT_GT(number.left - dialogRect.left, 115);
        EXPECT_TRUE(testdriver::inspect(box(6)).visible);
        testdriver::saveWindowPng(dialog,
                                  std::string(MAVLET_SOURCE_DIR) + "/build/shots/review-payment-unit.png");
        // Queues the 1 that ui gives to the next message, then leaves the wizard by Cancel, so
        // that the modal run can end.
        ui.answers = {1};
        testdriver::click(GetDlgItem(dialog, Cancel));
    });
}

TEST_F(ReviewPagesTest, TheContactPageChecksTheEmailAddressAndThePhones) {
    const std::string emailMessage = "Invalid or Blank E-mail Address format.\nYou must enter a valid e-mail "
                                     "address so we can notify\nyou "
                                     "about the status of your review.\nPlease correct the e-mail address.";
    const std::string advice = "\nPlease correct the number. If you do not want to provide\nyour phone "
                               "number, please delete the number.";
    // An empty message marks entries that pass. Where several fields are wrong a single message is
    // expected: the e-mail address wins over the phones, and the daytime phone over the evening
    // one. Both phones may stay blank, the address may not. Its ending matters too: .com and .org
    // pass here, while .co, .info and .c0m do not.
    const struct {
        const char *email, *daytime, *evening;
        std::string message;
    } cases[] = {
        {"ann@example.com", "", "", ""},
        {"ann@mail.example.org", "217-555-0101", "217-555-0102", ""},
        {"ann@example.com", "217-555-010", "", "Invalid Daytime Phone format." + advice},
        {"ann@example.com", "", "217-555", "Invalid Evening Phone format." + advice},
        {"ann@example.com", "217-555", "217-555", "Invalid Daytime Phone format." + advice},
        {"ann@example.co", "", "", emailMessage},
        {"ann@example.info", "", "", emailMessage},
        {"ann@example.c0m", "", "", emailMessage},
        {"ann@examplecom", "", "", emailMessage},
        {"ann@.com", "", "", emailMessage},
        {"@example.com", "", "", emailMessage},
        {"ann.example.com", "", "", emailMessage},
        {"", "", "", emailMessage},
        {"ann@example.c0m", "217-555", "", emailMessage},
    };
    runWizard(*wizard, [&](HWND dialog) {
        showPage("Contact Information");
        for (const auto& c : cases) {
            ui.shown.clear();
            set(6, c.email);
            set(7, c.daytime);
            set(10, c.evening);
            EXPECT_EQ(validateNext(), c.message.empty()) << c.email;
            EXPECT_EQ(lastMessage(), c.message) << c.email << " " << c.daytime << " " << c.evening;
            // What was typed is kept, valid or not.
            EXPECT_EQ(wizard->getWizardValue(19), c.email);
            // Number 17 holds the daytime phone and 21 the evening phone, while 19 above is the
            // e-mail address.
            EXPECT_EQ(wizard->getWizardValue(17), c.daytime);
            EXPECT_EQ(wizard->getWizardValue(21), c.evening);
        }
        // Asked with Back, the page says nothing but still refuses.
        set(6, "bad");
        EXPECT_FALSE(wizard->getCurrentPage()->validatePage(Back));
        EXPECT_TRUE(ui.shown.empty());

        // Next on the page: the message with its help key, and the page stays.
        testdriver::click(GetDlgItem(dialog, Next));
        EXPECT_EQ(pageOf(*wizard), "Contact Information");
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].helpKey, "MavletReviewWizard#ContactInfoPage#InvalidInfo");
        EXPECT_EQ(ui.shown[0].type, 0);
        ui.answers = {1};
        testdriver::click(GetDlgItem(dialog, Cancel));
    });
}

TEST_F(ReviewPagesTest, ThePersonalPageNamesTheLastFaultAndFlagsEachField) {
    runWizard(*wizard, [&](HWND dialog) {
        showPage("Information Missing");
        // The boxes show the return's values; with everything emptied the
        // SSN check, which comes last, gives the message.
        EXPECT_EQ(text(6), "123-45-6789");
        EXPECT_EQ(text(11), "Springfield");
        for (int offset : {6, 8, 9, 10, 11, 12, 13})
            set(offset, "");
        EXPECT_FALSE(validateNext());
        EXPECT_EQ(lastMessage(), "Blank or Invalid SSN format");

        set(6, "400-12-3456");
        set(8, "Ann");
        set(9, "Lee");
        set(10, "1 Main St");
        set(11, "Springfield");
        set(12, "I");
        set(13, "62701");
        // The one-letter state is now the only fault left, so its message is no longer replaced by
        // that of the SSN check.
        EXPECT_FALSE(validateNext());
        EXPECT_EQ(lastMessage(), "Blank or Invalid State Abbreviation");
        set(12, "IL");
        EXPECT_TRUE(validateNext());
        EXPECT_EQ(lastMessage(), "");
        // Value 49 is the SSN and 45 the state; the SSN is stored with its dashes, as it was
        // entered.
        EXPECT_EQ(wizard->getWizardValue(49), "400-12-3456");
        EXPECT_EQ(wizard->getWizardValue(45), "IL");

        // A stored state shows even in lower case, which typing would refuse.
        wizard->setWizardValue(45, "il");
        // Activating the page copies the wizard's values into its boxes, so the stored il appears
        // without passing through the keyboard.
        wizard->getCurrentPage()->onPageActivate(Next);
        EXPECT_EQ(text(12), "il");
        ui.answers = {1};
        testdriver::click(GetDlgItem(dialog, Cancel));
    });
}

TEST_F(ReviewPagesTest, ThePaymentPageChecksTheCardAndTheBillingAddress) {
    const char* zipNotInState =
        "The zip code isn't found in the entered state.\nPlease correct the state or the zip code.";
    const char* past =
        "The credit card expiration date entered\nis in the past. Make sure your computer's\nsystem "
        "date is accurate. If applicable,\nre-enter the credit card expiration date.";
    // Each row gives a card type and the entries made under it. When several faults meet, the CSC
    // message is the one shown: row five has a 15-digit number and a four-digit code under type 0,
    // and the empty last row gives that message too. A number is counted without its blanks, so
    // "4111 111 111 111" has 13 digits, and which lengths pass depends on the type.
    struct Case {
        int card; // index in the list
        const char *number, *code, *expiry, *state, *zip;
        std::string message;
    };
    // The clock stands at 1 March 2007.
    const Case cases[] = {
        {0, "5105 1051 0510 5100", "123", "12/2008", "IL", "62701", ""},
        {1, "4111 111 111 111", "123", "12/2008", "IL", "62701", ""},    // 13 digits
        {1, "4111 1111 1111 1111", "123", "12/2008", "IL", "62701", ""}, // 16 digits
        {3, "3782 822463 10005", "1234", "3/2007", "IL", "62701", ""},   // this month passes
        {0, "3782 822463 10005", "1234", "3/2007", "IL", "62701",
         "Invalid number of digits in Credit Card CSC"},
        {0, "5105 1051 0510", "123", "12/2008", "IL", "62701",
         "Invalid number of digits in Credit Card Number"},
        {0, "5105 1051 0510 5100", "123", "2/2007", "IL", "62701", past},
        {0, "5105 1051 0510 5100", "123", "12/08", "IL", "62701", "Invalid Expiration Date"},
        {0, "5105 1051 0510 5100", "123", "12/2008", "IL", "90210", zipNotInState},
        {0, "5105 1051 0510 5100", "123", "12/2008", "ZZ", "90210", ""}, // a state not listed passes
        {0, "5105 1051 0510 5100", "123", "12/2008", "IL", "6270", "Blank or Invalid ZipCode Format"},
        {0, "", "", "", "", "", "Invalid number of digits in Credit Card CSC"},
    };
    runWizard(*wizard, [&](HWND dialog) {
        showPage("Payment Data");
        auto* page = dynamic_cast<WizardMgmt::MavletReviewPaymentPage*>(wizard->getCurrentPage());
        ASSERT_NE(page, nullptr);
        // The stored type is the list index plus one: 1 for the first entry here, and further down
        // 2 for index 1 and 4 for index 3.
        EXPECT_EQ(wizard->getWizardValue(14), "1");
        EXPECT_TRUE(page->getCardTypeList()->isItemToggled(0));
        for (const Case& c : cases) {
            // The toggle is delivered by calling the page's handler directly. It must come before
            // the boxes are filled, because a change of type empties the number and the code.
            MvcMgmt::MvcItemEvent toggled(page->getCardTypeList(), 703, c.card);
            page->itemToggled(toggled);
            set(6, c.number);
            set(20, c.code);
            set(7, c.expiry);
            set(8, "Ann");
            set(9, "Lee");
            set(10, "1 Main St");
            set(11, "Springfield");
            set(12, c.state);
            set(13, c.zip);
            ui.shown.clear();
            EXPECT_EQ(validateNext(), c.message.empty()) << c.number;
            EXPECT_EQ(lastMessage(), c.message) << c.number << " " << c.expiry << " " << c.zip;
        }
        // The stored number has no blanks; the expiry is kept as typed.
        MvcMgmt::MvcItemEvent visa(page->getCardTypeList(), 703, 1);
        // The names, street and city still hold what the loop put there. The type change empties
        // the number and the code, and the last row left the expiry, state and zip blank, so those
        // five are entered again.
        page->itemToggled(visa);
        set(6, "4111 1111 1111 1111");
        set(20, "123");
        set(7, "7/2008");
        set(12, "IL");
        set(13, "62701");
        EXPECT_TRUE(validateNext());
        EXPECT_EQ(wizard->getWizardValue(7), "4111111111111111");
        EXPECT_EQ(wizard->getWizardValue(25), "7/2008");
        EXPECT_EQ(wizard->getWizardValue(14), "2");

        // Another card type empties the number and code and changes the hint;
        // the same type again changes nothing.
        MvcMgmt::MvcItemEvent amex(page->getCardTypeList(), 703, 3);
        page->itemToggled(amex);
        EXPECT_EQ(text(6), "");
        EXPECT_EQ(text(20), "");
        EXPECT_EQ(text(21), "(Four-digit number on front of your card.)");
        EXPECT_EQ(wizard->getWizardValue(7), "");
        EXPECT_EQ(wizard->getWizardValue(14), "4");
        set(6, "3782 822463 10005");
        page->itemToggled(amex);
        EXPECT_EQ(text(6), "3782 822463 10005");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(page->getCardTypeList()->isItemToggled(i), i == 3) << i;

        // The code has been empty since the change of type, so Next must fail and show the message
        // with the page's help key.
        testdriver::click(GetDlgItem(dialog, Next));
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(ui.shown.back().helpKey, "MavletReviewWizard#PaymentPage#InvalidPaymentInfo");
        ui.answers = {1};
        testdriver::click(GetDlgItem(dialog, Cancel));
    });
}

// The card's expiry, typed key by key as a person does, against the day the
// computer's clock shows: this year and the 25 after it are taken,
// last year is said to be past, and the years beyond cannot be typed.
TEST_F(ReviewPagesTest, TheExpiryTakesThisYearAndTheYearsAfterItByTheClock) {
    const char* past =
        "The credit card expiration date entered\nis in the past. Make sure your computer's\nsystem "
        "date is accurate. If applicable,\nre-enter the credit card expiration date.";
    // The fields typed and shown differ where the box refuses a key. With the clock in 2026 the
    // last year is 2026 + 25 = 2051: 1/2051 can be typed whole, while 1/2052 loses its final 2,
    // leaves 1/205 and then fails as a malformed date. Last year stays typable so that the user
    // can be told it is past.
    struct Case {
        int year, month; // the clock's date
        const char* typed;
        const char* shown; // what the box holds after the keys
        std::string message;
    };
    const Case cases[] = {
        {2026, 5, "12/2030", "12/2030", ""},
        {2026, 5, "5/2026", "5/2026", ""}, // this month of this year
        {2026, 5, "4/2026", "4/2026", past},
        {2026, 5, "12/2025", "12/2025", past},
        {2026, 5, "1/2051", "1/2051", ""},
        {2026, 5, "1/2052", "1/205", "Invalid Expiration Date"}, // the last key is refused
        {2007, 3, "12/2030", "12/2030", ""},
        {2007, 3, "12/2033", "12/203", "Invalid Expiration Date"},
        {2007, 3, "12/2006", "12/2006", past},
    };
    for (const Case& c : cases) {
        // The clock is moved before the wizard is made, and each row gets a wizard of its own, so
        // its pages are built under that row's date.
        m_session.clock().setWallClock(c.year, c.month, 15, 12, 0, 0);
        auto pageWizard = std::make_unique<TestReviewWizard>(ui);
        pageWizard->setReturn(federal);
        runWizard(*pageWizard, [&](HWND dialog) {
            pageWizard->showPage(pageWizard->findPage("Payment Data"), Next);
            // The fixture's box and text look at the fixture's own wizard, so this one needs a
            // look-up of its own page window.
            HWND page = controlstest::windowOf(*pageWizard->getCurrentPage());
            auto boxOf = [&](int offset) { return testdriver::findControl(page, Base + offset); };
            // Only the expiry is under test; the other fields get valid values directly, so that a
            // message must come from the date.
            for (const auto& [offset, text] :
                 std::vector<std::pair<int, std::string>>{{6, "5105 1051 0510 5100"},
                                                          {20, "123"},
                                                          {8, "Ann"},
                                                          {9, "Lee"},
                                                          {10, "1 Main St"},
                                                          {11, "Springfield"},
                                                          {12, "IL"},
                                                          {13, "62701"}})
                SetWindowTextA(boxOf(offset), text.c_str());
            // The click moves the keyboard focus to the expiry box, since typed keys go to the
            // window that has the focus.
            testdriver::click(boxOf(7));
            testdriver::type(c.typed);
            EXPECT_EQ(testdriver::inspect(boxOf(7)).text, c.shown) << c.year << " " << c.typed;
            ui.shown.clear();
            EXPECT_EQ(pageWizard->getCurrentPage()->validatePage(Next), c.message.empty()) << c.typed;
            EXPECT_EQ(lastMessage(), c.message) << c.year << " " << c.typed;
            ui.answers = {1};
            testdriver::click(GetDlgItem(dialog, Cancel));
        });
    }
}

TEST(ExpiryPatternTest, NamesLastYearToTheLastYearAheadByDecade) {
    // The pattern runs from the year before the given one to 25 years after it, with one
    // alternative per decade. For 2007 that is 2006 to 2032: 200[6-9], two full decades, then
    // 203[0-2]. For 2030 the first decade holds 2029 alone, which is written out as a plain number
    // instead of a range.
    EXPECT_EQ(WizardMgmt::reviewboxes::expiryPattern(2007),
              "^(0?[1-9]|1[012]?)/(200[6-9]|201[0-9]|202[0-9]|203[0-2])$");
    EXPECT_EQ(WizardMgmt::reviewboxes::expiryPattern(2026),
              "^(0?[1-9]|1[012]?)/(202[5-9]|203[0-9]|204[0-9]|205[0-1])$");
    EXPECT_EQ(WizardMgmt::reviewboxes::expiryPattern(2030),
              "^(0?[1-9]|1[012]?)/(2029|203[0-9]|204[0-9]|205[0-5])$");
}

} // namespace
} // namespace reviewtest
