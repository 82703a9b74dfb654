#include "formpane/FieldCommands.h"

#include <string>
#include <vector>

#include "commands/RetailServices.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "formpane/FormPaneServices.h"
#include "formpane/FormPresentationModel.h"
#include "formpane/FormViewport.h"
#include "glyphcontrols/FieldEdit.h"
#include "toolkit/mvc/MvcViewport.h"

namespace UIRetailCmdMgmt {

namespace {

constexpr int FormPaneKey = 6001;
constexpr int ToolsContainerKey = 6005;
constexpr int ShowButtonKey = 6035;
constexpr int HideButtonKey = 6036;

// The field with the keyboard focus takes the command: the form pane's
// editor when its control has it, else the interview's input when its page
// has it. A field of a window behind the one in front (the interview behind
// the Error Check window) is never touched.
template <class Act> void onFocusedField(UIMgmt::FormPaneServices::ClipboardCommand command, Act act) {
    ControlMgmt::FieldEdit* editor = ControlMgmt::FieldEdit::getCurrent();
    if (editor != nullptr && editor->hasFocus()) {
        act(*editor);
        return;
    }
    UIMgmt::FormPaneServices::getInstance().runInterviewClipboardCommand(command);
}

void switchWorksheets(UIMgmt::FormPresentationModel* model, bool show) {
    MvcMgmt::MvcViewport* viewport = model ? model->getViewport() : nullptr;
    if (viewport == nullptr)
        return;
    if (auto* pane = dynamic_cast<UIMgmt::FormViewport*>(viewport->getWithKey(FormPaneKey).get()))
        show ? pane->showMiniWorksheets() : pane->hideMiniWorksheets();
    auto* tools = dynamic_cast<MvcMgmt::MvcContainer*>(viewport->getWithKey(ToolsContainerKey).get());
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
    onFocusedField(FormPaneServices::Cut, [](ControlMgmt::FieldEdit& editor) { editor.cut(); });
}

void CopyCmd::act() {
    onFocusedField(FormPaneServices::Copy, [](ControlMgmt::FieldEdit& editor) { editor.copy(); });
}

void PasteCmd::act() {
    onFocusedField(FormPaneServices::Paste, [](ControlMgmt::FieldEdit& editor) { editor.paste(); });
}

void HideMiniWSCmd::act() {
    switchWorksheets(m_model, false);
}

void ShowMiniWSCmd::act() {
    switchWorksheets(m_model, true);
}

namespace {

const std::string ComesFrom = "COMES FROM ";
const std::string GoesTo = "GOES TO ";

// The index-th descriptor of the iteration, or the last one reached when
// it ends first.
DataMgmt::FormFieldDescHandle nthOf(DataMgmt::FormFieldDescHandleIter fields, int index) {
    DataMgmt::FormFieldDescHandle found;
    for (int i = 0; !fields.atEOL(); fields.next(), ++i) {
        found = fields.getFormFieldDescriptorHandle();
        if (i == index)
            break;
    }
    return found;
}

} // namespace

void JumpToRelatedCmd::act() {
    std::vector<std::string> lines;
    for (DataMgmt::FormFieldDescHandleIter from = m_field.getCarriedFromFields(); !from.atEOL(); from.next())
        lines.push_back(ComesFrom + from.getFormFieldDescriptorHandle().getLineNumber());
    const int sources = static_cast<int>(lines.size());
    for (DataMgmt::FormFieldDescHandleIter to = m_field.getCarriedToFields(); !to.atEOL(); to.next())
        lines.push_back(GoesTo + to.getFormFieldDescriptorHandle().getLineNumber());

    RetailServices& services = RetailServices::getInstance();
    if (lines.empty()) {
        unsigned char unread = 0;
        services.displayMessage("There are no related entries\navailable here.", 0, 0, unread, 0,
                                "JumpToRelated#NoRelatedEntries");
        return;
    }
    const int chosen =
        services.selectFromList(lines, "Entries Related to this Line", "&Go There", 0, "RelatedEntries");
    if (chosen < 0)
        return;
    const DataMgmt::FormFieldDescHandle target = chosen < sources
                                                     ? nthOf(m_field.getCarriedFromFields(), chosen)
                                                     : nthOf(m_field.getCarriedToFields(), chosen - sources);
    if (target.isEmpty())
        return;
    DataMgmt::TaxDataMgrHandle::getInstance().jumpToFieldCmd(m_store, target, -1, false);
}

} // namespace UIRetailCmdMgmt
