#include "import/money/Money2002Importer.h"

#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/import/ImportListener.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/import/ImportSources.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "import/importers/ImportQuestions.h"
#include "import/money/MS_TAXMNY.h"
#include "import/money/Money2002ImportWizard.h"
#include "import/money/MoneyTXFProcessor.h"
#include "import/money/TaxImportListenerForwarder.h"
#include "import/money/WinMoneyIntegrationMgr.h"
#include "platform/com/ComError.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/PathSpace.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/Wizard.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace ImportMgmt {

namespace {

// The finance program's installation is known to the whole program from
// its start; the main window asks it whether to offer the Money commands.
const bool moneyIntegrationInstalled = (MoneyIntegration::WinMoneyIntegrationMgr::install(), true);

// Our listener object for the library; a failure to make it is the
// platform's COM error.
ITaxImportListener* makeListener() {
    HRESULT hr = S_OK;
    ITaxImportListener* listener = MavletCOMSupport::createTaxImportListener(&hr);
    if (listener == nullptr && hr != E_NOINTERFACE)
        throw _com_error(hr);
    return listener;
}

} // namespace

Money2002Connection::Money2002Connection(ITaxImportListener* listener,
                                         MavletCOMSupport::TaxImportListenerCallbackPtr previous, int status)
    : m_listener(listener), m_previous(previous), m_status(status) {}

Money2002Connection::~Money2002Connection() {
    m_previous.release();
    if (m_listener != nullptr)
        m_listener->Release();
}

Money2002Importer::Money2002Importer(int importType) : m_importType(importType) {
    (void)moneyIntegrationInstalled;
}

Money2002Importer::~Money2002Importer() {
    MavletCOMSupport::setTaxImportListenerCallback(MavletCOMSupport::TaxImportListenerCallbackPtr());
    delete m_library;
}

IOMgmt::FileNamePtr Money2002Importer::getDefaultDirectory() {
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    return IOMgmt::FileNamePtr(new IOMgmt::FileName(folder));
}

bool Money2002Importer::isMoneyLibraryLoaded() const {
    return m_library != nullptr && m_library->isReady();
}

std::string Money2002Importer::getWizardValue(int key) const {
    return m_wizard != nullptr ? m_wizard->getWizardValue(key) : std::string();
}

std::string Money2002Importer::getMoneyFileName() {
    if (!m_fileName.isNull())
        return m_fileName->getDisplayName(-1);
    const std::string key =
        "Software\\Microsoft\\Money\\" +
        std::to_string(MoneyIntegration::MoneyIntegrationMgr::getInstance().getMoneyVersion()) + ".0";
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != 0)
        return std::string();
    char file[260] = "";
    DWORD size = sizeof file;
    const LONG result =
        RegQueryValueExA(opened, "CurrentFile", nullptr, nullptr, reinterpret_cast<LPBYTE>(file), &size);
    RegCloseKey(opened);
    return result == 0 ? std::string(file) : std::string();
}

bool Money2002Importer::performImport() {
    m_declined = false;
    if (m_library == nullptr)
        return false;
    const std::string file = getWizardValue(4);
    const std::string password = getWizardValue(6);
    // The statement is known by its full path: the file of that name in the
    // current folder, where the library opens it.
    const std::string source = ImportSources::fullPathOf(file);
    m_listener->setImportDescription("Money Financial Data");
    m_listener->setImportSource(source);
    ITaxImportListener* listener = makeListener();
    m_library->registerListener(reinterpret_cast<LONG_PTR>(listener));
    // A file the library could not open gave nothing: that is no import.
    const bool opened = m_library->openMoneyFile(file, password) == 0;
    if (opened) {
        m_library->setTaxYear(Utils::UtilitiesMgr::getInstance().getInstallation().getTaxYear());
        m_library->importMoneyFile();
        // The last record may still wait for values that will not come.
        if (auto* processor =
                dynamic_cast<MoneyTXFProcessor*>(MavletCOMSupport::getTaxImportListenerCallback().get()))
            processor->endExport();
        m_library->closeMoneyFile();
    }
    m_library->registerListener(0);
    if (listener != nullptr)
        listener->Release();
    // What the person may not want (the statement imported again would
    // bring back what they deleted or replace what they changed since, or
    // it holds what the return has already): asked now, before the
    // preview; a No leaves nothing to import.
    auto* writer = dynamic_cast<ImportWriter*>(m_mapper.isNull() ? nullptr : m_mapper->getImportWriter());
    DataMgmt::TaxDataStoreHandle store = getTaxDataStore();
    if (opened && writer != nullptr && !store.isEmpty() &&
        !mayImport(getUserInterface(), *store.getBody(), m_listener->getImportSource(), writer->getItems())) {
        writer->clearItems();
        m_errorText = "Nothing was imported from " + source + ": you chose to leave your return as it is.";
        m_declined = true;
        return false;
    }
    return opened;
}

