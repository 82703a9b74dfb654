#include "screens/formpane/FieldCommands.h"

#include "screens/formpane/FormPaneServices.h"
#include "screens/formpane/FormPresentationModel.h"
#include "screens/formpane/FormViewport.h"
#include "toolkit/glyphcontrols/FieldEdit.h"
#include "toolkit/mvc/MvcViewport.h"

namespace UIRetailCmdMgmt {

namespace {

constexpr int FormPaneKey = 6001;
constexpr int FormToolsKey = 6005;
constexpr int ShowButtonKey = 6035;
constexpr int HideButtonKey = 6036;

template <class Act> void onEditedField(UIMgmt::FormPaneServices::ClipboardCommand command, Act act) {
    if (UIMgmt::FormPaneServices::getInstance().runInterviewClipboardCommand(command))
        return;
    if (ControlMgmt::FieldEdit* editor = ControlMgmt::FieldEdit::getCurrent())
        act(*editor);
}

void switchWorksheets(UIMgmt::FormPresentationModel* model, bool show) {
    MvcMgmt::MvcViewport* viewport = model ? model->getViewport() : nullptr;
    if (viewport == nullptr)
        return;
    if (auto* pane = dynamic_cast<UIMgmt::FormViewport*>(viewport->getWithKey(FormPaneKey).get()))
        show ? pane->showMiniWorksheets() : pane->hideMiniWorksheets();
    auto* tools = dynamic_cast<MvcMgmt::MvcContainer*>(viewport->getWithKey(FormToolsKey).get());
    if (tools == nullptr)
        return;
    if (MvcMgmt::MvcComponentPtr hide = tools->getWithKey(HideButtonKey); !hide.isNull())
        hide->setVisible(show);
    if (MvcMgmt::MvcComponentPtr showButton = tools->getWithKey(ShowButtonKey); !showButton.isNull())
        showButton->setVisible(!show);
}

} // namespace

using UIMgmt::FormPaneServices;

void CutCmd::act() {
    onEditedField(FormPaneServices::Cut, [](ControlMgmt::FieldEdit& editor) { editor.cut(); });
}

void CopyCmd::act() {
    onEditedField(FormPaneServices::Copy, [](ControlMgmt::FieldEdit& editor) { editor.copy(); });
}

void PasteCmd::act() {
    onEditedField(FormPaneServices::Paste, [](ControlMgmt::FieldEdit& editor) { editor.paste(); });
}

void HideMiniWSCmd::act() {
    switchWorksheets(m_model, false);
}

void ShowMiniWSCmd::act() {
    switchWorksheets(m_model, true);
}

} // namespace UIRetailCmdMgmt
