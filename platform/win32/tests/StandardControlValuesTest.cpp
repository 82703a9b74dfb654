// The numbers of the standard controls' messages, notifications and styles
// and of the clipboard's text format, which callers and stored templates use.

#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

namespace {

// One row of a table: the constant as the header defines it, and the number it must have. Both are
// long long so that unsigned message numbers and negative answers such as LB_ERR fit one type
// without changing value.
struct Value {
    long long named;
    long long value;
};

// Goes on after a mismatch, so one run reports all the wrong rows. The failure text does not name
// the constant; the expected number in hex, such as b0 for EM_GETSEL, is what leads back to the
// row.
void expectValues(const std::vector<Value>& values) {
    for (const Value& v : values)
        EXPECT_EQ(v.named, v.value) << std::hex << v.value;
}

// These numbers are part of the Windows interface: code that sends a message by its bare number
// reaches the right handler only while the constant keeps its value.
TEST(StandardControlValuesTest, MessagesHaveTheirWindowsNumbers) {
    // The rows run in numeric order within each prefix, but with gaps: the list box rows step from
    // 0x182 to 0x184. A new constant needs its own number, not the previous row's plus one.
    expectValues({
        {EM_GETSEL, 0xB0},
        {EM_SETSEL, 0xB1},
        {EM_GETMODIFY, 0xB8},
        {EM_SETMODIFY, 0xB9},
        {EM_GETLINECOUNT, 0xBA},
        {EM_REPLACESEL, 0xC2},
        {EM_LIMITTEXT, 0xC5},
        {EM_CANUNDO, 0xC6},
        {EM_UNDO, 0xC7},
        {EM_SETREADONLY, 0xCF},
        {EM_GETLIMITTEXT, 0xD5},
        {LB_ADDSTRING, 0x180},
        {LB_INSERTSTRING, 0x181},
        {LB_DELETESTRING, 0x182},
        {LB_RESETCONTENT, 0x184},
        {LB_SETSEL, 0x185},
        {LB_SETCURSEL, 0x186},
        {LB_GETSEL, 0x187},
        {LB_GETCURSEL, 0x188},
        {LB_GETTEXT, 0x189},
        {LB_GETTEXTLEN, 0x18A},
        {LB_GETCOUNT, 0x18B},
        {LB_SELECTSTRING, 0x18C},
        {LB_GETTOPINDEX, 0x18E},
        {LB_FINDSTRING, 0x18F},
        {LB_GETSELCOUNT, 0x190},
        {LB_GETSELITEMS, 0x191},
        {LB_SETTABSTOPS, 0x192},
        {LB_SETTOPINDEX, 0x197},
        {LB_GETITEMRECT, 0x198},
        {LB_GETITEMDATA, 0x199},
        {LB_SETITEMDATA, 0x19A},
        {LB_SETCARETINDEX, 0x19E},
        {LB_GETCARETINDEX, 0x19F},
        {LB_SETITEMHEIGHT, 0x1A0},
        {LB_GETITEMHEIGHT, 0x1A1},
        {LB_FINDSTRINGEXACT, 0x1A2},
        {LB_ITEMFROMPOINT, 0x1A9},
        {CB_GETEDITSEL, 0x140},
        {CB_LIMITTEXT, 0x141},
        {CB_SETEDITSEL, 0x142},
        {CB_ADDSTRING, 0x143},
        {CB_DELETESTRING, 0x144},
        {CB_GETCOUNT, 0x146},
        {CB_GETCURSEL, 0x147},
        {CB_GETLBTEXT, 0x148},
        {CB_GETLBTEXTLEN, 0x149},
        {CB_INSERTSTRING, 0x14A},
        {CB_RESETCONTENT, 0x14B},
        {CB_FINDSTRING, 0x14C},
        {CB_SELECTSTRING, 0x14D},
        {CB_SETCURSEL, 0x14E},
        {CB_SHOWDROPDOWN, 0x14F},
        {CB_GETITEMDATA, 0x150},
        {CB_SETITEMDATA, 0x151},
        {CB_SETITEMHEIGHT, 0x153},
        {CB_GETITEMHEIGHT, 0x154},
        {CB_GETDROPPEDSTATE, 0x157},
        {CB_FINDSTRINGEXACT, 0x158},
        {CB_GETDROPPEDWIDTH, 0x15F},
        {CB_SETDROPPEDWIDTH, 0x160},
        {STM_SETICON, 0x170},
        {STM_GETICON, 0x171},
        {BM_GETCHECK, 0xF0},
        {BM_SETCHECK, 0xF1},
        {BM_GETSTATE, 0xF2},
        {BM_SETSTATE, 0xF3},
        {BM_SETSTYLE, 0xF4},
        {BM_CLICK, 0xF5},
        {WM_CUT, 0x300},
        {WM_COPY, 0x301},
        {WM_PASTE, 0x302},
        {WM_CLEAR, 0x303},
        {WM_UNDO, 0x304},
        {CF_TEXT, 1},
    });
}

// Notification codes are only unique within one kind of control. The value 4 is LBN_SETFOCUS for a
// list box but CBN_KILLFOCUS for a combo box, so a handler must know the sender before it reads
// the code.
TEST(StandardControlValuesTest, NotificationsAndAnswersHaveTheirWindowsNumbers) {
    // The error answers must stay negative, because 0 is a valid item index as well as LB_OKAY.
    // BST_PUSHED, BST_FOCUS and ODS_COMBOBOXEDIT are single bits that are tested with a mask, not
    // compared whole.
    expectValues({
        {EN_SETFOCUS, 0x100},   {EN_KILLFOCUS, 0x200}, {EN_CHANGE, 0x300},
        {EN_UPDATE, 0x400},     {EN_MAXTEXT, 0x501},   {LBN_SELCHANGE, 1},
        {LBN_DBLCLK, 2},        {LBN_SELCANCEL, 3},    {LBN_SETFOCUS, 4},
        {LBN_KILLFOCUS, 5},     {CBN_SELCHANGE, 1},    {CBN_DBLCLK, 2},
        {CBN_SETFOCUS, 3},      {CBN_KILLFOCUS, 4},    {CBN_EDITCHANGE, 5},
        {CBN_EDITUPDATE, 6},    {CBN_DROPDOWN, 7},     {CBN_CLOSEUP, 8},
        {CBN_SELENDOK, 9},      {BN_CLICKED, 0},       {BN_DOUBLECLICKED, 5},
        {LB_OKAY, 0},           {LB_ERR, -1},          {LB_ERRSPACE, -2},
        {CB_OKAY, 0},           {CB_ERR, -1},          {CB_ERRSPACE, -2},
        {BST_PUSHED, 4},        {BST_FOCUS, 8},        {ODS_COMBOBOXEDIT, 0x1000},
        {ComboBoxEditId, 1001},
    });
}

} // namespace