MoneyConnectionHandle
Money2002Importer::openMoneyConnection(MavletCOMSupport::TaxImportListenerCallbackPtr callback) {
    MavletCOMSupport::TaxImportListenerCallbackPtr previous =
        MavletCOMSupport::getTaxImportListenerCallback();
    MavletCOMSupport::setTaxImportListenerCallback(callback);
    const std::string path =
        getWizardValue(5) +
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getSeparator() +
        getWizardValue(4);
    const std::string password = getWizardValue(6);
    ITaxImportListener* listener = makeListener();
    int status = 3;
    if (m_library != nullptr) {
        m_library->registerListener(reinterpret_cast<LONG_PTR>(listener));
        status = m_library->openMoneyFile(path, password);
    }
    return MoneyConnectionHandle(new Money2002Connection(listener, previous, status));
}

void Money2002Importer::checkConnection(const MoneyConnectionHandle& connection, const char* method) const {
    if (dynamic_cast<Money2002Connection*>(connection.get()) == nullptr)
        throw Exceptions::MavletException(
            "Must call openMoneyConnection and pass the ConnectionHandle to this method.",
            "Money2002Importer", method);
}

bool Money2002Importer::readMoneyAccounts(MoneyConnectionHandle connection, bool flag) {
    checkConnection(connection, "readMoneyAccounts");
    if (m_library != nullptr)
        m_library->readMoneyAccounts(flag ? 1 : 0);
    return true;
}

void Money2002Importer::setAccountCheckedStatus(MoneyConnectionHandle connection, int account, bool checked) {
    checkConnection(connection, "setAccountCheckedStatus");
    if (m_library != nullptr)
        m_library->setAccountCheckedStatus(account, checked ? 1 : 0);
}

void Money2002Importer::closeMoneyConnection(MoneyConnectionHandle connection) {
    checkConnection(connection, "closeMoneyConnection");
    auto* money = static_cast<Money2002Connection*>(connection.get());
    MavletCOMSupport::setTaxImportListenerCallback(money->getPrevious());
    if (m_library != nullptr) {
        m_library->closeMoneyFile();
        m_library->registerListener(0);
    }
}

bool Money2002Importer::startImport(MvcMgmt::MvcPresentationModel* context) {
    BaseImporter::startImport(context);
    delete m_library;
    m_library = MoneyIntegration::createMoneyBinding(m_importType);
    MavletCOMSupport::setTaxImportListenerCallback(
        MavletCOMSupport::TaxImportListenerCallbackPtr(new MoneyTXFProcessor(m_mapper.get())));
    auto* parent =
        context != nullptr ? dynamic_cast<ControlMgmt::Viewport*>(context->getViewport()) : nullptr;
    const std::string file = getMoneyFileName();
    IOMgmt::FileNamePtr initial;
    const std::string::size_type slash = file.rfind('\\');
    if (!file.empty() && slash != 0) {
        const std::string folder = slash == std::string::npos ? file : file.substr(0, slash);
        SetCurrentDirectoryA(folder.c_str());
        initial = IOMgmt::FileNamePtr(
            new IOMgmt::FileName(slash == std::string::npos ? file : file.substr(slash + 1)));
    }
    WizardMgmt::Money2002ImportWizard wizard(0, parent, this);
    wizard.setPresentationModel(context);
    m_wizard = &wizard;
    wizard.setInitialFile(initial);
    wizard.setWizardValue(3, m_importType >= 207 ? std::to_string(m_importType + 1796) : std::string());
    const int result = wizard.doModal();
    m_wizard = nullptr;
    return result != wizard.getCancelButtonId();
}

} // namespace ImportMgmt
