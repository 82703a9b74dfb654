// The print dialog answered as a user would: the store's printers offered
// with the current one chosen, OK giving the choice as device names, mode
// and DC, Cancel leaving the caller's choice alone, the default printer
// without a dialog, and the set-up variants by their templates.

#include "platform/win32/spool/PrintDialog.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Printing.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

namespace {

using namespace testdriver;
using win32::spool::PrinterSettings;

// The one dpi value fills both axes. The fixture gives each printer a different one, so a DC's
// resolution tells which printer it was made for.
PrinterSettings printer(const char* name, int dpi) {
    PrinterSettings p;
    p.name = name;
    p.dpiX = p.dpiY = dpi;
    return p;
}

// What the user saw in the dialog before answering.
struct Seen {
    std::string caption;
    std::vector<std::string> printers;
    std::string checked;
};

// Has to run inside an answer callback, while the dialog still exists. Captions and button texts
// longer than 63 characters are cut to fit the buffer.
Seen look(HWND dialog) {
    Seen seen;
    char text[64] = "";
    GetWindowTextA(dialog, text, sizeof text);
    seen.caption = text;
    seen.printers = printersOffered(dialog);
    for (HWND child : childrenOf(dialog)) {
        // Children of every kind are asked, not just radio buttons. If several answered as
        // checked, the last would win; if none did, `checked` stays empty.
        if (SendMessageA(child, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            GetWindowTextA(child, text, sizeof text);
            seen.checked = text;
        }
    }
    return seen;
}

class PrintDialogTest : public SessionTest {
protected:
    // The default is the second printer, so a dialog that simply checked the first in the list
    // would be noticed.
    void SetUp() override {
        setPrinters({printer("Office", 600), printer("Draft", 300), printer("Plotter", 150)});
        setDefaultPrinter("Draft");
    }

    // Everything but the size and flags starts as zero, so the caller brings no printer blocks and
    // no DC unless a test adds them.
    static PRINTDLGA record(DWORD flags) {
        PRINTDLGA pd{};
        pd.lStructSize = sizeof pd;
        pd.Flags = flags;
        return pd;
    }

    // The caller owns the DC and both global blocks once PrintDlgA has succeeded. The handles in
    // `pd` are stale afterwards.
    static void release(PRINTDLGA& pd) {
        if (pd.hDC)
            DeleteDC(pd.hDC);
        GlobalFree(pd.hDevMode);
        GlobalFree(pd.hDevNames);
    }
};

TEST_F(PrintDialogTest, TheUserChoosesAPrinterAndGetsItsNamesModeAndDC) {
    Seen seen;
    // Scripted before PrintDlgA because that call doesn't return until the dialog is closed.
    // `seen` is captured by reference and so must outlive the call.
    answerDialog(
        [&seen](HWND dialog) {
            seen = look(dialog);
            choosePrinter(dialog, "plotter");
        },
        DialogMatcher{"#1538", "Print"});
    PRINTDLGA pd = record(PD_RETURNDC);
    ASSERT_TRUE(PrintDlgA(&pd));

    EXPECT_EQ(seen.printers, (std::vector<std::string>{"Office", "Draft", "Plotter"}));
    EXPECT_EQ(seen.checked, "Draft"); // the default printer comes chosen
    EXPECT_EQ(win32::spool::deviceNameOf(pd.hDevNames), "Plotter");
    const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode));
    EXPECT_STREQ(reinterpret_cast<const char*>(mode->dmDeviceName), "Plotter");
    GlobalUnlock(pd.hDevMode);
    ASSERT_NE(pd.hDC, nullptr);
    // 150 is Plotter's resolution; a DC made for the default printer, Draft, would give 300.
    EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSX), 150);
    release(pd);
}

