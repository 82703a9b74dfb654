// The window system's values that the program and its tests name: the
// composite window styles of the control factory and the dialog templates,
// message numbers, system metrics and the US keyboard's scan codes.

#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

namespace {

// Checks that each combined number is exactly the OR of its names. For example 0x5001000B is
// WS_CHILD 0x40000000, WS_VISIBLE 0x10000000, WS_TABSTOP 0x00010000 and BS_OWNERDRAW 0xB.
TEST(UserValuesTest, CompositeStylesAreMadeOfTheirNamedBits) {
    // The low 16 bits belong to the window class, so one value has several names: 2 is ES_RIGHT,
    // LBS_SORT or CBS_DROPDOWN. Button types are numbers in the low bits, not flags, so two of
    // them must not be combined.
    struct Case {
        DWORD composite;
        DWORD named;
    } const cases[] = {
        {0x5001000B, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW},
        {0x50810180, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NOHIDESEL},
        {0x50810182,
         WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NOHIDESEL | ES_RIGHT},
        {0x50010180, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_NOHIDESEL},
        {0x508101A0,
         WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NOHIDESEL | ES_PASSWORD},
        {0x50211144, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                         ES_NOHIDESEL | ES_WANTRETURN},
        {0x50A11144, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE |
                         ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN},
        {0x50010003, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
        {0x50010000, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
        {0x50010009, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON},
        {0x50000000, WS_CHILD | WS_VISIBLE},
        {0x50A10000, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
        {0x50A10002, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT},
        {0x50A10151, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                         LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT},
        {0x50200151, WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                         LBS_NOINTEGRALHEIGHT},
        {0x50200551, WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                         LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT},
        {0x50A10050,
         WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS},
        {0x40200202, WS_CHILD | WS_VSCROLL | CBS_HASSTRINGS | CBS_DROPDOWN},
        {0x40200203, WS_CHILD | WS_VSCROLL | CBS_HASSTRINGS | CBS_DROPDOWNLIST},
        {0x40210613, WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                         CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT},
        {0x10000000, WS_VISIBLE},
        {0x52000000, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN},
        {0x90C800C0, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT},
        {0x80CF0040,
         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT},
        {0x00CF0000, WS_OVERLAPPEDWINDOW},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.composite, c.named) << std::hex << c.composite;
    // WS_MINIMIZEBOX and WS_MAXIMIZEBOX share their bits with WS_GROUP and WS_TABSTOP; the meaning
    // depends on whether the window is a child. WS_CAPTION includes WS_BORDER, and WS_OVERLAPPED
    // is 0 and adds nothing.
    EXPECT_EQ(WS_OVERLAPPEDWINDOW,
              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
}

TEST(UserValuesTest, MessagesHaveTheirWindowsNumbers) {
    // WM_COMMAND is given in decimal; 273 is 0x111, between WM_INITDIALOG and WM_TIMER. The DM_
    // messages start at 0x400, where WM_USER begins, so their numbers have this meaning only when
    // sent to a dialog.
    struct Case {
        UINT message;
        UINT value;
    } const cases[] = {
        {WM_CREATE, 0x1},         {WM_DESTROY, 0x2},          {WM_MOVE, 0x3},
        {WM_SIZE, 0x5},           {WM_SETFOCUS, 0x7},         {WM_KILLFOCUS, 0x8},
        {WM_PAINT, 0xF},          {WM_ERASEBKGND, 0x14},      {WM_MOUSEACTIVATE, 0x21},
        {WM_GETMINMAXINFO, 0x24}, {WM_NEXTDLGCTL, 0x28},      {WM_DRAWITEM, 0x2B},
        {WM_CONTEXTMENU, 0x7B},   {WM_SETICON, 0x80},         {WM_NCDESTROY, 0x82},
        {WM_GETDLGCODE, 0x87},    {WM_KEYDOWN, 0x100},        {WM_CHAR, 0x102},
        {WM_INITDIALOG, 0x110},   {WM_COMMAND, 273},          {WM_TIMER, 0x113},
        {WM_VSCROLL, 0x115},      {WM_CTLCOLORSTATIC, 0x138}, {WM_MOUSEMOVE, 0x200},
        {WM_LBUTTONDOWN, 0x201},  {WM_RBUTTONDOWN, 0x204},    {WM_PARENTNOTIFY, 0x210},
        {WM_SIZING, 0x214},       {WM_CAPTURECHANGED, 0x215}, {WM_MOUSELEAVE, 0x2A3},
        {DM_GETDEFID, 0x400},     {DM_SETDEFID, 0x401},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, c.value) << std::hex << c.value;
    // DM_GETDEFID returns this mark in the high word, with the id of the default button in the low
    // word.
    EXPECT_EQ(DC_HASDEFID, 0x534B);
    // An answer to WM_MOUSEACTIVATE: activate the window and still deliver the click.
    EXPECT_EQ(MA_ACTIVATE, 1);
}

// The sizes are fixed numbers, with a screen of 1024 by 768, so layouts computed from them do not
// depend on the machine that runs the tests.
TEST(UserValuesTest, SystemMetricsAreTheClassicSizes) {
    struct Case {
        int index;
        int value;
    } const cases[] = {
        {SM_CXVSCROLL, 16}, {SM_CYHSCROLL, 16},  {SM_CYCAPTION, 19},  {SM_CXBORDER, 1},   {SM_CXDLGFRAME, 3},
        {SM_CXFRAME, 4},    {SM_CYMENU, 19},     {SM_CXEDGE, 2},      {SM_CXICON, 32},    {SM_CXSMICON, 16},
        {SM_CYCURSOR, 32},  {SM_CXDOUBLECLK, 4}, {SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768},
    };
    // A failure prints the metric's index in decimal, which identifies the row.
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    // RGB puts red in the lowest byte, so this dark blue is 0x800000, not 0x80.
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
    // Both calls must return the same handle: a system brush is shared, and callers use it without
    // deleting it.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), GetSysColorBrush(COLOR_BTNFACE));
}

// Scan codes follow the position of a key, not its character. The digit row starts with '1' at
// 0x02, and '0' is nine keys further on at 0x0B.
TEST(UserValuesTest, KeysHaveTheScanCodesOfTheUsKeyboard) {
    // Letters and digits have no VK_ name; their virtual key is the upper-case ASCII code. The
    // arrow and paging keys give the plain code they share with the numeric pad, such as 0x48 for
    // VK_UP, without an extended-key mark.
    struct Case {
        int vk;
        UINT scan;
    } const cases[] = {
        {VK_ESCAPE, 0x01}, {VK_BACK, 0x0E},   {VK_TAB, 0x0F},   {VK_RETURN, 0x1C},  {VK_CONTROL, 0x1D},
        {VK_SHIFT, 0x2A},  {VK_MENU, 0x38},   {VK_SPACE, 0x39}, {VK_CAPITAL, 0x3A}, {VK_F1, 0x3B},
        {VK_F3, 0x3D},     {VK_F4, 0x3E},     {VK_HOME, 0x47},  {VK_UP, 0x48},      {VK_PRIOR, 0x49},
        {VK_LEFT, 0x4B},   {VK_RIGHT, 0x4D},  {VK_END, 0x4F},   {VK_DOWN, 0x50},    {VK_NEXT, 0x51},
        {VK_INSERT, 0x52}, {VK_DELETE, 0x53}, {'Q', 0x10},      {'A', 0x1E},        {'Z', 0x2C},
        {'M', 0x32},       {'1', 0x02},       {'0', 0x0B},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win32::user::scanCodeOf(c.vk), c.scan) << c.vk;
    auto stroke = win32::user::keyForCharacter('?');
    // The result is dereferenced next, so an empty one has to end the test here.
    ASSERT_TRUE(stroke);
    // On the US layout '?' is the shifted slash key, so the answer needs both the key and the
    // shift state.
    EXPECT_EQ(stroke->virtualKey, VK_OEM_2);
    EXPECT_TRUE(stroke->shift);
    // No key of the US keyboard types this character, so the result is empty.
    EXPECT_FALSE(win32::user::keyForCharacter('\x80'));
}

TEST(UserValuesTest, RegisteredMessagesShareOneIdPerNameWhateverItsCase) {
    const UINT get = RegisterWindowMessageA("regmsg_GET_BUBBLEHELPINFO");
    const UINT size = RegisterWindowMessageA("regmsg_SIZE_BUBBLEHELPINFO");
    // Windows gives registered messages the range 0xC000 to 0xFFFF, above the numbers that
    // programs choose for themselves, so the two cannot collide.
    EXPECT_GE(get, 0xC000u);
    EXPECT_LE(get, 0xFFFFu);
    EXPECT_NE(get, size);
    // The same name in another case must find the first registration and not take a new id;
    // otherwise a sender and a receiver that spell it differently would miss each other.
    EXPECT_EQ(RegisterWindowMessageA("REGMSG_get_bubblehelpinfo"), get);
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}

} // namespace
