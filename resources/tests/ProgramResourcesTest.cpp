// The program's resources as the platform loads them: the two empty dialog
// templates, the hand cursor and the icons.

#include "resources/ProgramResources.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/Icons.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/mci/AviFrames.h"
#include "platform/win32/mci/AviHeader.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

// Needs no window: each test asks the platform for a resource by name or id under the program's
// module and looks at what comes back.
class ProgramResourcesTest : public testdriver::SessionTest {
protected:
    void SetUp() override { resources::registerProgramResources(); }

    // Finds, loads and locks the template in one go, and gives null when the name is unknown. The
    // memory belongs to the resource, so callers do not free it.
    static const DLGTEMPLATE* dialogTemplate(const char* name) {
        HINSTANCE program = win32::programInstance();
        HRSRC found = FindResourceA(program, name, RT_DIALOG);
        return found ? static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(program, found))) : nullptr;
    }
};

TEST_F(ProgramResourcesTest, TheEmptyDialogTemplatesHaveTheirStylesSizesAndCaptions) {
    // The first name is in small letters on purpose: resource names are found whatever their case.
    struct Case {
        const char* name;
        DWORD style;
        short cx, cy;
        const char* caption;
    } const cases[] = {
        {"empty_dialog", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 250,
         110, "empty dialog used by WinDialogBoxImp to build dialogboxes on-the-fly"},
        {"EMPTY_RESIZABLE",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT,
         270, 142, "empty dialog used by WinDialogImp "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DLGTEMPLATE* t = dialogTemplate(c.name);
        // Asserted, since the lines below read through the pointer.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->style, c.style);
        EXPECT_EQ(t->dwExtendedStyle, 0u);
        EXPECT_EQ(t->x, 0);
        EXPECT_EQ(t->y, 0);
        EXPECT_EQ(t->cx, c.cx);
        EXPECT_EQ(t->cy, c.cy);
        EXPECT_STREQ(t->caption, c.caption);
        EXPECT_STREQ(t->fontFace, "MS Sans Serif");
        EXPECT_EQ(t->pointSize, 8);
        EXPECT_EQ(t->itemCount, 0);
    }
    // The same styles as plain numbers, so that a wrong style constant shows up even though the
    // table and the template could both be using it. The second lacks WS_VISIBLE (0x10000000), so
    // a dialog made on it starts hidden.
    EXPECT_EQ(0x90C800C0u, cases[0].style);
    EXPECT_EQ(0x80CF0040u, cases[1].style);
}

TEST_F(ProgramResourcesTest, TheHandCursorHasItsNameAndFingertip) {
    HCURSOR hand = LoadCursorA(win32::programInstance(), "idc_mvhand");
    ASSERT_NE(hand, nullptr);
    // The same handle must come back for the name in either case. A shared cursor belongs to the
    // system, so the test does not destroy it.
    EXPECT_EQ(LoadCursorA(win32::programInstance(), resources::HandCursor), hand); // shared
    SetCursor(hand);
    EXPECT_EQ(win32::user::cursorName(GetCursor()), "IDC_MVHAND"); // resource names are kept in capitals
    EXPECT_EQ(win32::gdi::iconSize(hand).cx, 32);
}

// Each icon shows what the topic list means by it, in its top-left corner.
TEST_F(ProgramResourcesTest, TheIconsShowTheirMarks) {
    // One pixel and the colour it must have once the icon is drawn. An icon with two rows, such as
    // the tick box, is checked both on its mark and on its ground.
    struct Case {
        unsigned id;
        POINT probe;
        COLORREF colour;
    } const cases[] = {
        {resources::IconGreenBox, {6, 6}, RGB(0, 160, 0)},
        {resources::IconWhiteBox, {6, 6}, RGB(255, 255, 255)},
        {resources::IconGreyBox, {6, 6}, RGB(192, 192, 192)},
        {resources::IconPaleGreenBox, {6, 6}, RGB(192, 255, 192)},
        {resources::IconTickBox, {7, 6}, RGB(0, 0, 0)},
        {resources::IconTickBox, {2, 2}, RGB(255, 255, 255)},
        {resources::IconArrow, {10, 6}, RGB(0, 0, 128)},
        {resources::IconApplication, {16, 4}, RGB(0, 0, 128)},
        // The dialogs' icons.
        {resources::IconSaveName, {5, 20}, RGB(0, 0, 128)},
        {resources::IconOpenName, {5, 8}, RGB(240, 208, 64)},
        {resources::IconPencil, {27, 4}, RGB(208, 0, 0)},
        {resources::IconCarriedEntry, {8, 16}, RGB(48, 96, 192)},
        {resources::IconCalculator, {12, 7}, RGB(192, 255, 192)},
        {resources::IconQuestion, {16, 18}, RGB(0, 0, 128)},
        {resources::IconErrors, {8, 16}, RGB(208, 0, 0)},
        {resources::IconErrors, {16, 16}, RGB(255, 255, 255)},
        {resources::IconShoebox, {5, 22}, RGB(176, 120, 64)},
        {resources::IconShoebox, {8, 7}, RGB(128, 128, 128)},
    };
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made compatible with the screen and not with the memory context, whose initial bitmap is
    // monochrome and would lead to one without colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HICON icon = LoadIconA(win32::programInstance(), MAKEINTRESOURCE(c.id));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(win32::gdi::iconSize(icon).cx, 32);
        RECT all{0, 0, 32, 32};
        // White before each icon wipes out the one before it and gives transparent pixels a known
        // colour.
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawIcon(memory, 0, 0, icon);
        EXPECT_EQ(GetPixel(memory, c.probe.x, c.probe.y), c.colour);
        // The ids from 147 to 151 are the five status boxes, so this range relies on them staying
        // next to each other. The arrow, 203, is named separately.
        if ((c.id >= resources::IconTickBox && c.id <= resources::IconGreenBox) || c.id == resources::IconArrow) {
            EXPECT_EQ(GetPixel(memory, 25, 25), RGB(255, 255, 255)); // the rest is transparent
        }
    }
    // The bitmap leaves the context before it is deleted. The memory context was created and is
    // deleted; the screen's was borrowed with GetDC and is released.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    // Loaded without LR_SHARED, this 16 x 16 icon is the caller's own and must be destroyed,
    // unlike the shared ones LoadIconA returns above.
    HANDLE small = LoadImageA(win32::programInstance(), MAKEINTRESOURCE(resources::IconApplication),
                              IMAGE_ICON, 16, 16, 0);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(win32::gdi::iconSize(static_cast<HICON>(small)).cx, 16);
    EXPECT_TRUE(DestroyIcon(static_cast<HICON>(small)));
    // An id that is not registered gives null and not some default icon.
    EXPECT_EQ(LoadIconA(win32::programInstance(), MAKEINTRESOURCE(4711)), nullptr);
}

