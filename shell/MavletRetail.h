#pragma once

// The application's platform-neutral core: it owns the main presentation
// model, runs the start-up sequence that wires the data tier to the user
// interface, and declares what the rest of the program may ask of the
// application. The user-interface bridges reach it as their
// ApplicationServices.

#include "uibridge/ApplicationServices.h"
#include "uibridge/RetailSessionManagerImp.h"

namespace BusinessMgmt {
class BusinessMgr;
}
namespace ImportMgmt {
class ImporterFactory;
}
namespace IOMgmt {
class IOFactory;
}
namespace PrintMgmt {
class PrintMgrImp;
}
namespace ReviewMgmt {
class ReviewInitiatorFactory;
}
namespace UIBridgeMgmt {
class RetailSessionManagerImp;
class UIRetailSessionMgrBridgeImp;
} // namespace UIBridgeMgmt
namespace UIMgmt {
class MavletPresentationModel;
}

class MavletRetail : public UIBridgeMgmt::ApplicationServices {
public:
    MavletRetail();
    MavletRetail(const MavletRetail&) = delete;
    MavletRetail& operator=(const MavletRetail&) = delete;

    ~MavletRetail() override = default;

    // AutoSave, for the bridges (the rest of the program uses AutoSave
    // itself).
    bool isAutoSaveInitialized() override;
    int getAutoSaveInterval() override;
    void setAutoSaveInterval(int minutes) override;
    int enableAutoSave() override;
    void disableAutoSave() override;
    bool isAutoSaveOff() override;
    bool isAutoSaveSuspended() override;
    void setAutoSaveSuspended(bool suspended) override;
    // The data tier's printing and window requests (MavletRetailCallbacks.cpp).
    void printSingleForm(DataMgmt::TaxFormHandle& form) override;
    bool printFormById(DataMgmt::TaxReturnHandle& taxReturn,
                       const Primitives::MVImmutableFormIdentifier& form) override;
    void printForms(DataMgmt::TaxReturnHandle& taxReturn, int flags) override;
    std::uint16_t countPages(DataMgmt::TaxReturnHandle& taxReturn, int flags) override;
    std::vector<std::string> listPrintItems(DataMgmt::TaxReturnHandle& taxReturn, int flags) override;
    void clearRecentForms() override;
    void removeRecentFormCopy(int returnType, const Primitives::MVImmutableFormIdentifier& form,
                              std::uint16_t copy, bool laterCopiesMoved) override;
    void runErrorCheck() override;
    void openReport(int reportId) override;
    void openHelpCentral(const std::string& helpKey) override;
    void openPopupExplanation(const std::string& address) override;
    // The main presentation model's autosave command.
    void autoSave(int trigger) override;
    // What the retail user interface asks of the program
    // (MavletRetailCallbacks.cpp): the main model's store, program update,
    // Forms Central and topics; the print manager; the form lists' lines.
    DataMgmt::TaxDataStoreHandle getTaxDataStore() override;
    UIBridgeMgmt::PrintJobServices* getPrintJobServices() override;
    void printFormForFiling(const DataMgmt::TaxFormHandle& form, ControlMgmt::Viewport* viewport) override;
    void printFormAsShown(const DataMgmt::TaxFormHandle& form, ControlMgmt::Viewport* viewport) override;
    void runProgramUpdate() override;
    void openFormsCentral() override;
    bool openFormInFormsCentral(const DataMgmt::TaxReturnHandle& taxReturn,
                                const DataMgmt::TaxFormDescHandle& form, int copy) override;
    void goToTopic(const Primitives::MVImmutableTopicIdentifier& topic) override;
    std::unique_ptr<UIBridgeMgmt::FormListSource>
    makeFormListSource(bool recentForms, UIMgmt::FormPresentationModel* model) override;

    // The process's arguments, and its command line without the program's path.
    virtual int getArgumentCount() = 0;
    virtual char** getArguments() = 0;
    virtual char* getCommandLine() = 0;
    // Ends the program when the screen is too small for it.
    virtual void checkScreenResolution() {}
    // Makes the main frame (its window comes later) and hands it to the
    // window registry.
    virtual void createMainWindow(UIBridgeMgmt::RetailSessionManagerImp*) {}
    // The platform's review initiators, importers and print backend; the
    // data tier's managers and the print manager own what these answer.
    // The business-rules object the data tier is given.
    virtual BusinessMgmt::BusinessMgr* createBusinessManager() = 0;
    virtual ReviewMgmt::ReviewInitiatorFactory* createReviewInitiatorFactory() = 0;
    virtual IOMgmt::IOFactory* createIOFactory() = 0;
    virtual ImportMgmt::ImporterFactory* createImporterFactory() = 0;
    virtual PrintMgmt::PrintMgrImp* createPrintManagerImp() = 0;
    virtual char* getHelpFilePath() = 0;
    // Whether the start opens the most recent return instead of a new one.
    virtual bool hasStartupFileOption() = 0;
    // Batch mode: prints the return the start opened.
    virtual void printFromCommandLine() {}

    // The registry of the program's top-level windows, made with the
    // application; the registry singleton shares it from start-up on.
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& getSessionManager() const;

    // Deletes the model it replaces.
    void setPresentationModel(UIMgmt::MavletPresentationModel* model);
    UIMgmt::MavletPresentationModel* getPresentationModel() const { return m_presentationModel; }

    // Sets up the data tier, the user-interface bridges (not in batch mode),
    // the main presentation model and the first return. True for an
    // interactive run; false in batch mode, after printing. Failures arrive
    // as MavletException.
    bool startUp();
    // Frees the data tier's singletons, the import and review managers, the
    // print manager, the event dispatcher and the window registry, in that
    // order.
    void shutDown();

private:
    struct UserInterfaceBridges;
    struct DataServices;
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp* buildUserInterfaceBridges();
    void installDataServices(bool interactive);

    UIMgmt::MavletPresentationModel* m_presentationModel = nullptr;
    UIBridgeMgmt::RetailSessionManagerImpPtr m_sessionManager;
    // The handles and implementations the data tier and the shell reach the
    // user through; they outlive everything that calls them and go at the
    // very end of shutDown.
    UserInterfaceBridges* m_bridges = nullptr;
    // The import and review managers handed to the data tier; withdrawn from
    // it and deleted by shutDown.
    DataServices* m_services = nullptr;
};
