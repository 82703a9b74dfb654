#include "datatier/config/MavletConfiguration.h"
#include "datatier/efile/EFileMgrHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreID.h"
#include "datatier/model/TaxReturnType.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/NavigationViewport.h"
#include "commands/MoneyIntegrationMgr.h"

namespace UIMgmt {

namespace {

// The commands that need a return open for work (not the home page).
constexpr short kReturnCommands[] = {1183, 1214, 1213, 1280, 1166, 1195, 1198, 1251, 1260,
                                     1193, 1174, 1182, 1184, 1205, 1206, 1203, 1204, 1207,
                                     1208, 1209, 1210, 1211, 1228, 1215, 1159, 1201};
constexpr short kInitiallyDisabled[] = {1025, 1197, 1255, 1260};
constexpr short kInitiallyEnabled[] = {1205, 1203, 1204, 1207, 1043, 1044, 1045, 1046, 1039, 1041, 1047, 1042,
                                       1029, 1030, 1033, 1034, 1035, 1048, 1049, 1050, 1036, 1208, 1209};
constexpr short kMoneyTaxSummary = 1212;

bool isMoneyInstalled() {
    return MoneyIntegration::MoneyIntegrationMgr::getInstance().isMoneyInstalled();
}

void removeItem(MenuPresentationModel*, int* action, std::string*) {
    *action = MenuAction_Delete;
}

bool hasPrefix(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

} // namespace

void MavletPresentationModel::getTabHelpMenuText(MenuPresentationModel* model, int* action,
                                                 std::string* text) {
    const NavigationViewport* viewport =
        static_cast<MavletPresentationModel*>(model)->getNavigationViewport();
    *action = MenuAction_SetText;
    *text = (viewport != nullptr ? viewport->getCurrentTabName() : std::string()) + " &Tab Help\tF1";
}

void MavletPresentationModel::getRecentReturnMenuText(MenuPresentationModel* model, int entry, int* action,
                                                      std::string* text) {
    if (entry == 0) {
        *action = MenuAction_SetText;
        *text = "Recent";
        model->setCommandEnabled(1025, false);
    } else {
        *action = MenuAction_Delete;
    }
    DataMgmt::TaxDataStoreIDIter recent =
        DataMgmt::MavletConfiguration::getInstance().getMRUTaxDataStoreIDs();
    for (int skipped = 0; skipped < entry && !recent.atEOL(); ++skipped)
        recent.next();
    if (recent.atEOL())
        return;
    if (entry == 0)
        model->setCommandEnabled(1025, true);
    else
        *action = MenuAction_MoveAfterAnchor;
    *text = "&" + std::to_string(entry + 1) + " " + recent.getTaxDataStoreID()->getDisplayName(40);
}

void MavletPresentationModel::initCommandStates() {
    for (short id : kInitiallyDisabled)
        setCommandEnabled(id, false);
    for (short id : kInitiallyEnabled)
        setCommandEnabled(id, true);
    setCommandEnabled(kMoneyTaxSummary, isMoneyInstalled());
    // The frame removes these two Reports items when the main window is made.
    addMenuItemState(new FunctionMenuItemState(1208, &removeItem, 1208));
    addMenuItemState(new FunctionMenuItemState(1209, &removeItem, 1209));
}

void MavletPresentationModel::updateCommandStates() {
    const std::string path =
        !m_currentReturn.isEmpty() && m_currentReturn.propertyExists("CURRENT_TOPIC_PATH")
            ? m_currentReturn.getStringProperty("CURRENT_TOPIC_PATH")
            : std::string();
    // The home page shows no return.
    const bool openForWork = !hasPrefix(path, "/Welcome;1/Home;1#");
    for (short id : kReturnCommands)
        setCommandEnabled(id, openForWork);
    setCommandEnabled(kMoneyTaxSummary, openForWork && isMoneyInstalled());
    const bool formPaneShown = m_navigationViewport != nullptr && m_navigationViewport->isFormPaneShown();
    updateFieldCommandStates(getCurrentField(), formPaneShown);
    if (dataStore.isEmpty())
        return;
    setCommandEnabled(1195, !dataStore.getID()->isTemporary());
    if (openForWork)
        setCommandEnabled(1159, m_currentReturn.getType() == DataMgmt::kFederalReturn);
    m_usTaxReturn = dataStore.getTaxReturn(DataMgmt::kFederalReturn);
    setCommandEnabled(1255, m_usTaxReturn.propertyExists("ui_review_requested") &&
                                m_usTaxReturn.getMVInt8Property("ui_review_requested") == 1);
    // The e-file rejection report needs a rejection to report.
    if (openForWork) {
        EFileMgmt::EFileMgrHandle efile = DataMgmt::TaxDataMgrHandle::getInstance().getEFileMgrHandle();
        efile.setTaxDataStoreHdl(dataStore);
        constexpr int Rejected = 2;
        const bool rejected = m_usTaxReturn.isFileExtension()
                                  ? efile.getExtStatus() == Rejected
                                  : efile.getFedReturnStatus() == Rejected ||
                                        efile.getStateReturnStatus() == Rejected;
        setCommandEnabled(1210, rejected);
    }
}

std::unique_ptr<DynamicMenuItemStateIter> MavletPresentationModel::getDynamicMenuItemStates() {
    updateCommandStates();
    return getContextMenuItemStates(m_navigationViewport != nullptr &&
                                    m_navigationViewport->isFormPaneShown());
}

} // namespace UIMgmt