// The splash picture, the wait window's clip and the topic navigator's
// icon are the program's own.
TEST_F(ProgramResourcesTest, TheSplashTheWaitClipAndTheNavigatorsIconAreThere) {
    HBITMAP splash = LoadBitmapA(win32::programInstance(), resources::SplashBitmap);
    ASSERT_NE(splash, nullptr);
    BITMAP size{};
    GetObjectA(splash, sizeof size, &size);
    // The same 420 x 260 that the generator draws; a change of size there has to be made here too.
    EXPECT_EQ(size.bmWidth, 420);
    EXPECT_EQ(size.bmHeight, 260);
    // LoadBitmapA makes a new bitmap for each call, which the caller has to delete.
    DeleteObject(splash);

    // "AVI" is a resource type given by name, not one of the system's numbered types, so the
    // lookup must spell it as the registration does.
    HRSRC clip = FindResourceA(win32::programInstance(), MAKEINTRESOURCE(resources::WaitClip), "AVI");
    ASSERT_NE(clip, nullptr);
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(win32::programInstance(), clip)));
    // The size is passed along because a clip's bytes can contain zeroes, so its end cannot be
    // found from the data.
    const std::optional<win32::mci::AviClipInfo> info =
        win32::mci::readAviHeader(std::string_view(bytes, SizeofResource(win32::programInstance(), clip)));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->frames, 10u);
    std::optional<win32::mci::AviFrames> frames =
        win32::mci::AviFrames::read(std::string(bytes, SizeofResource(win32::programInstance(), clip)));
    // Checks that there is a value before asking it anything; the frames read below need both to
    // hold.
    ASSERT_TRUE(frames && frames->decodable());
    EXPECT_EQ(frames->count(), 10u);
    // Frame n lights block n: the first block is lit in frame 0 and pale in frame 1.
    const std::uint32_t lit = frames->frame(0)[static_cast<std::size_t>(3 * frames->width() + 4)];
    // Index 3 * width + 4 is the pixel at x = 4 in the fourth row from the start of the frame's
    // data, the same place in both frames.
    const std::uint32_t pale = frames->frame(1)[static_cast<std::size_t>(3 * frames->width() + 4)];
    // As 0xRRGGBB this is red 74, green 104, blue 9, the dark green of the splash picture's panel.
    EXPECT_EQ(lit, 0x4A6809u);
    EXPECT_NE(pale, lit);

    EXPECT_NE(LoadIconA(win32::programInstance(), MAKEINTRESOURCE(resources::IconTopicNavigator)), nullptr);
}

} // namespace
