// The retail services that lead somewhere in the return: the search and
// the shoebox with the jumps to what they found, the two form lists beside
// a form pane, and the form pane's context menu.

#include "datatier/base/MavletException.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/search/SearchTopics.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ResourceIds.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"
#include "uibridge/ApplicationServices.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/UIRetailBridgeImp.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/FormListDialogs.h"
#include "uibridge/dialogs/RapidFindDialog.h"
#include "uibridge/dialogs/ShoeboxDialog.h"

namespace UIBridgeMgmt {

namespace {

// The positions of the two popups in context menu 188.
constexpr int FormPopup = 0;

// The search dialog while it runs; a second search brings it forward.
RapidFindDialog* s_activeSearchDialog = nullptr;

constexpr unsigned char YesNoQuestion = 1;
constexpr unsigned char NoIsDefault = 2;
constexpr unsigned char AnswerYes = 1;

// The registry, when the program has one.
RetailSessionManager* sessionManager() {
    try {
        return RetailSessionManager::getInstance();
    } catch (const Exceptions::MavletException&) {
        return nullptr;
    }
}

CWnd* windowOf(ControlMgmt::Viewport* viewport) {
    auto* imp =
        viewport != nullptr ? dynamic_cast<ControlMgmtImp::WinViewportImp*>(viewport->getImp()) : nullptr;
    if (imp == nullptr)
        return nullptr;
    if (imp->getWindow() != nullptr)
        return imp->getWindow();
    return imp->getHostWindow();
}

// The frame the viewport sits in.
CWnd* frameOf(ControlMgmt::Viewport* viewport) {
    CWnd* window = windowOf(viewport);
    if (window == nullptr)
        return AfxGetMainWnd();
    CWnd* frame = window->GetTopLevelParent();
    return frame != nullptr ? frame : window;
}

} // namespace

bool UIRetailBridgeImp::askYesNo(const std::string& question) {
    unsigned char answer = 0;
    displayMessage(question, YesNoQuestion, NoIsDefault, answer, 0, "NoHelp");
    return answer == AnswerYes;
}

void UIRetailBridgeImp::runRapidFind(DataMgmt::TaxReturnHandle& taxReturn, int category) {
    if (s_activeSearchDialog != nullptr) {
        ::SetForegroundWindow(s_activeSearchDialog->m_hWnd);
        return;
    }
    for (;;) {
        RapidFindDialog dialog(taxReturn, focusOwner(), static_cast<unsigned char>(category));
        s_activeSearchDialog = &dialog;
        const INT_PTR answer = dialog.DoModal();
        s_activeSearchDialog = nullptr;
        if (answer != IDOK || dialog.getChosenTopic().isNull())
            return;
        const DataMgmt::SearchTopicPtr topic = dialog.getChosenTopic();
        if (showSearchResult(taxReturn, *topic))
            return;
    }
}

bool UIRetailBridgeImp::showSearchResult(DataMgmt::TaxReturnHandle& taxReturn,
                                         const DataMgmt::SearchTopic& topic) {
    ApplicationServices* application = getApplication();
    RetailSessionManager* windows = sessionManager();
    if (application == nullptr || windows == nullptr)
        return true;
    if (topic.isFormField()) {
        if (windows->isErrorCheckOpen()) {
            if (!askYesNo(
                    "The selected Form can not be viewed until Error Check is closed.\nDo you want to close "
                    "Error Check?"))
                return false;
            windows->postCloseErrorCheck();
        }
        application->openFormsCentral();
        const DataMgmt::TaxFormDescHandle form = taxReturn.getTaxFormDescriptor(topic.getFormId());
        if (!application->openFormInFormsCentral(taxReturn, form, 1))
            return true;
        if (topic.getFieldId().isValid()) {
            try {
                DataMgmt::TaxDataMgrHandle::getInstance().jumpToFieldCmd(
                    taxReturn.getTaxDataStoreHandle(), form.getFieldDesc(topic.getFieldId()), -1, false);
            } catch (const Exceptions::MavletException&) {
                // The form stays open where it opened.
            }
        }
        return true;
    }
    if (topic.isInterviewTopic()) {
        bool agreed = true;
        if (windows->isFormsCentralOpen()) {
            if (askYesNo(
                    "The selected Interview topic cannot be viewed until Forms Central is closed.\nDo you "
                    "want to close Forms Central?"))
                windows->postCloseFormsCentral();
            else
                agreed = false;
        }
        if (windows->isErrorCheckOpen()) {
            if (askYesNo("The selected Interview topic cannot be viewed until Error Check is closed.\nDo you "
                         "want to close Error Check?"))
                windows->postCloseErrorCheck();
            else
                agreed = false;
        }
        if (!agreed)
            return false;
        application->goToTopic(topic.getTopicId());
        if (CWnd* main = AfxGetMainWnd())
            ::SetForegroundWindow(main->m_hWnd);
        return true;
    }
    if (topic.isHelp())
        application->openHelpCentral("rapidfind:" + topic.getURL());
    return true;
}

void UIRetailBridgeImp::showShoebox() {
    if (getApplication() == nullptr)
        return;
    DataMgmt::TaxDataStoreHandle store = getApplication()->getTaxDataStore();
    if (store.isEmpty())
        return;
    ShoeboxDialog dialog(store.getTaxReturn(DataMgmt::kFederalReturn), focusOwner());
    if (dialog.DoModal() != IDOK)
        return;
    try {
        DataMgmt::TaxDataMgrHandle::getInstance().jumpToFieldCmd(store, dialog.getTargetFieldDesc(), -1,
                                                                 true);
    } catch (const Exceptions::MavletException&) {
        // An entry that names no form leads nowhere.
    }
}

void UIRetailBridgeImp::showRecentFormsDialog(ControlMgmt::Viewport* viewport,
                                              UIMgmt::FormPresentationModel* model) {
    std::unique_ptr<FormListSource> source =
        getApplication() != nullptr ? getApplication()->makeFormListSource(true, model) : nullptr;
    if (source == nullptr)
        return;
    if (m_recentFormsDialog != nullptr)
        m_recentFormsDialog->DestroyWindow();
    m_recentFormsDialog =
        new FormListDialog(IDD_RECENT_FORMS, std::move(source), [this] { recentFormsDialogClosed(); });
    m_recentFormsDialog->createBeside(frameOf(viewport));
}

void UIRetailBridgeImp::closeRecentFormsDialog() {
    if (m_recentFormsDialog != nullptr && m_recentFormsDialog->m_hWnd != nullptr)
        m_recentFormsDialog->DestroyWindow();
}

void UIRetailBridgeImp::refreshRecentFormsDialog() {
    if (m_recentFormsDialog != nullptr)
        m_recentFormsDialog->refreshList();
}

void UIRetailBridgeImp::showFormsListDialog(ControlMgmt::Viewport* viewport,
                                            UIMgmt::FormPresentationModel* model) {
    std::unique_ptr<FormListSource> source =
        getApplication() != nullptr ? getApplication()->makeFormListSource(false, model) : nullptr;
    if (source == nullptr)
        return;
    if (m_formsListDialog != nullptr)
        m_formsListDialog->DestroyWindow();
    m_formsListDialog =
        new FormListDialog(IDD_FORMS_LIST, std::move(source), [this] { formsListDialogClosed(); });
    m_formsListDialog->createBeside(frameOf(viewport));
}

void UIRetailBridgeImp::refreshFormsListDialog() {
    if (m_formsListDialog != nullptr)
        m_formsListDialog->refreshList();
}

void UIRetailBridgeImp::showContextMenu(int popupIndex, ControlMgmt::Viewport* viewport,
                                        GraphicsMgmt::Point point) {
    CWnd* window = windowOf(viewport);
    if (window == nullptr || !::IsWindow(window->m_hWnd))
        return;
    CMenu menu;
    if (!menu.LoadMenu(resources::ContextMenus))
        return;
    CMenu* popup = menu.GetSubMenu(popupIndex);
    if (popup == nullptr)
        return;
    if (getApplication() != nullptr)
        getApplication()->applyContextMenuStates(popup, viewport, popupIndex == FormPopup);
    // The event's point is on the viewport's page, which may be scrolled; a
    // viewport with a window of its own knows where on it the button went
    // down.
    POINT screen{point.x, point.y};
    if (auto* peer = dynamic_cast<ControlMgmtImp::WinViewportPeer*>(window)) {
        const CPoint pressed = peer->getLastRightPress();
        screen = POINT{pressed.x, pressed.y};
    }
    window->ClientToScreen(&screen);
    CWnd* owner = window->GetTopLevelParent();
    if (owner == nullptr)
        owner = window;
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, owner);
}

} // namespace UIBridgeMgmt
