#pragma once

#include "platform/mfc/CListBox.h"
#include "shell/SecondaryFrame.h"
#include "shell/ViewportView.h"

namespace ControlMgmt {
class ListBox;
class Viewport;
} // namespace ControlMgmt
namespace UIBridgeMgmt {
class UIRetailSessionMgrBridgeImp;
}
namespace UIMgmt {
class FormsCentralPresentModel;
}

// Forms Central's list of forms: an owner-drawn list box whose rows are 19
// pixels high, each split at its tab into the form column (x 20) and the
// description column (x 250); a form that prints with the return is drawn
// bold with a small printer. A double click opens the form, a new selection
// shows its description. It stands in the viewport, under key 6000, as a
// portable list box the model fills.
class FormsListBox : public CListBox {
public:
    FormsListBox(UIMgmt::FormsCentralPresentModel* model, CWnd* view, ControlMgmt::Viewport* viewport);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT) override { return 0; }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    ControlMgmt::ListBox* getPortableList() const { return m_list; }

private:
    UIMgmt::FormsCentralPresentModel* m_model;
    ControlMgmt::ListBox* m_list;
    CWnd* m_view;
    HICON m_printerIcon;
};

// Forms Central's view: it hosts the FormsCentralNavViewport with its list
// box and closes the window itself for "Close Forms Central" (6024).
class FormsCentralNavView : public ViewportView {
public:
    explicit FormsCentralNavView(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry)
        : m_registry(registry) {}

protected:
    ControlMgmt::Viewport* createViewport() override;
    void giveViewportToModel(ControlMgmt::Viewport* viewport) override;
    void addWindowControls() override;
    BOOL onWindowCommand(UINT id, int code, void* extra) override;
    bool isCommandEnabled(UINT id) override;

private:
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& m_registry;
};

// The frame of Forms Central (window 1): titled with the class name and the
// return's file name; the main window stays disabled while it is open.
class FormsCentral : public SecondaryFrame {
public:
    FormsCentral(DataMgmt::TaxDataStoreHandle store, MavletRetail* application,
                 UIMgmt::MavletPresentationModel* mainModel,
                 UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry);

    UIMgmt::FormsCentralPresentModel* getFormsCentralModel() const;

protected:
    std::string getRegisteredClassName() const override;
    const char* getViewName() const override { return "FormsCentralNavView"; }
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    // The copy selector's items are freed while its window still holds them.
    void OnDestroy() override;
    void reportClosing() override;

private:
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& m_registry;
};

// Opens Forms Central for the store, or brings the open one back: a visible
// pop-up of 800 by 570 at the top left, owned by the main window, which it
// disables. Nothing is opened when the window cannot be made.
void openFormsCentralWindow(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, MavletRetail* application,
                            const DataMgmt::TaxDataStoreHandle& store);
// The model of the Forms Central frame the registry remembers; null when none.
UIMgmt::FormsCentralPresentModel*
getFormsCentralPresentModel(const UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry);
