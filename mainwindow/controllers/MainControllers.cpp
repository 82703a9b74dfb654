/*
 * Turns the command ids of menus, accelerators and buttons into calls on the presentation model,
 * the data store or a shared service. Each controller has a command map that binds single ids or
 * id ranges to handlers; a range handler gets the id and passes it on, subtracts a base from it or
 * looks it up in one of the tables below. The handlers keep no state of their own, so what happens
 * depends on the model they reach through model(). That model has to be set before the first
 * command that needs it arrives, since model() throws without one.
 */
#include "mainwindow/controllers/MainControllers.h"

#include "commands/RetailServices.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"
#include "mainwindow/MavletPresentationModel.h"

namespace UIMgmt {

namespace {

// Pairs a menu id with a Help Central context. Ids 1043 and 1047 have no row because onHelp deals
// with them before it searches the table.
struct HelpItem {
    unsigned id;
    const char* key; // null: the item calls a model operation of its own
};

// The Help menu: most items open Help Central at a fixed context.
constexpr HelpItem kHelpItems[] = {
    {1037, "uicontext:Help#Corbell"},          {1038, "uicontext:Help#IRS#Instructions"},
    {1039, "uicontext:Help#IRS#Publications"}, {1040, "uicontext:Help#ExplainThisForm"},
    {1041, "uicontext:Help#TaxFAQs"},          {1042, "uicontext:Help#TaxChanges"},
    {1044, "uicontext:Help#HowToUseMavlet"},   {1045, "uicontext:Help#Shortcuts"},
    {1046, "uicontext:Help#TechSupport"},      {1048, "uicontext:Help#TaxAndFinPlanLib"},
    {1049, "uicontext:Help#WaysToCutTaxes"},   {1050, "uicontext:Help#FindOfficeLearnMore"},
};

// The kinds don't follow the order of the ids (1203 gives 4, 1206 gives 12), so onReport has to
// look them up and can't compute them from the id.
struct ReportItem {
    unsigned id;
    int kind;
};

// The Reports menu and the data tier's report kinds.
constexpr ReportItem kReportItems[] = {{1203, 4}, {1204, 3}, {1205, 2},  {1206, 12},
                                       {1207, 5}, {1208, 9}, {1209, 10}, {1210, 13}};

struct WebLink {
    unsigned id;
    const char* address;
};

// Ids 1031 and 1032 lie in the range that onWebLink serves but have no row, so choosing them has
// no effect. 1036 has none either, because its target is asked of the tax return.
constexpr WebLink kWebLinks[] = {
    {1029, "https://www.mavlet.com/"},
    {1030, "https://www.mavlet.com/customer_support/"},
    {1033, "https://www.pellworth.com/"},
    {1034, "https://www.pellworth.com/mortgages/"},
    {1035, "https://www.pellworth.com/investments/"},
};

// The store comes in by non-const reference, so a caller needs a named handle; a temporary does
// not bind to it.
DataMgmt::TaxReturnHandle& federalReturn(DataMgmt::TaxDataStoreHandle& store) {
    return store.getTaxReturn(DataMgmt::kFederalReturn);
}

} // namespace

MavletPresentationModel& MainController::model() const {
    // Tested on each call, so the handlers can use the returned reference without a null check of
    // their own.
    if (m_model == nullptr)
        throw Exceptions::MavletException("The controller has no presentation model.", "MainController",
                                          "model");
    return *m_model;
}

// The two id ranges are apart, so an id such as 5520 matches neither handler here and is left for
// the child controllers.
MVC_COMMAND_MAP(TabController, MvcMgmt::MvcController) = {
    MvcMgmt::onCommandRange<&TabController::onTab>(5501, 5505),
    MvcMgmt::onCommandRange<&TabController::onStepButton>(5540, 5572),
    MvcMgmt::endOfCommandMap(),
};

void TabController::onTab(unsigned id) {
    // The tab's own id is the argument, not its position among the tabs. Ids 5501 to 5505 fit in a
    // short, so the cast loses nothing; ids above 32767 would not survive it.
    model().recalculate(static_cast<short>(id));
}

// A step button opens the topic navigator and latches; latching after the
// navigator is there puts its list on the step's topic, ready to be gone to.
void TabController::onStepButton(unsigned id) {
    model().openNavigator();
    model().selectStepButton(static_cast<int>(id));
}

MVC_COMMAND_MAP(BtnRackController, MvcMgmt::MvcController) = {
    MvcMgmt::onCommandRange<&BtnRackController::onButton>(5001, 5013),
    MvcMgmt::endOfCommandMap(),
};

void BtnRackController::onButton(unsigned id) {
    // The id is passed on as it is, not as an offset from 5001, so renumbering the rack means
    // changing the model's side too.
    model().onButtonRack(static_cast<int>(id));
}

MVC_COMMAND_MAP(TaskBtnRackController, MvcMgmt::MvcController) = {
    MvcMgmt::onCommandRange<&TaskBtnRackController::onTaskButton>(5050, 5055),
    MvcMgmt::endOfCommandMap(),
};

void TaskBtnRackController::onTaskButton(unsigned id) {
    // As with the main rack, the model gets the full id, 5050 to 5055, and tells the buttons apart
    // itself.
    model().onTaskButtonRack(static_cast<int>(id));
}

// The three leading ranges adjoin without overlapping (1025-1028, 1029-1036, 1037-1050), so an id
// has one handler; keep it so when adding entries. Some handlers serve two ids, for example
// onCalculator for 1167 and 6027 and onDeleteForm for 1174 and 6028, and a change in one of these
// reaches both places in the window.
MVC_COMMAND_MAP(CommandController, MvcMgmt::MvcController) = {
    MvcMgmt::onCommandRange<&CommandController::onRecentReturn>(1025, 1028),
    MvcMgmt::onCommandRange<&CommandController::onWebLink>(1029, 1036),
    MvcMgmt::onCommandRange<&CommandController::onHelp>(1037, 1050),
    MvcMgmt::onCommand<&CommandController::onDoYouNeed1040>(1159),
    MvcMgmt::onCommand<&CommandController::onOpenForm59>(1160),
    MvcMgmt::onCommand<&CommandController::onAbout>(1163),
    MvcMgmt::onCommand<&CommandController::onAddItemizedList>(1164),
    MvcMgmt::onCommand<&CommandController::onAutoSave>(1165),
    MvcMgmt::onCommand<&CommandController::onBackup>(1166),
    MvcMgmt::onCommand<&CommandController::onCalculator>(1167),
    MvcMgmt::onCommand<&CommandController::onCopy>(1170),
    MvcMgmt::onCommand<&CommandController::onCut>(1173),
    MvcMgmt::onCommand<&CommandController::onDeleteForm>(1174),
    MvcMgmt::onCommand<&CommandController::onOverride>(1175),
    MvcMgmt::onCommand<&CommandController::onExit>(1176),
    MvcMgmt::onCommand<&CommandController::onProxySettings>(1177),
    MvcMgmt::onCommand<&CommandController::onToggleMiniWorksheets>(1182),
    MvcMgmt::onCommand<&CommandController::onImportFinancialData>(1183),
    MvcMgmt::onCommand<&CommandController::onJumpToRelated>(1184),
    MvcMgmt::onCommand<&CommandController::onLoadLastYear>(1186),
    MvcMgmt::onCommand<&CommandController::onToggleTentative>(1187),
    MvcMgmt::onCommand<&CommandController::onMemoPad>(1188),
    MvcMgmt::onCommand<&CommandController::onMoveItemizedList>(1189),
    MvcMgmt::onCommand<&CommandController::onNewReturn>(1190),
    MvcMgmt::onCommand<&CommandController::onOpenReturn>(1191),
    MvcMgmt::onCommand<&CommandController::onOpenForms>(1193),
    MvcMgmt::onCommand<&CommandController::onOpenItemizedList>(1194),
    MvcMgmt::onCommand<&CommandController::onPasswordProtect>(1195),
    MvcMgmt::onCommand<&CommandController::onPaste>(1196),
    MvcMgmt::onCommand<&CommandController::onPrint>(1198),
    MvcMgmt::onCommand<&CommandController::onPrintSetup>(1200),
    MvcMgmt::onCommand<&CommandController::onRecalculate>(1201),
    MvcMgmt::onCommandRange<&CommandController::onReport>(1203, 1210),
    MvcMgmt::onCommand<&CommandController::onTaxSummary>(1211),
    MvcMgmt::onCommand<&CommandController::onMoneyTaxSummary>(1212),
    MvcMgmt::onCommand<&CommandController::onSaveAs>(1213),
    MvcMgmt::onCommand<&CommandController::onSave>(1214),
    MvcMgmt::onCommand<&CommandController::onShoebox>(1215),
    MvcMgmt::onCommand<&CommandController::onUpdate>(1218),
    MvcMgmt::onCommand<&CommandController::onErrorCheck>(1228),
    MvcMgmt::onCommand<&CommandController::onSearch>(1233),
    MvcMgmt::onCommand<&CommandController::onAutoSaveSettings>(1241),
    MvcMgmt::onCommand<&CommandController::onFilingOptions>(1251),
    MvcMgmt::onCommand<&CommandController::onReviewHelp>(1253),
    MvcMgmt::onCommand<&CommandController::onReview>(1254),
    MvcMgmt::onCommand<&CommandController::onReviewMessageBoard>(1255),
    MvcMgmt::onCommand<&CommandController::onEFileStatus>(1260),
    MvcMgmt::onCommand<&CommandController::onSaveAsPDF>(1280),
    MvcMgmt::onCommand<&CommandController::onContextHelp>(6019),
    MvcMgmt::onCommand<&CommandController::onSearch>(6020),
    MvcMgmt::onCommand<&CommandController::onErrorCheck>(6021),
    MvcMgmt::onCommand<&CommandController::onAskATaxAdvisor>(6022),
    MvcMgmt::onCommand<&CommandController::onNavigator>(6023),
    MvcMgmt::onCommand<&CommandController::onRecalculateAll>(6026),
    MvcMgmt::onCommand<&CommandController::onCalculator>(6027),
    MvcMgmt::onCommand<&CommandController::onDeleteForm>(6028),
    MvcMgmt::onCommand<&CommandController::onPrintForm>(6029),
    MvcMgmt::onCommand<&CommandController::onRecentForms>(6030),
    MvcMgmt::onCommand<&CommandController::onCloseForm>(6034),
    MvcMgmt::onCommand<&CommandController::onShowMiniWorksheets>(6035),
    MvcMgmt::onCommand<&CommandController::onHideMiniWorksheets>(6036),
    MvcMgmt::onCommand<&CommandController::onViewForm>(6037),
    MvcMgmt::onCommand<&CommandController::onViewForm>(6038),
    MvcMgmt::onCommand<&CommandController::onShowInterviewForm>(6039),
    MvcMgmt::onCommand<&CommandController::onHideInterviewForm>(6040),
    MvcMgmt::onCommand<&CommandController::onNewCopy>(6041),
    MvcMgmt::endOfCommandMap(),
};

const char* CommandController::webLinkAddress(unsigned id) {
    for (const WebLink& link : kWebLinks)
        if (link.id == id)
            return link.address;
    // An empty string and not null: onWebLink builds a std::string from the result, which must not
    // be done from a null pointer.
    return "";
}

void CommandController::onRecentReturn(unsigned id) {
    // Ids 1025 to 1028 become positions 0 to 3 in the list of recent returns. The base is written
    // out here, so it has to move together with the range in the command map.
    model().openRecentReturn(static_cast<int>(id) - 1025);
    // Comes after the open, so that the interview is drawn from the return the model now holds.
    model().refreshInterview();
}

void CommandController::onWebLink(unsigned id) {
    // This link has no fixed text: the office locator is asked of the current return at the moment
    // of the click, so it is handled before the table lookup.
    if (id == 1036) {
        model().showURL(model().getUSTaxReturn().getOfficeLocatorURL(DataMgmt::kFederalReturn));
        return;
    }
    const std::string address = webLinkAddress(id);
    if (!address.empty())
        model().showURL(address);
}

void CommandController::onHelp(unsigned id) {
    // Two items of the range open something other than a fixed help context and leave before the
    // table search. 1043 does the same as button 6019, and 1047 the same as button 6022.
    if (id == 1043) {
        model().openContextHelp();
        return;
    }
    if (id == 1047) {
        model().openAskATaxAdvisor();
        return;
    }
    // The search doesn't stop at a match, so an id entered twice in the table would open Help
    // Central twice. Together with the two cases above, the table covers 1037 to 1050 without a
    // gap.
    for (const HelpItem& item : kHelpItems)
        if (item.id == id)
            model().openHelpCentral(item.key);
}

void CommandController::openFormOfReturn(const Primitives::MVImmutableFormIdentifier& formId) {
    // The form pane is brought up before the form is looked up and opened, so the form has a
    // visible place to appear in.
    model().showFormPane();
    DataMgmt::TaxReturnHandle federal = model().getUSTaxReturn();
    // The descriptor is taken from the same return that the form is then opened in, so the two
    // belong together.
    const DataMgmt::TaxFormDescHandle form = federal.getTaxFormDescriptor(formId);
    model().openForm(federal, form, 1);
}

void CommandController::onDoYouNeed1040() {
    openFormOfReturn(FormIds::Form104);
}

void CommandController::onOpenForm59() {
    openFormOfReturn(FormIds::Form59);
}

void CommandController::onAbout() {
    model().showAbout();
}

void CommandController::onAddItemizedList() {
    model().addItemizedList();
}

void CommandController::onAutoSave() {
    model().autoSave(0);
}

void CommandController::onBackup() {
    // Backing up goes straight to the data store, as do save, save as, password protection and
    // both recalculations; the model serves here just to supply the store.
    model().getTaxDataStore().backUpTaxDataStore();
}

void CommandController::onCalculator() {
    model().openCalculator();
}

void CommandController::onCopy() {
    model().copy();
}

void CommandController::onCut() {
    model().cut();
}

void CommandController::onDeleteForm() {
    model().deleteFormCopy();
}

void CommandController::onOverride() {
    model().overrideEntry();
}

void CommandController::onExit() {
    model().exitProgram();
}

void CommandController::onProxySettings() {
    // Doesn't go through model(), so it works even when this controller has been given no
    // presentation model.
    UIRetailCmdMgmt::RetailServices::getInstance().showProxySettings();
}

void CommandController::onToggleMiniWorksheets() {
    // The menu item flips the current state, while buttons 6035 and 6036 ask for one definite
    // state through showMiniWorksheets and hideMiniWorksheets.
    model().toggleMiniWorksheets();
}

void CommandController::onImportFinancialData() {
    model().importFinancialData();
}

void CommandController::onJumpToRelated() {
    model().jumpToRelated();
}

void CommandController::onLoadLastYear() {
    model().loadLastYear();
}

void CommandController::onToggleTentative() {
    model().toggleTentative();
}

void CommandController::onMemoPad() {
    model().openMemoPad();
}

void CommandController::onMoveItemizedList() {
    model().moveItemizedList();
}

void CommandController::onNewReturn() {
    DataMgmt::TaxDataMgrHandle::getInstance().newTaxDataStore(model().getTaxDataStore());
}

void CommandController::onOpenReturn() {
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    // The order of the steps matters: open the store, refresh the interview, and then clear the
    // change marks of the returns.
    dataTier.openTaxDataStore(model().getTaxDataStore());
    model().refreshInterview();
    // Fetched again after the open, so that the loop runs over the returns of the store the model
    // has now.
    DataMgmt::TaxDataStoreHandle store = model().getTaxDataStore();
    // The end is tested before the first return is taken, so a store without returns passes
    // through with nothing done.
    for (DataMgmt::TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL(); returns.next()) {
        DataMgmt::TaxReturnHandle taxReturn = returns.getTaxReturnHandle();
        // Cleared after the refresh, so that a change the refresh may cause doesn't leave a return
        // that was just opened marked as changed.
        taxReturn.setPropertyIsChanged(false);
    }
}

// Forms Central learns that the user chose it from the menu.
void CommandController::onOpenForms() {
    DataMgmt::TaxDataStoreHandle store = model().getTaxDataStore();
    // Written before Forms Central is opened, so that the mark is already in the return when it
    // starts. The value is the text "1", not a number.
    federalReturn(store).setFieldValue(FormIds::Form92, TaxpayerInfoFieldIds.Field587, 1, std::string("1"),
                                       false);
    model().openFormsCentral();
}

void CommandController::onOpenItemizedList() {
    model().openItemizedList();
}

void CommandController::onPasswordProtect() {
    model().getTaxDataStore().passwordProtect();
}

void CommandController::onPaste() {
    model().paste();
}

void CommandController::onPrint() {
    model().print();
}

void CommandController::onPrintSetup() {
    model().openPrintSetup();
}

void CommandController::onRecalculate() {
    model().getTaxDataStore().recalc(false, false);
}

void CommandController::onReport(unsigned id) {
    // An id of 1205, for example, opens kind 2. Ids 1203 to 1210 each have a row; an id without
    // one would open nothing, so a wider range in the command map needs new rows too.
    for (const ReportItem& item : kReportItems)
        if (item.id == id)
            model().openReport(item.kind);
}

void CommandController::onTaxSummary() {
    model().openTaxSummary();
}

void CommandController::onMoneyTaxSummary() {
    model().openMoneyTaxSummary();
}

void CommandController::onSaveAs() {
    model().getTaxDataStore().saveAs();
}

void CommandController::onSave() {
    model().getTaxDataStore().save(true);
}

void CommandController::onShoebox() {
    model().openShoebox();
}

void CommandController::onUpdate() {
    model().runProgramUpdate();
}

void CommandController::onErrorCheck() {
    model().showErrorCheck(true, false);
}

void CommandController::onSearch() {
    model().openRapidFind(false);
}

void CommandController::onAutoSaveSettings() {
    model().openAutoSaveSettings();
}

void CommandController::onFilingOptions() {
    model().openFilingOptions();
}

void CommandController::onReviewHelp() {
    model().openProfessionalReviewHelp();
}

void CommandController::onReview() {
    model().openProfessionalReview();
}

void CommandController::onReviewMessageBoard() {
    model().showURLWithIds();
}

void CommandController::onEFileStatus() {
    model().checkEFileStatus();
}

void CommandController::onSaveAsPDF() {
    model().saveAsPDF();
}

void CommandController::onContextHelp() {
    model().openContextHelp();
}

void CommandController::onAskATaxAdvisor() {
    model().openAskATaxAdvisor();
}

void CommandController::onNavigator() {
    model().openNavigator();
}

void CommandController::onRecalculateAll() {
    // Differs from onRecalculate just in the two flags, which are both on here and both off there.
    model().getTaxDataStore().recalc(true, true);
}

void CommandController::onPrintForm() {
    model().printCurrentForm();
}

void CommandController::onRecentForms() {
    // The field being edited is committed first, and the list of recent forms opens when that
    // succeeds. If the commit answers false, the command ends here and the current form stays as
    // it is.
    if (model().commitFieldEdit())
        model().showRecentForms();
}

void CommandController::onCloseForm() {
    model().closeFormPane();
}

void CommandController::onShowMiniWorksheets() {
    model().showMiniWorksheets();
}

void CommandController::onHideMiniWorksheets() {
    model().hideMiniWorksheets();
}

void CommandController::onViewForm() {
    // Ids 6037 and 6038 both lead here. This brings up the pane without choosing a form, unlike
    // openFormOfReturn, which shows the pane and then opens a given form in it.
    model().showFormPane();
}

void CommandController::onShowInterviewForm() {
    model().showInterviewForm();
}

void CommandController::onHideInterviewForm() {
    model().hideInterviewForm();
}

void CommandController::onNewCopy() {
    // Tests no limit on the number of copies itself. It relies on button 6041 being shown only
    // while more copies may be made, which OpenFormCmd sees to.
    model().newFormCopy();
}

} // namespace UIMgmt