TEST_F(PrintDialogTest, CancelKeepsTheCallersPrinterAndOkReplacesItKeepingItsOrientation) {
    PRINTDLGA pd = record(0);
    pd.hDevNames = win32::spool::makeDevNames(*win32::spool::findPrinter("Office"));
    pd.hDevMode = win32::spool::makeDevMode(*win32::spool::findPrinter("Office"));
    // Landscape marks the caller's own mode block, so the last check can tell whether it was
    // carried into the new one.
    static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode))->dmOrientation = DMORIENT_LANDSCAPE;
    GlobalUnlock(pd.hDevMode);
    // Copies of the handles, since the successful call below puts new ones into `pd`.
    const HGLOBAL names = pd.hDevNames, mode = pd.hDevMode;

    Seen seen;
    answerDialog([&seen](HWND dialog) {
        seen = look(dialog);
        pressCancel(dialog);
    });
    EXPECT_FALSE(PrintDlgA(&pd));
    EXPECT_EQ(seen.checked, "Office"); // the caller's printer, not the default
    // The same handles must survive a cancel, because this record is passed to PrintDlgA again
    // below.
    EXPECT_EQ(pd.hDevNames, names);
    EXPECT_EQ(pd.hDevMode, mode);
    EXPECT_EQ(pd.hDC, nullptr);

    answerPrintDialog("Office");
    ASSERT_TRUE(PrintDlgA(&pd));
    // GlobalSize gives 0 for a handle that is no longer valid. The old handles must not be freed
    // again here; `release` frees only the new ones in `pd`.
    EXPECT_EQ(GlobalSize(names), 0u); // the blocks given were freed
    EXPECT_EQ(GlobalSize(mode), 0u);
    EXPECT_EQ(static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode))->dmOrientation, DMORIENT_LANDSCAPE);
    GlobalUnlock(pd.hDevMode);
    release(pd);
}

TEST_F(PrintDialogTest, TheDefaultPrinterComesWithoutADialogToACallerWithoutSettings) {
    PRINTDLGA pd = record(PD_RETURNDEFAULT);
    ASSERT_TRUE(PrintDlgA(&pd)); // no answer is scripted: a dialog would fail the test
    EXPECT_EQ(win32::spool::deviceNameOf(pd.hDevNames), "Draft");
    EXPECT_EQ(static_cast<const DEVNAMES*>(GlobalLock(pd.hDevNames))->wDefault, DN_DEFAULTPRN);
    GlobalUnlock(pd.hDevNames);
    EXPECT_EQ(pd.hDC, nullptr);
    // PD_RETURNDEFAULT requires both handles to be null on entry, and the first call filled them.
    EXPECT_FALSE(PrintDlgA(&pd)); // it holds settings now
    release(pd);
}

TEST_F(PrintDialogTest, WithoutPrintersThereIsNeitherADefaultNorADialog) {
    // Replaces the fixture's three printers. No answer is scripted, so the PD_RETURNDC call has to
    // fail before it shows a dialog.
    setPrinters({});
    PRINTDLGA defaults = record(PD_RETURNDEFAULT);
    EXPECT_FALSE(PrintDlgA(&defaults));
    PRINTDLGA asked = record(PD_RETURNDC);
    EXPECT_FALSE(PrintDlgA(&asked));
    EXPECT_EQ(asked.hDevNames, nullptr);
    EXPECT_EQ(asked.hDC, nullptr);
}

TEST_F(PrintDialogTest, PrintSetupRunsItsOwnTemplateOrTheOneTheCallerNames) {
    answerPrintDialog("Office", DialogMatcher{"#1539", "Print Setup"});
    PRINTDLGA setup = record(PD_PRINTSETUP);
    ASSERT_TRUE(PrintDlgA(&setup));
    EXPECT_EQ(win32::spool::deviceNameOf(setup.hDevNames), "Office");
    release(setup);

    answerPrintDialog("Draft", DialogMatcher{"mvprnsetupdlgord", ""});
    PRINTDLGA own = record(PD_PRINTSETUP | PD_ENABLESETUPTEMPLATE);
    // The name counts only together with PD_ENABLESETUPTEMPLATE. The matcher above spells it in
    // lower case, so the match can't depend on case.
    own.lpSetupTemplateName = "MVPRNSETUPDLGORD";
    ASSERT_TRUE(PrintDlgA(&own));
    EXPECT_EQ(win32::spool::deviceNameOf(own.hDevNames), "Draft");
    release(own);
}

} // namespace
