#include "shell/FormsCentralFrame.h"

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/WinFileNameImpl.h"
#include "datatier/model/TaxDataStoreID.h"
#include "formpane/CopyComboBox.h"
#include "formpane/FormDataDescriptor.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/user/WinUser.h"
#include "screens/formscentral/CopySelectorItems.h"
#include "screens/formscentral/FormContainer.h"
#include "screens/formscentral/FormsCentralNavViewport.h"
#include "screens/formscentral/FormsCentralPresentModel.h"
#include "shell/MavletRetail.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/win/WinListBoxImp.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/win/WinFontImp.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

constexpr UINT ListControlId = 200;
constexpr int RowHeight = 19;
constexpr int FormColumn = 20;
constexpr int DescriptionColumn = 250;

// The list box's portable side: made without a peer, which the list box
// window object then becomes.
class PortableFormsList : public ControlMgmt::ListBox {
public:
    PortableFormsList() = default;
};

} // namespace

FormsListBox::FormsListBox(UIMgmt::FormsCentralPresentModel* model, CWnd* view,
                           ControlMgmt::Viewport* viewport)
    : m_model(model), m_list(new PortableFormsList), m_view(view) {
    m_model->setFormListBox(m_list);
    // The portable list owns this window object from here on.
    m_list->setImp(new ControlMgmtImp::WinListBoxImp(this));
    viewport->addWithKey(MvcMgmt::MvcComponentPtr(m_list), UIMgmt::FormsCentralKey_FormsList);
    m_printerIcon = LoadIconA(AfxGetResourceHandle(), "MINI_PRINTER");
}

void FormsListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight = RowHeight;
}

void FormsListBox::DrawItem(LPDRAWITEMSTRUCT item) {
    if (static_cast<int>(item->itemID) < 0 || item->itemID == static_cast<UINT>(-1))
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const int index = static_cast<int>(item->itemID);
    const auto* row = static_cast<const UIMgmt::FormDataDescriptor*>(GetItemDataPtr(index));
    char buffer[512] = "";
    if (GetTextLen(index) < static_cast<int>(sizeof buffer))
        GetText(index, buffer);
    const std::string text = buffer;
    const std::size_t tab = text.find('\t');
    const std::string left = tab == std::string::npos ? "" : text.substr(0, tab);
    std::string right = tab == std::string::npos ? text : text.substr(tab + 1);
    while (!right.empty() && right.back() == ' ')
        right.pop_back();

    const bool prints = row != nullptr && row->getPrintFlag() != 0;
    dc->SetBkMode(TRANSPARENT);
    const GraphicsMgmt::Font font(prints ? GraphicsMgmt::FontId_BoldFont : GraphicsMgmt::FontId_NormalFont);
    auto* fontImp = dynamic_cast<GraphicsMgmtImp::WinFontImp*>(font.getImpPtr().get());
    CFont* oldFont = fontImp != nullptr ? dc->SelectObject(&fontImp->getCFont()) : nullptr;
    const CRect rect(item->rcItem);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    dc->FillSolidRect(&rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const COLORREF oldColor =
        dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    CRect formColumn(rect.left + FormColumn, rect.top, rect.left + DescriptionColumn, rect.bottom);
    CRect descriptionColumn(rect.left + DescriptionColumn, rect.top, rect.right, rect.bottom);
    dc->DrawText(left.c_str(), static_cast<int>(left.size()), &formColumn,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc->DrawText(right.c_str(), static_cast<int>(right.size()), &descriptionColumn,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (prints && m_printerIcon != nullptr)
        dc->DrawIcon(rect.left + 2, rect.top + 1, m_printerIcon);
    dc->SetTextColor(oldColor);
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
    if ((item->itemState & ODS_FOCUS) != 0)
        dc->DrawFocusRect(&rect);
}

BOOL FormsListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        switch (HIWORD(wParam)) {
        case LBN_DBLCLK:
            m_model->openSelectedForm();
            return TRUE;
        case LBN_SELCHANGE:
            m_model->showSelectedFormDescription();
            return TRUE;
        default:
            break;
        }
    }
    return CListBox::OnChildNotify(message, wParam, lParam, pResult);
}

ControlMgmt::Viewport* FormsCentralNavView::createViewport() {
    return new UIMgmt::FormsCentralNavViewport();
}

void FormsCentralNavView::giveViewportToModel(ControlMgmt::Viewport* viewport) {
    ViewportView::giveViewportToModel(viewport);
    if (auto* model = dynamic_cast<UIMgmt::FormsCentralPresentModel*>(m_presentationModel))
        model->setNavViewport(static_cast<UIMgmt::FormsCentralNavViewport*>(viewport));
}

void FormsCentralNavView::addWindowControls() {
    auto* model = dynamic_cast<UIMgmt::FormsCentralPresentModel*>(m_presentationModel);
    if (model == nullptr)
        return;
    auto* list = new FormsListBox(model, this, m_viewport);
    list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                     LBS_HASSTRINGS | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT,
                 CRect(10, 50, 600, 500), this, ListControlId);
}

