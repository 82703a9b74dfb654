/*
 * Steers the donation import from the choice of a data file to the finished import. The
 * constructor fills a numbered table of texts, such as tax year, file patterns and version limits,
 * which getWizardValue and setWizardValue open to callers. dialogCreated makes the pages, so the
 * page pointers are null before it. onCommand takes version and tax year from the importer's
 * mapper, picks the next page by them, and reads both again after a step that may load a file.
 * Read failures in those steps lead to the error page, whose way back is kept by showErrorPage and
 * onBack.
 */
#include "import/wizards/GleanaryImportWizard.h"

#include <algorithm>

#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/import/GleanaryMapper.h"
#include "datatier/persistence/XmlDom.h"
#include "datatier/persistence/XmlTextReader.h"
#include "import/importers/BaseImporter.h"
#include "import/wizards/GleanaryImportPages.h"
#include "toolkit/controls/DIBButton.h"

namespace WizardMgmt {

namespace {

// Offsets from getUserButtonIdBase(), not ids by themselves: with a base of 100, Back is 102 and
// Update 106.
constexpr int BackOffset = 2;
constexpr int NextOffset = 3;
constexpr int AcceptOffset = 4;
constexpr int UpdateOffset = 6;

// Adding 100 keeps the leading zero: 2009 gives 109 and then "09".
std::string twoDigits(int year) {
    const std::string text = std::to_string(year % 100 + 100);
    return text.substr(1);
}

// A MavletException from the lookup counts as a missing setting, so the constructor goes on with
// the fallback.
std::string configured(const char* key, const char* fallback) {
    try {
        return DataMgmt::MavletConfiguration::getInstance().getStringProperty(key, fallback);
    } catch (const Exceptions::MavletException&) {
        return fallback;
    }
}

} // namespace

GleanaryImportWizard::GleanaryImportWizard(int id, ControlMgmt::Viewport* parent,
                                           ImportMgmt::BaseImporter* importer, bool reimport)
    : ImportWizard(id, parent, importer), m_reimport(reimport) {
    // setWizardValue changes only keys that exist, so a new key has to be added here first. Keys 1
    // and 4 to 7 get their real texts further down; 8 and 9 keep the placeholder until they are
    // set.
    m_values = {{1, "<TaxYear>"},
                {4, "<gnRelease>"},
                {5, "<gnSuffixes>"},
                {6, "<gnVersion>"},
                {7, "<gnVersionForUpdOfLastYearProduct>"},
                {8, "<FileName>"},
                {9, "<PrevFileName>"},
                {11, "\\XMLDB\\GNConfig.xml"}};

    const IOMgmt::FileNamePtr dataFolder = DataMgmt::MavletConfiguration::getGleanaryDataDirectory();
    // The text behind c_str() is a temporary. It lives until the whole statement ends and so
    // outlasts the call that may return it as a std::string.
    const std::string remembered = configured(
        "ui_prop_gnry_open_dir", dataFolder.isNull() ? "" : dataFolder->getDisplayName(-1).c_str());
    m_openFolder = IOMgmt::FileNamePtr(new IOMgmt::FileName(remembered));
    m_openFolder = IOMgmt::FileNamePtr(new IOMgmt::FileName(m_openFolder->getDisplayPath(false)));

    const int year = getTaxYear();
    m_values[1] = std::to_string(year);
    m_values[4] = std::to_string(year);
    // For tax year 2009 this is "*.d08; *.d09". Files of the year before match too, and
    // passesVersionTest holds them to another limit.
    m_values[5] = "*.d" + twoDigits(year - 1) + "; *.d" + twoDigits(year);
    m_values[6] = configured("ui_prop_mavlet_gnry_rev", "1");
    m_values[7] = configured("ui_prop_mavlet_gnry_ly_upd_rev", "0");

    // Two spellings of the release are tried, for 2009 first "2009" and then "2008-09". The first
    // with a folder wins; with none, m_installFolder stays empty.
    for (const std::string& release :
         {std::to_string(year), std::to_string(year - 1) + "-" + twoDigits(year)}) {
        const IOMgmt::FileNamePtr folder =
            DataMgmt::MavletConfiguration::getGleanaryInstallDirectory(release);
        if (!folder.isNull()) {
            m_installFolder = folder->getDisplayName(-1);
            break;
        }
    }
}

GleanaryImportWizard::~GleanaryImportWizard() = default;

// An unknown key gives an empty text and is not added to the table, as operator[] would do.
std::string GleanaryImportWizard::getWizardValue(int key) {
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::string() : found->second;
}

void GleanaryImportWizard::setWizardValue(int key, std::string value) {
    const auto found = m_values.find(key);
    if (found != m_values.end())
        found->second = std::move(value);
}

IOMgmt::FileNamePtr GleanaryImportWizard::getDefaultFolder() const {
    return m_openFolder.isNull() ? IOMgmt::FileNamePtr()
                                 : IOMgmt::FileNamePtr(new IOMgmt::FileName(*m_openFolder));
}

// The raw pointer passes no ownership and is null without an importer, so callers here test it
// first.
ImportMgmt::GleanaryMapper* GleanaryImportWizard::getMapper() const {
    ImportMgmt::BaseImporter* importer = getImporter();
    return importer == nullptr ? nullptr : importer->getGleanaryMapper().get();
}

// loadXml runs before the mapper is touched, so when it throws, the mapper gets no document from
// this call.
void GleanaryImportWizard::loadFile() {
    const IOMgmt::FileNamePtr file(new IOMgmt::FileName(getWizardValue(8)));
    PersistanceMgmt::XmlTextReader reader;
    reader.loadXml(file);
    if (ImportMgmt::GleanaryMapper* mapper = getMapper())
        mapper->loadDocument(reader.getXmlDocument(), file->getDisplayName(-1));
}

// Update has its own id and starts hidden. Until this runs m_updateButton is null, which is why
// the other methods test it.
void GleanaryImportWizard::createAcceptButton(short id) {
    ImportWizard::createAcceptButton(id);
    const int updateId = getUserButtonIdBase() + UpdateOffset;
    m_updateButton = new ControlMgmt::DIBButton("wupdtbtn", static_cast<unsigned short>(updateId), this);
    addControl(m_updateButton, static_cast<short>(updateId));
    m_updateButton->setVisible(false);
}

// Only setLayoutMode shows Update, so any other change of mode hides it first; otherwise it would
// stay visible in the new mode.
void GleanaryImportWizard::setButtonMode(int mode) {
    if (m_updateButton != nullptr)
        m_updateButton->setVisible(false);
    ImportWizard::setButtonMode(mode);
}

void GleanaryImportWizard::setLayoutMode(int mode) {
    const int base = getUserButtonIdBase();
    // This is the base version, not the override above, so both branches below have to set the
    // visibility of Update themselves.
    ImportWizard::setButtonMode(1);
    int defaultId = base + AcceptOffset;
    if (mode == 1 && m_updateButton != nullptr && getAcceptButton() != nullptr) {
        // Update is laid exactly over the accept button, and only one of the two is visible. If
        // either is missing, the other branch runs and the default stays at the accept button's
        // id.
        m_updateButton->setBounds(getAcceptButton()->getBounds());
        m_updateButton->setVisible(true);
        getAcceptButton()->setVisible(false);
        defaultId = base + UpdateOffset;
    } else {
        if (m_updateButton != nullptr)
            m_updateButton->setVisible(false);
        if (getAcceptButton() != nullptr)
            getAcceptButton()->setVisible(true);
    }
    setDefaultButton(defaultId);
    focusButton(defaultId);
}

void GleanaryImportWizard::dialogCreated(MvcMgmt::MvcDialogEvent& event) {
    ImportWizard::dialogCreated(event);
    setSize(600, 450);
    centerWindow();
    setTitle("Gleanary " + getWizardValue(4) + " Data Import");
    m_errorPage = new GleanaryImpErrorPage(this, "Gleanary Import Error");
    addPage(m_errorPage);
    addPage(m_notAvailablePage = new GleanaryNotAvailablePage(this, "Gleanary Not Available"));
    addPage(m_welcomePage = new GleanaryImpWelcomePage(this, "Welcome", m_reimport));
    addPage(m_filePage = new GleanaryImportFileSelectPage(this, "Pick a File"));
    // Without a reimport m_reimportPage stays null. A null current page would then equal it, so
    // onCommand also tests page for null.
    if (m_reimport)
        addPage(m_reimportPage = new GNImpReimportPage(this, "Reimport"));
    // m_filePage must exist by now, because it is handed over as the return page.
    addPage(m_readyPage = new GleanaryImpReadyToGoPage(this, "Here we go", m_filePage));
    addPage(m_completedPage = new GleanaryImpCompletedPage(this, "Done"));
}

void GleanaryImportWizard::dialogInitialized(MvcMgmt::MvcDialogEvent& event) {
    ImportWizard::dialogInitialized(event);
    if (m_welcomePage != nullptr)
        showPage(m_welcomePage, -1);
}

// Gives back the step's own answer, so false means either that the step refused or that it threw
// and was reported on the error page. Callers stop in both cases. Exceptions of other types go on
// to the caller.
template <typename Step> bool GleanaryImportWizard::readingFile(Step step) {
    // A damaged file must not end the wizard: it leads to the error page,
    // whose Back returns to the file choice.
    try {
        return step();
    } catch (const Exceptions::MavletException& failure) {
        showErrorPage(1, failure.getErrorText(), m_filePage);
    } catch (const XmlDom::XmlDomException& failure) {
        showErrorPage(2, failure.what(), m_filePage);
    } catch (const PersistanceMgmt::XmlReaderException& failure) {
        showErrorPage(2, failure.what(), m_filePage);
    }
    return false;
}

// For "1.2" and "1.10" the first parts agree, then "2" has fewer digits than "10", so the result
// is -1. "1" equals "1.0", and an empty text compares like "0".
int compareVersions(const std::string& a, const std::string& b) {
    // Part by part: the parts between points, each by its leading number
    // and then by what follows the number; a missing part counts as "0".
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
        const std::size_t endA = std::min(a.find('.', i), a.size());
        const std::size_t endB = std::min(b.find('.', j), b.size());
        const std::string partA = i < a.size() ? a.substr(i, endA - i) : std::string("0");
        const std::string partB = j < b.size() ? b.substr(j, endB - j) : std::string("0");
        // Digits are compared as text and not converted, so a long part cannot overflow. "12b" has
        // two digits and leaves "b" for the last comparison.
        const std::size_t digitsA = std::min(partA.find_first_not_of("0123456789"), partA.size());
        const std::size_t digitsB = std::min(partB.find_first_not_of("0123456789"), partB.size());
        // For a part of zeros alone the search finds nothing, and the limit leaves an empty
        // number. "0" and "00" therefore compare alike.
        const std::size_t zerosA = std::min(partA.find_first_not_of('0'), digitsA);
        const std::size_t zerosB = std::min(partB.find_first_not_of('0'), digitsB);
        // Without its leading zeros, the longer number is the greater.
        const std::string numberA = partA.substr(zerosA, digitsA - zerosA);
        const std::string numberB = partB.substr(zerosB, digitsB - zerosB);
        if (numberA.size() != numberB.size())
            return numberA.size() < numberB.size() ? -1 : 1;
        // With equal lengths the text order is the numeric order: "19" comes before "21".
        if (const int order = numberA.compare(numberB); order != 0)
            return order < 0 ? -1 : 1;
        if (const int order = partA.compare(digitsA, std::string::npos, partB, digitsB); order != 0)
            return order < 0 ? -1 : 1;
        // Steps past the point. At the end of a text the index lands beyond its size, and from
        // then on that text supplies "0".
        i = endA + 1;
        j = endB + 1;
    }
    return 0;
}

