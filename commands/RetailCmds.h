#pragma once

#include <string>

#include "commands/RetailCmd.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "uibridge/PrintDialogStart.h"

namespace MvcMgmt {
class MvcPresentationModel;
class MvcViewport;
} // namespace MvcMgmt

namespace UIMgmt {
class FormViewport;
} // namespace UIMgmt

// The commands through which the main window and its secondary windows act.
// Each is made with new, handed to a model's transaction model and acts
// when executed, mostly by handing over to a window or dialog
// (RetailServices). Their ids share the number space of the menu commands.
namespace UIRetailCmdMgmt {

class AboutMavletCmd : public RetailCmd {
public:
    AboutMavletCmd() : RetailCmd(1163, "AboutMavletCmd", 0) {}

protected:
    void act() override;
};

class CalculatorCmd : public RetailCmd {
public:
    CalculatorCmd() : RetailCmd(1167, "CalculatorCmd", 0) {}

protected:
    void act() override;
};

// Announces that the model's window wants its form pane closed.
class CloseFormCmd : public RetailCmd {
public:
    explicit CloseFormCmd(MvcMgmt::MvcPresentationModel* model)
        : RetailCmd(1168, "CloseFormCmd", 0), m_model(model) {}
    MvcMgmt::MvcPresentationModel* getPresentationModel() const { return m_model; }

protected:
    void act() override {}

private:
    MvcMgmt::MvcPresentationModel* m_model;
};

class ExitCmd : public RetailCmd {
public:
    ExitCmd() : RetailCmd(1176, "ExitCmd", 0, true) {}

protected:
    void act() override;
};

// A button of a button rack was pressed; the observers act on its id.
class ButtonCmd : public RetailCmd {
public:
    int getButtonId() const { return m_buttonId; }

protected:
    ButtonCmd(short commandId, const char* name, int buttonId)
        : RetailCmd(commandId, name, 0), m_buttonId(buttonId) {}
    void act() override {}

private:
    int m_buttonId;
};

class ErrBtnRackCmd : public ButtonCmd {
public:
    explicit ErrBtnRackCmd(int buttonId) : ButtonCmd(1261, "ErrBtnRackCmd", buttonId) {}
};

class MemoPadCmd : public RetailCmd {
public:
    MemoPadCmd(const DataMgmt::TaxDataStoreHandle& store, MvcMgmt::MvcViewport* viewport,
               MvcMgmt::MvcPresentationModel* model)
        : RetailCmd(1188, "MemoPadCmd", 0), m_store(store), m_viewport(viewport), m_model(model) {}

protected:
    void act() override;

private:
    DataMgmt::TaxDataStoreHandle m_store;
    MvcMgmt::MvcViewport* m_viewport;
    MvcMgmt::MvcPresentationModel* m_model;
};

class OpenFormsCmd : public RetailCmd {
public:
    explicit OpenFormsCmd(const DataMgmt::TaxDataStoreHandle& store)
        : RetailCmd(1193, "OpenFormsCmd", 0), m_store(store) {}

protected:
    void act() override;

private:
    DataMgmt::TaxDataStoreHandle m_store;
};

class PrintCmd : public RetailCmd {
public:
    explicit PrintCmd(const DataMgmt::TaxDataStoreHandle& store,
                      UIBridgeMgmt::PrintDialogStart start = UIBridgeMgmt::PrintDialogStart::LastChoices)
        : RetailCmd(1198, "PrintCmd", 0), m_store(store), m_start(start) {}

protected:
    void act() override;

private:
    DataMgmt::TaxDataStoreHandle m_store;
    UIBridgeMgmt::PrintDialogStart m_start;
};

class PrintFormCmd : public RetailCmd {
public:
    PrintFormCmd(const DataMgmt::TaxDataStoreHandle& store, const DataMgmt::TaxReturnHandle& taxReturn,
                 const DataMgmt::TaxFormHandle& form, UIMgmt::FormViewport* formPane)
        : RetailCmd(1199, "PrintFormCmd", 0), m_store(store), m_return(taxReturn), m_form(form),
          m_formPane(formPane) {}

protected:
    void act() override;

private:
    DataMgmt::TaxDataStoreHandle m_store;
    DataMgmt::TaxReturnHandle m_return;
    DataMgmt::TaxFormHandle m_form;
    UIMgmt::FormViewport* m_formPane;
};

class PrintSetupCmd : public RetailCmd {
public:
    PrintSetupCmd() : RetailCmd(1200, "PrintSetupCmd", 0) {}

protected:
    void act() override;
};

// The recent-forms and forms-list dialogs of a window's form pane.
class RecentFormsCmd : public RetailCmd {
public:
    RecentFormsCmd(UIMgmt::FormViewport* formPane, MvcMgmt::MvcPresentationModel* model)
        : RetailCmd(1202, "RecentFormsCmd", 0), m_formPane(formPane), m_model(model) {}

protected:
    void act() override;

private:
    UIMgmt::FormViewport* m_formPane;
    MvcMgmt::MvcPresentationModel* m_model;
};

class FormsListCmd : public RetailCmd {
public:
    FormsListCmd(UIMgmt::FormViewport* formPane, MvcMgmt::MvcPresentationModel* model)
        : RetailCmd(1262, "FormsListCmd", 0), m_formPane(formPane), m_model(model) {}

protected:
    void act() override;

private:
    UIMgmt::FormViewport* m_formPane;
    MvcMgmt::MvcPresentationModel* m_model;
};

class OpenTaxSummaryCmd : public RetailCmd {
public:
    explicit OpenTaxSummaryCmd(const DataMgmt::TaxDataStoreHandle& store)
        : RetailCmd(1211, "OpenTaxSummaryCmd", 0), m_store(store) {}

protected:
    void act() override;

private:
    DataMgmt::TaxDataStoreHandle m_store;
};

class ShoeBoxCmd : public RetailCmd {
public:
    ShoeBoxCmd() : RetailCmd(1215, "ShoeBoxCmd", 0) {}

protected:
    void act() override;
};

class OpenNavigatorCmd : public RetailCmd {
public:
    OpenNavigatorCmd() : RetailCmd(1221, "OpenNavigatorCmd", 0) {}

protected:
    void act() override;
};

class OpenPopupEBCmd : public RetailCmd {
public:
    explicit OpenPopupEBCmd(std::string address)
        : RetailCmd(1222, "OpenPopupEBCmd", 0), m_address(std::move(address)) {}

protected:
    void act() override;

private:
    std::string m_address;
};

class CloseNavigatorCmd : public RetailCmd {
public:
    CloseNavigatorCmd() : RetailCmd(1223, "CloseNavigatorCmd", 0, true) {}

protected:
    void act() override;
};

// Closes the memo pad (keeping a changed memo) and every secondary window.
class CloseAllWindowsCmd : public RetailCmd {
public:
    CloseAllWindowsCmd() : RetailCmd(1224, "CloseAllWindowsCmd", 0, true) {}

protected:
    void act() override;
};

class ShowURLCmd : public RetailCmd {
public:
    explicit ShowURLCmd(std::string address)
        : RetailCmd(1225, "ShowURLCmd", 0, true), m_address(std::move(address)) {}

protected:
    void act() override;

private:
    std::string m_address;
};

class OpenHelpCentralCmd : public RetailCmd {
public:
    OpenHelpCentralCmd(const DataMgmt::TaxDataStoreHandle& store, const DataMgmt::TaxReturnHandle& taxReturn,
                       std::string helpKey)
        : RetailCmd(1226, "OpenHelpCentralCmd", 0), m_store(store), m_return(taxReturn),
          m_helpKey(std::move(helpKey)) {}

protected:
    void act() override;

private:
    DataMgmt::TaxDataStoreHandle m_store;
    DataMgmt::TaxReturnHandle m_return;
    std::string m_helpKey;
};

class OpenHelpRapidFindCmd : public RetailCmd {
public:
    OpenHelpRapidFindCmd(const DataMgmt::TaxReturnHandle& taxReturn, bool flag)
        : RetailCmd(1233, "OpenHelpRapidFindCmd", 0), m_return(taxReturn), m_flag(flag) {}

protected:
    void act() override;

private:
    DataMgmt::TaxReturnHandle m_return;
    bool m_flag;
};

// Opens the report window for a kind of report, or, when the report has
// nothing to show, tells the user where its data would come from.
class OpenReportWindowCmd : public RetailCmd {
public:
    OpenReportWindowCmd(const DataMgmt::TaxDataStoreHandle& store, int reportKind)
        : RetailCmd(1238, "OpenReportWindowCmd", 0), m_store(store), m_reportKind(reportKind) {}
    // True unless execute found the report empty.
    bool hasEntries() const { return m_hasEntries; }

protected:
    void act() override;

private:
    DataMgmt::TaxDataStoreHandle m_store;
    int m_reportKind;
    bool m_hasEntries = true;
};

class AutoSaveDialogCmd : public RetailCmd {
public:
    AutoSaveDialogCmd() : RetailCmd(1241, "AutoSaveDialogCmd", 0) {}

protected:
    void act() override;
};

// Asks whether to look at the return's errors before a professional review.
class ProfReviewRunErrorCheckCmd : public RetailCmd {
public:
    ProfReviewRunErrorCheckCmd() : RetailCmd(1259, "ProfReviewRunErrorCheckCmd", 1) {}
    bool isDeclined() const { return m_declined; }

protected:
    void act() override;

private:
    bool m_declined = false;
};

class AutoUpdateCmd : public RetailCmd {
public:
    AutoUpdateCmd() : RetailCmd(1264, "AutoUpdateCmd", 2) {}

protected:
    void act() override;
};

// Saves the return as a PDF file, asking the user for its name.
class SaveAsPDFCmd : public RetailCmd {
public:
    explicit SaveAsPDFCmd(const DataMgmt::TaxDataStoreHandle& store)
        : RetailCmd(1280, "SaveAsPDFCmd", 2), m_store(store) {}
    // True when nothing was written.
    bool hasFailed() const { return m_failed; }

protected:
    void act() override;

private:
    DataMgmt::TaxDataStoreHandle m_store;
    bool m_failed = false;
};

} // namespace UIRetailCmdMgmt