BOOL FormsCentralNavView::onWindowCommand(UINT id, int, void*) {
    if (id != 6024)
        return FALSE;
    m_registry.closeFormsCentral();
    return TRUE;
}

bool FormsCentralNavView::isCommandEnabled(UINT id) {
    auto* model = dynamic_cast<UIMgmt::FormsCentralPresentModel*>(m_presentationModel);
    return model == nullptr || model->isCommandEnabled(static_cast<short>(id));
}

FormsCentral::FormsCentral(DataMgmt::TaxDataStoreHandle store, MavletRetail* application,
                           UIMgmt::MavletPresentationModel* mainModel,
                           UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry)
    : SecondaryFrame(store, application, mainModel), m_registry(registry) {
    attach(new UIMgmt::FormsCentralPresentModel(m_store, mainModel), new FormsCentralNavView(registry));
}

UIMgmt::FormsCentralPresentModel* FormsCentral::getFormsCentralModel() const {
    return dynamic_cast<UIMgmt::FormsCentralPresentModel*>(m_model);
}

std::string FormsCentral::getRegisteredClassName() const {
    return UIBridgeMgmt::RetailSessionManager::getInstance()->getFormsCentralClassName();
}

int FormsCentral::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (SecondaryFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    std::string name = "Untitled";
    const DataMgmt::TaxDataStoreHandle store =
        m_mainModel != nullptr ? m_mainModel->getTaxDataStore() : DataMgmt::TaxDataStoreHandle();
    if (!store.isEmpty()) {
        const Primitives::TaxDataStoreIDPtr id = store.getID();
        if (!id.isNull() && !id->isTemporary() && !id->getFileName().isNull())
            if (auto* file = dynamic_cast<IOMgmt::WinFileNameImpl*>(id->getFileName()->getImplementation()))
                name = file->getFileName(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                             .getFileNameDictionary()
                                             .getReturnFileExtension());
    }
    SetWindowText((getRegisteredClassName() + " - " + name).c_str());
    return 0;
}

void FormsCentral::OnDestroy() {
    // The frame goes before the windows inside it, also when the program
    // ends with a form shown: the copies listed are let go here.
    if (UIMgmt::FormsCentralPresentModel* model = getFormsCentralModel())
        if (UIMgmt::FormsCentralNavViewport* forms = model->getNavViewport())
            if (UIMgmt::CopyComboBox* copies = forms->getCopyComboBox())
                UIMgmt::releaseCopyHandles(*copies);
    SecondaryFrame::OnDestroy();
}

void FormsCentral::reportClosing() {
    if (UIMgmt::FormsCentralPresentModel* model = getFormsCentralModel())
        model->clearFormList();
    m_registry.formsCentralClosed();
}

void openFormsCentralWindow(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, MavletRetail* application,
                            const DataMgmt::TaxDataStoreHandle& store) {
    UIMgmt::MavletPresentationModel* mainModel =
        application != nullptr ? application->getPresentationModel() : nullptr;
    const std::string className =
        UIBridgeMgmt::RetailSessionManager::getInstance()->getFormsCentralClassName();
    bool wasOpen = false;
    CWnd* window = registry.openWindow(
        UIBridgeMgmt::FormsCentralWindowId,
        [&]() -> CWnd* {
            auto* frame = new FormsCentral(store, application, mainModel, registry);
            registry.setFormsCentralFrame(frame);
            return frame;
        },
        [&](CWnd* frame) {
            const BOOL created = static_cast<CFrameWnd*>(frame)->Create(
                className.c_str(), className.c_str(),
                WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX,
                CRect(0, 0, 800, 570), registry.getMainWindow());
            if (!created)
                registry.setFormsCentralFrame(nullptr);
            return created;
        },
        &wasOpen);
    if (window == nullptr || wasOpen)
        return;
    if (application != nullptr)
        registry.setFormsCentralClosedCall([application] {
            if (UIMgmt::MavletPresentationModel* model = application->getPresentationModel())
                model->onFormsCentralClosed();
        });
    registry.enableMainWindow(false);
    window->EnableWindow(TRUE);
}

UIMgmt::FormsCentralPresentModel*
getFormsCentralPresentModel(const UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry) {
    auto* frame = dynamic_cast<FormsCentral*>(registry.getFormsCentralFrame());
    return frame != nullptr ? frame->getFormsCentralModel() : nullptr;
}