// The last three characters of the file name choose the rule. For tax year 2009 a name ending in
// "d09" needs exactly the version in value 6; another ending, such as "d08", passes from the
// version in value 7 upwards. at() finds its keys because the constructor creates them and nothing
// erases them.
bool GleanaryImportWizard::passesVersionTest(const std::string& version) const {
    const std::string& fileName = m_values.at(8);
    const std::string& year = m_values.at(1);
    const std::string suffix = fileName.size() >= 3 ? fileName.substr(fileName.size() - 3) : fileName;
    const std::string thisYears = "d" + (year.size() >= 4 ? year.substr(2, 2) : std::string());
    if (suffix == thisYears)
        return compareVersions(version, m_values.at(6)) == 0;
    return compareVersions(version, m_values.at(7)) >= 0;
}

bool GleanaryImportWizard::onCommand(unsigned id, int code, void* extra) {
    const int base = getUserButtonIdBase();
    int command = static_cast<int>(id);
    ImportMgmt::GleanaryMapper* mapper = getMapper();
    const std::string v6 = getWizardValue(6);
    const std::string v1 = getWizardValue(1);
    // version and year are copies taken before the command acts, so a branch that may read a file
    // has to fetch them again.
    std::string version = mapper != nullptr ? mapper->getFileVersion() : std::string();
    std::string year = mapper != nullptr ? mapper->getFileTaxYear() : std::string();
    ControlMgmt::WizardPage* page = getCurrentPage();

    if (command == base + UpdateOffset) {
        if (page != nullptr)
            page->validatePage(static_cast<short>(command));
        // A failed reload has already been reported, so the command ends there. After a good one
        // the command turns into Next, and the branch below goes on with the new version and year.
        if (!readingFile([this] {
                reloadFile();
                return true;
            }))
            return false;
        version = mapper != nullptr ? mapper->getFileVersion() : std::string();
        year = mapper != nullptr ? mapper->getFileTaxYear() : std::string();
        command = base + NextOffset;
    }

    if (command == base + NextOffset) {
        if (page == m_filePage && page != nullptr) {
            if (!readingFile([page, command] { return page->validatePage(static_cast<short>(command)); }))
                return false;
            version = mapper != nullptr ? mapper->getFileVersion() : std::string();
            year = mapper != nullptr ? mapper->getFileTaxYear() : std::string();
            // On a reimport, a version of at least value 6 goes to the reimport page: with "3"
            // there, "3" and "3.1" do, while "2.9" is left to the base wizard.
            if (m_reimport) {
                if (compareVersions(version, v6) >= 0) {
                    showPage(m_reimportPage, static_cast<short>(command));
                    return false;
                }
                return ImportWizard::onCommand(static_cast<unsigned>(command), code, extra);
            }
        }
        // When the inner test holds, the ready page's validatePage runs the import without that
        // page being shown, and only success moves on to the completed page. Otherwise the ready
        // page is shown first.
        if (page != nullptr && (page == m_reimportPage || (page == m_filePage && !m_reimport))) {
            if (mapper != nullptr && mapper->getBlankCashEntries() > 0 && mapper->getNoncashBalance() >= 0 &&
                year == v1 && mapper->canImportDirectly() && passesVersionTest(version)) {
                if (m_readyPage->validatePage(static_cast<short>(command)))
                    showPage(m_completedPage, static_cast<short>(command));
                return false;
            }
            showPage(m_readyPage, static_cast<short>(command));
            return false;
        }
        // Passes command and not id, because after Update the base wizard must see the id of Next.
        return ImportWizard::onCommand(static_cast<unsigned>(command), code, extra);
    }

    if (command == base + BackOffset) {
        // Only a file of this tax year with exactly the version in value 6 takes this way back;
        // other cases fall through to the base wizard.
        if (page != nullptr && page == m_readyPage && compareVersions(version, v6) == 0 && year == v1) {
            showPage(m_reimport ? m_reimportPage : m_filePage, static_cast<short>(command));
            return false;
        }
        if (page != nullptr && page == m_reimportPage && m_reimport && compareVersions(version, v6) >= 0) {
            showPage(m_filePage, static_cast<short>(command));
            return false;
        }
    }
    return ImportWizard::onCommand(static_cast<unsigned>(command), code, extra);
}

// The return page is cleared before it is shown, so each report gives one way back and the next
// must set it again. The result is true when nothing was done here.
bool GleanaryImportWizard::onBack() {
    if (getCurrentPage() == m_errorPage && m_errorPage != nullptr &&
        m_errorPage->getReturnPage() != nullptr) {
        ControlMgmt::WizardPage* back = m_errorPage->getReturnPage();
        m_errorPage->setReturnPage(nullptr);
        showPage(back, -1);
        return false;
    }
    return true;
}

void GleanaryImportWizard::showErrorPage(int kind, const std::string& detail, ImportPage* returnPage) {
    if (m_errorPage == nullptr)
        return;
    // The return page and the error are stored before showPage, so the error page has both when it
    // comes up.
    m_errorPage->setReturnPage(returnPage);
    m_errorPage->setError(kind, detail);
    showPage(m_errorPage, -1);
    // The error page stands first in the list, where the toolkit keeps Back
    // disabled; here Back leads to the page that reported the error.
    if (getBackButton() != nullptr)
        getBackButton()->setEnabled(m_errorPage->getReturnPage() != nullptr);
}

} // namespace WizardMgmt
