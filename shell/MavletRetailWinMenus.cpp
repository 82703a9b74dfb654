#include <string>

#include "commands/DynamicMenuItemState.h"
#include "formpane/FormPresentationModel.h"
#include "platform/mfc/CMenu.h"
#include "platform/win32/user/WinUser.h"
#include "shell/MavletRetailWin.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcViewport.h"

namespace {

// The scan of a drop-down for entries to remove covers this many positions.
constexpr int RemovalScanLimit = 50;

std::string withoutAmpersands(std::string text) {
    std::erase(text, '&');
    return text;
}

std::string entryText(CMenu& menu, int position) {
    std::string text;
    menu.GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    return text;
}

// Removes every entry of the drop-down at the top-level position whose
// text, without "&", is the given one, with a separator that follows it.
void removeEntriesShowing(CMenu& menu, int position, const std::string& text) {
    if (position < 0 || text.empty())
        return;
    CMenu* dropDown = menu.GetSubMenu(position);
    if (dropDown == nullptr)
        return;
    for (int i = 0; i < RemovalScanLimit;) {
        if (withoutAmpersands(entryText(*dropDown, i)) != text) {
            ++i;
            continue;
        }
        dropDown->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
        if (entryText(*dropDown, i).empty())
            dropDown->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
    }
}

// Inserts (id, text) right after the first entry with the anchor's command
// id among the entries of the top-level drop-downs; deeper menus are not
// searched.
void insertAfterCommand(CMenu& menu, UINT anchor, UINT id, const std::string& text) {
    const int topLevel = static_cast<int>(menu.GetMenuItemCount());
    for (int p = 0; p < topLevel; ++p) {
        CMenu* dropDown = menu.GetSubMenu(p);
        if (dropDown == nullptr)
            continue;
        const int count = static_cast<int>(dropDown->GetMenuItemCount());
        for (int i = 0; i < count; ++i) {
            if (dropDown->GetMenuItemID(i) == anchor) {
                dropDown->InsertMenu(static_cast<UINT>(i + 1), MF_BYPOSITION | MF_STRING, id, text.c_str());
                return;
            }
        }
    }
}

} // namespace

void MavletRetailWin::applyDynamicMenuStates(UIMgmt::DynamicMenuItemStateIter states, CMenu* menu,
                                             UIMgmt::MenuPresentationModel* model) {
    if (menu == nullptr)
        return;
    for (; !states.atEOL(); states.next()) {
        UIMgmt::DynamicMenuItemState* state = states.getDynamicMenuItemState();
        // A state that sets no action leaves one that does nothing.
        int action = -1;
        std::string text;
        state->update(model, &action, &text);
        const UINT id = static_cast<WORD>(state->getCommandId());
        const UINT anchor = static_cast<WORD>(state->getAnchorId());
        switch (action) {
        case UIMgmt::MenuAction_SetText:
            menu->ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, text.c_str());
            break;
        case UIMgmt::MenuAction_InsertBefore:
            menu->InsertMenu(anchor, MF_BYCOMMAND | MF_STRING, id, text.c_str());
            break;
        case UIMgmt::MenuAction_Delete:
            menu->DeleteMenu(id, MF_BYCOMMAND);
            break;
        case UIMgmt::MenuAction_DeleteByText:
            removeEntriesShowing(*menu, static_cast<short>(state->getMenuPosition()), state->getText());
            break;
        case UIMgmt::MenuAction_MoveAfterAnchor:
            menu->DeleteMenu(id, MF_BYCOMMAND);
            insertAfterCommand(*menu, anchor, id, text);
            break;
        default:
            break;
        }
    }
}

void MavletRetailWin::applyContextMenuStates(CMenu* popup, ControlMgmt::Viewport* viewport, bool formMenu) {
    auto* mvcViewport = dynamic_cast<MvcMgmt::MvcViewport*>(viewport);
    auto* model = mvcViewport != nullptr
                      ? dynamic_cast<UIMgmt::FormPresentationModel*>(mvcViewport->getPresentationModel())
                      : nullptr;
    if (model == nullptr)
        return;
    if (std::unique_ptr<UIMgmt::DynamicMenuItemStateIter> states = model->getContextMenuItemStates(formMenu))
        applyDynamicMenuStates(*states, popup, model);
    for (UINT i = 0; i < popup->GetMenuItemCount(); ++i) {
        const UINT id = popup->GetMenuItemID(static_cast<int>(i));
        if (id != 0 && id != static_cast<UINT>(-1) && !model->isCommandEnabled(static_cast<short>(id)))
            popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
    }
}
