#pragma once

// What the bridges ask of the application they serve: ending or restarting
// the program, the main window's title and the program's AutoSave. The
// application implements it and hands itself to each bridge at start-up
// (setApplication); the bridges know nothing else of it.
//
// Until a bridge has been handed the application there is no AutoSave: it
// answers as if AutoSave were off and not yet made.

#include <cstdint>
#include <memory>
#include <string>

#include "datatier/base/Primitives.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "uibridge/dialogs/FormListSource.h"

class CMenu;
namespace ControlMgmt {
class Viewport;
}
namespace DataMgmt {
class TaxFormDescHandle;
class TaxFormHandle;
class TaxReturnHandle;
} // namespace DataMgmt
namespace UIMgmt {
class FormPresentationModel;
}

namespace UIBridgeMgmt {

class PrintJobServices;

class ApplicationServices {
public:
    virtual ~ApplicationServices() = default;

    // Ends the program after the usual save question, which may stop it.
    virtual void exitApplication() = 0;
    // Ends the program after the save question, which cannot stop it, and
    // starts it again with the same command line.
    virtual void restartApplication() = 0;
    virtual void updateMainWindowTitle() = 0;

    // AutoSave: whether it exists yet; its interval in minutes (-1: off),
    // stored in the program configuration when set; switching it on (ten
    // minutes, answering the interval) and off; whether it is off (or does
    // not exist); and its suspension while a save or print run must not be
    // interrupted. Every operation but the questions whether it exists and
    // whether it is off makes it first.
    virtual bool isAutoSaveInitialized() = 0;
    virtual int getAutoSaveInterval() = 0;
    virtual void setAutoSaveInterval(int minutes) = 0;
    virtual int enableAutoSave() = 0;
    virtual void disableAutoSave() = 0;
    virtual bool isAutoSaveOff() = 0;
    virtual bool isAutoSaveSuspended() = 0;
    virtual void setAutoSaveSuspended(bool suspended) = 0;

    // What the data tier's call-backs ask of the rest of the program: the
    // print manager (one form in its filing layout, a form by its
    // identifier, the forms the flags select and their page count), the
    // recent forms list, and the main model's error check, reports, Help
    // Central and pop-up explanations. An application without them does
    // nothing and answers 0 or false.
    virtual void printSingleForm(DataMgmt::TaxFormHandle& form) {}
    virtual bool printFormById(DataMgmt::TaxReturnHandle& taxReturn,
                               const Primitives::MVImmutableFormIdentifier& form) {
        return false;
    }
    virtual void printForms(DataMgmt::TaxReturnHandle& taxReturn, int flags) {}
    virtual std::uint16_t countPages(DataMgmt::TaxReturnHandle& taxReturn, int flags) { return 0; }
    virtual std::vector<std::string> listPrintItems(DataMgmt::TaxReturnHandle& taxReturn, int flags) {
        return {};
    }
    virtual void clearRecentForms() {}
    virtual void removeRecentFormCopy(int returnType, const Primitives::MVImmutableFormIdentifier& form,
                                      std::uint16_t copy, bool laterCopiesMoved) {}
    virtual void runErrorCheck() {}
    virtual void openReport(int reportId) {}
    virtual void openHelpCentral(const std::string& helpKey) {}
    virtual void openPopupExplanation(const std::string& address) {}
    // Runs the main window's autosave command (trigger 1: save now, not only
    // when a save is due); an application without one saves nothing.
    virtual void autoSave(int trigger) {}

    // What the shell's own services ask of the rest of the program: the
    // main window's return set; the print manager's job for the Print
    // dialog (null without one) and one form printed for filing or as its
    // viewport shows it; the main model's program update, Forms Central
    // (and a form opened there: false when Forms Central did not open),
    // interview topics; the recent forms or the return's forms for the form
    // lists of the pane's model; and the states of a context menu's
    // entries as the viewport's model gives them. An application without
    // them does nothing.
    virtual DataMgmt::TaxDataStoreHandle getTaxDataStore() { return DataMgmt::TaxDataStoreHandle(); }
    virtual PrintJobServices* getPrintJobServices() { return nullptr; }
    virtual void printFormForFiling(const DataMgmt::TaxFormHandle& form, ControlMgmt::Viewport* viewport) {}
    virtual void printFormAsShown(const DataMgmt::TaxFormHandle& form, ControlMgmt::Viewport* viewport) {}
    virtual void runProgramUpdate() {}
    virtual void openFormsCentral() {}
    virtual bool openFormInFormsCentral(const DataMgmt::TaxReturnHandle& taxReturn,
                                        const DataMgmt::TaxFormDescHandle& form, int copy) {
        return false;
    }
    virtual void goToTopic(const Primitives::MVImmutableTopicIdentifier& topic) {}
    virtual std::unique_ptr<FormListSource> makeFormListSource(bool recentForms,
                                                               UIMgmt::FormPresentationModel* model) {
        return nullptr;
    }
    virtual void applyContextMenuStates(CMenu* popup, ControlMgmt::Viewport* viewport, bool formMenu) {}
};

} // namespace UIBridgeMgmt
