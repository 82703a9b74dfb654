#include "formpane/FormPresentationModel.h"

#include "commands/RetailCmds.h"
#include "datatier/base/UtilsTypes.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "formpane/FieldCommands.h"
#include "formpane/FormPaneServices.h"
#include "formpane/FormViewport.h"
#include "glyphcontrols/FieldEdit.h"
#include "toolkit/mvc/MvcViewport.h"

namespace UIMgmt {

namespace {

enum Command : short {
    AddItemizedList = 1164,
    CopyCommand = 1170,
    CutCommand = 1173,
    DeleteForm = 1174,
    Override = 1175,
    MiniWorksheets = 1182,
    JumpToRelated = 1184,
    MarkTentative = 1187,
    MoveItemizedList = 1189,
    OpenItemizedList = 1194,
    PasteCommand = 1196,
    LikeCut = 1266,
    TaxTips = 1037,
    Instructions = 1038,
    ExplainForm = 1040,
};

constexpr int FormToolsKey = 6005;
constexpr int HideWorksheetsButtonKey = 6036;
constexpr int ReplaceText = 0;

void setClipboardStates(FormPresentationModel& model, bool cut, bool copy, bool paste, bool likeCut) {
    model.setCommandEnabled(CutCommand, cut);
    model.setCommandEnabled(CopyCommand, copy);
    model.setCommandEnabled(PasteCommand, paste);
    model.setCommandEnabled(LikeCut, likeCut);
}

} // namespace

FormPresentationModel::FormPresentationModel() {
    addDynamicMenuItemState(new FunctionMenuItemState(MarkTentative, getTentativeMenuText, Override));
    addDynamicMenuItemState(new FunctionMenuItemState(MiniWorksheets, getMiniWorksheetMenuText, DeleteForm));
    FormPresentationModel::initCommandStates();
}

FormPresentationModel::~FormPresentationModel() = default;

void FormPresentationModel::initCommandStates() {
    for (short id : {TaxTips, Instructions, ExplainForm})
        setCommandEnabled(id, true);
}

std::unique_ptr<DynamicMenuItemStateIter> FormPresentationModel::getContextMenuItemStates(bool formContext) {
    updateFieldCommandStates(getCurrentField(), formContext);
    return MenuPresentationModel::getDynamicMenuItemStates();
}

void FormPresentationModel::updateFieldCommandStates(DataMgmt::FormFieldHandle* field, bool formContext) {
    const bool hasField = field != nullptr;
    for (short id :
         {JumpToRelated, AddItemizedList, Override, OpenItemizedList, MarkTentative, MoveItemizedList})
        setCommandEnabled(id, hasField);
    setCommandEnabled(MiniWorksheets, formContext && hasField);
    setCommandEnabled(DeleteForm, formContext && hasField);

    updateClipboardStates();

    if (!hasField)
        return;
    setCommandEnabled(AddItemizedList, field->isItemizable() && !field->isItemized());
    setCommandEnabled(Override, !field->isNoEntry() && field->isCalculated() &&
                                    !(field->isItemized() && field->getItemizedListCarriedToForm()));
    setCommandEnabled(MoveItemizedList, field->isItemizable());
}

void FormPresentationModel::updateClipboardStates() {
    ControlMgmt::FieldEdit* editor = ControlMgmt::FieldEdit::getCurrent();
    if (editor != nullptr && editor->hasFocus()) {
        // Only an edit box or a combo box answers.
        const bool answers = editor->isEditBoxKind() || editor->isComboBoxKind();
        const bool canCut = answers && editor->canCut();
        setClipboardStates(*this, canCut, answers && editor->canCopy(), answers && editor->canPaste(),
                           canCut);
        return;
    }
    FormPaneServices::ClipboardStates interview;
    const bool interviewField = FormPaneServices::getInstance().getInterviewClipboardStates(interview);
    if (interviewField && interview.hasFocus)
        setClipboardStates(*this, interview.canCut, interview.canCopy, interview.canPaste,
                           interview.isTextEdit);
    else if (editor != nullptr || interviewField)
        setClipboardStates(*this, false, false, false, false);
}

bool FormPresentationModel::commitFieldEdit() {
    FormViewport* pane = getFormViewport();
    return pane == nullptr || pane->endFieldEdit(ControlMgmt::FieldEdit::Forward, false);
}

bool FormPresentationModel::areMiniWorksheetsShown() {
    MvcMgmt::MvcViewport* viewport = getViewport();
    if (viewport == nullptr)
        return false;
    auto* tools = dynamic_cast<MvcMgmt::MvcContainer*>(viewport->getWithKey(FormToolsKey).get());
    if (tools == nullptr)
        return false;
    const MvcMgmt::MvcComponentPtr hide = tools->getWithKey(HideWorksheetsButtonKey);
    return !hide.isNull() && hide->isVisible();
}

void FormPresentationModel::cut() {
    execute(new UIRetailCmdMgmt::CutCmd);
}

void FormPresentationModel::copy() {
    execute(new UIRetailCmdMgmt::CopyCmd);
}

void FormPresentationModel::paste() {
    execute(new UIRetailCmdMgmt::PasteCmd);
}

void FormPresentationModel::jumpToRelated() {
    if (DataMgmt::FormFieldHandle* field = getCurrentField())
        execute(new UIRetailCmdMgmt::JumpToRelatedCmd(dataStore, *field));
}

void FormPresentationModel::addItemizedList() {
    if (DataMgmt::FormFieldHandle* field = getCurrentField())
        DataMgmt::TaxDataMgrHandle::getInstance().editFieldProperties(
            Utils::kEditFieldProperties_ItemizedList, *field);
}

void FormPresentationModel::overrideEntry() {
    if (DataMgmt::FormFieldHandle* field = getCurrentField())
        DataMgmt::TaxDataMgrHandle::getInstance().editFieldProperties(Utils::kEditFieldProperties_Override,
                                                                      *field);
}

void FormPresentationModel::openItemizedList() {
    if (DataMgmt::FormFieldHandle* field = getCurrentField())
        DataMgmt::TaxDataMgrHandle::getInstance().openItemizedList(*field);
}

void FormPresentationModel::moveItemizedList() {
    if (DataMgmt::FormFieldHandle* field = getCurrentField())
        DataMgmt::TaxDataMgrHandle::getInstance().moveItemizedList(*field);
}

void FormPresentationModel::toggleTentative() {
    DataMgmt::FormFieldHandle* field = getCurrentField();
    if (field == nullptr)
        return;
    DataMgmt::TaxDataMgrHandle& data = DataMgmt::TaxDataMgrHandle::getInstance();
    if (field->isTentative())
        data.unMarkEstimated(*field);
    else
        data.markEstimated(*field);
}

void FormPresentationModel::hideMiniWorksheets() {
    execute(new UIRetailCmdMgmt::HideMiniWSCmd(this));
}

void FormPresentationModel::showMiniWorksheets() {
    execute(new UIRetailCmdMgmt::ShowMiniWSCmd(this));
}

void FormPresentationModel::toggleMiniWorksheets() {
    if (areMiniWorksheetsShown())
        hideMiniWorksheets();
    else
        showMiniWorksheets();
}

void FormPresentationModel::showRecentForms() {
    execute(new UIRetailCmdMgmt::RecentFormsCmd(getFormViewport(), this));
}

void FormPresentationModel::showFormsList() {
    execute(new UIRetailCmdMgmt::FormsListCmd(getFormViewport(), this));
}

void getMiniWorksheetMenuText(MenuPresentationModel* model, int* action, std::string* text) {
    auto* formModel = dynamic_cast<FormPresentationModel*>(model);
    if (formModel == nullptr)
        return;
    *action = ReplaceText;
    *text = formModel->areMiniWorksheetsShown() ? "&Hide Mini-Worksheets" : "&Show Mini-Worksheets";
}

void getTentativeMenuText(MenuPresentationModel* model, int* action, std::string* text) {
    auto* formModel = dynamic_cast<FormPresentationModel*>(model);
    if (formModel == nullptr)
        return;
    *action = ReplaceText;
    const DataMgmt::FormFieldHandle* field = formModel->getCurrentField();
    *text = field != nullptr && field->isTentative() ? "Un&mark Entry Tentative\tCtrl+D"
                                                     : "&Mark Entry Tentative\tCtrl+D";
}

} // namespace UIMgmt
