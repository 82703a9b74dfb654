// The dialog templates the toolkit builds its dialog boxes on at run time:
// empty, with the font the dialog units are counted in.

#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/UserTypes.h"
#include "resources/ResourceIds.h"

namespace resources {

namespace {

// WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
constexpr DLGTEMPLATE emptyDialog{0x90C800C0,
                                  0,
                                  0,
                                  0,
                                  250,
                                  110,
                                  "empty dialog used by WinDialogBoxImp to build dialogboxes on-the-fly",
                                  "MS Sans Serif",
                                  8,
                                  nullptr,
                                  0};

// WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT
constexpr DLGTEMPLATE emptyResizable{
    0x80CF0040, 0, 0, 0, 270, 142, "empty dialog used by WinDialogImp ", "MS Sans Serif", 8, nullptr, 0};

} // namespace

void registerDialogs() {
    win32::registerBuiltInResource(nullptr, RT_DIALOG, EmptyDialog, &emptyDialog, sizeof emptyDialog);
    win32::registerBuiltInResource(nullptr, RT_DIALOG, EmptyResizable, &emptyResizable,
                                   sizeof emptyResizable);
}

} // namespace resources
