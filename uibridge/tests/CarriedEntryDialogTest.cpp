// The Carried Entry box shows the whole of every text it holds, however
// long the name of the entry the value comes from: a text that does not fit
// its place in one line wraps onto more, and nothing else is covered.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/dialogs/DirectCarryDialog.h"
#include "uibridge/tests/DialogTestSupport.h"

namespace {

using namespace UIBridgeMgmt;
using namespace dialogtest;

// A control's rectangle in its dialog's client area.
RECT placeOf(HWND dialog, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// What a control's text needs, in its own font: wrapped at its width for a
// static, on one line beside the box for a check box or on a button.
SIZE neededBy(HWND control, int width) {
    const std::string text = testdriver::inspect(control).text;
    const std::string className = testdriver::inspect(control).className;
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    const bool checkBox = (GetWindowLongA(control, GWL_STYLE) & 0x0F) == BS_AUTOCHECKBOX;
    RECT need{0, 0, checkBox ? width - 17 : width, 0};
    const UINT lines = className == "Static" ? DT_WORDBREAK : DT_SINGLELINE;
    DrawTextA(dc, text.c_str(), -1, &need, DT_CALCRECT | lines);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {need.right + (checkBox ? 17 : 0), need.bottom};
}

bool overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(CarriedEntryDialogTest, EveryTextShowsWholeHoweverLongTheOriginsName) {
    const char* const origins[] = {
        "-1Form 1040, line 7",
        "Taxpayer Information, line 1",
        "Child Tax Credit Worksheet for the Additional Child Tax Credit of Form 8812, line 12",
    };
    for (const char* origin : origins) {
        SCOPED_TRACE(origin);
        testdriver::Session session;
        testdriver::answerDialog(
            [&](HWND d) {
                RECT client{};
                GetClientRect(d, &client);
                std::vector<std::pair<int, RECT>> places;
                for (HWND c = GetWindow(d, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
                    const int id = GetDlgCtrlID(c);
                    const RECT at = placeOf(d, c);
                    places.emplace_back(id, at);
                    EXPECT_TRUE(at.left >= 0 && at.top >= 0 && at.right <= client.right &&
                                at.bottom <= client.bottom)
                        << id << " stands outside the box";
                    if (testdriver::inspect(c).text.empty())
                        continue;
                    const SIZE need = neededBy(c, at.right - at.left);
                    EXPECT_LE(need.cx, at.right - at.left) << id << ": " << testdriver::inspect(c).text;
                    EXPECT_LE(need.cy, at.bottom - at.top) << id << ": " << testdriver::inspect(c).text;
                }
                for (std::size_t i = 0; i < places.size(); ++i)
                    for (std::size_t j = i + 1; j < places.size(); ++j)
                        EXPECT_FALSE(overlap(places[i].second, places[j].second))
                            << places[i].first << " covers " << places[j].first;
                clickControl(d, IDCANCEL);
            },
            {"#158", ""});
        DirectCarryDialog dialog(origin, false, nullptr);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

} // namespace
