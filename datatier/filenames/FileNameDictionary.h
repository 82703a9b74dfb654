#pragma once

#include <map>
#include <memory>
#include <string>

#include "datatier/io/FileName.h"

namespace FileNameMgmt {

// The Windows-form folders every look-up starts from.
struct FileNameRoots {
    std::string installation; // read-only data of the installed product
    std::string userData;     // settings, returns and work files of the user
    std::string temporary;    // scratch files
    std::string program;      // the folder of the running program
};

// Names the files of the installation and of the user's data. Every look-up
// answers a new FileNamePtr; the file need not exist. Names that come from
// elsewhere (keys, ids, base names) must be single components: one holding a
// separator, a drive or ".." is refused with MavletException, so no look-up
// can leave its folder.
class FileNameDictionary {
public:
    explicit FileNameDictionary(const FileNameRoots& roots);
    virtual ~FileNameDictionary();

    // By base name and extension (the dot is optional): bitmaps ("bmp") and
    // style sheets ("xsl") of the installation, images ("gif", "jpg") of the
    // installation, every other kind a work file of the user's data.
    IOMgmt::FileNamePtr getFileName(const std::string& base, const std::string& ext) const;
    // A video clip of the installation by key ("intro" is "intro.avi"); the
    // empty key gives the media folder.
    IOMgmt::FileNamePtr getMediaFile(const std::string& key) const;
    // An installed HTML page by name ("MVPrintContent").
    IOMgmt::FileNamePtr getPageFile(const std::string& name) const;
    // A work file in the user's data folder.
    IOMgmt::FileNamePtr getWorkFile(const std::string& base, const std::string& ext) const;
    IOMgmt::FileNamePtr getReadMeFile() const;
    // The page a help link's text is written to, among the user's help
    // pages of the return type: "Help\<abbreviation>\<key>.htm".
    IOMgmt::FileNamePtr getHelpLinkFile(const std::string& abbreviation, const std::string& shortKey) const;

    std::string getReturnFileExtension() const { return ".m06"; }
    std::string getLastYearFileExtension() const { return ".m05"; }
    IOMgmt::FileNamePtr getReturnFolder() const;
    IOMgmt::FileNamePtr getUntitledReturnFile() const;
    // Where AutoSave keeps the entries of a return that has no file yet, so
    // that a crash does not lose them: "<returns folder>\Untitled.recovery".
    IOMgmt::FileNamePtr getRecoveryFile() const;
    // The folder last year's files of the kind are looked for in (1 another
    // vendor's, anything else this program's): the returns folder.
    IOMgmt::FileNamePtr getLastYearFolder(const int* kind) const;

    IOMgmt::FileNamePtr getCompanionProgram() const;
    IOMgmt::FileNamePtr getProgramFolder() const;
    IOMgmt::FileNamePtr getInstallationFolder() const;
    IOMgmt::FileNamePtr getTemporaryFolder() const;
    std::string getSeparator() const { return "\\"; }
    IOMgmt::FileNamePtr getTrustedCAFile() const;
    // The Auto Entry partner list among the user's work files.
    IOMgmt::FileNamePtr getPartnerListFile() const;
    // "AtrLogo<id>.bmp" among the user's work files; the bitmap "AtrLogo<id>"
    // is that file.
    IOMgmt::FileNamePtr getPartnerLogoFile(const std::string& id) const;
    // File A, B or C of an update of a return type, in the user's updates
    // folder: "<abbreviation>-<version>-<which>.upd".
    IOMgmt::FileNamePtr getLocalUpdateFile(const std::string& abbreviation, const std::string& version,
                                           char which) const;

    // Files the data tier itself reads and writes.
    IOMgmt::FileNamePtr getConfigurationFile() const;
    IOMgmt::FileNamePtr getInstallationSettingsFile() const;
    IOMgmt::FileNamePtr getFormCatalogFile() const;
    // The error check's rules (audit/rules.txt of the installation).
    IOMgmt::FileNamePtr getAuditRulesFile() const;
    // A file of the forms folder that lays out a form's pages, by name.
    IOMgmt::FileNamePtr getFormLayoutFile(const std::string& name) const;
    IOMgmt::FileNamePtr getZipCodeTableFile() const;
    // Where the refnums of TXF imports go (tables/txftokens.txt).
    IOMgmt::FileNamePtr getTxfTokenTableFile() const;
    // A file of the interview folder (the topic file, the pages), by name.
    IOMgmt::FileNamePtr getInterviewFile(const std::string& name) const;

    // The file or folder of a kind that another program keeps, as far as it
    // is known (1113: the donation program's data folder); null when not.
    // setFileForType makes it known, a null file forgets it.
    IOMgmt::FileNamePtr getFileForType(int type) const;
    void setFileForType(int type, const IOMgmt::FileNamePtr& file);

    const FileNameRoots& getRoots() const { return m_roots; }

private:
    IOMgmt::FileNamePtr inInstallation(const std::string& folder, const std::string& name) const;
    IOMgmt::FileNamePtr inUserData(const std::string& folder, const std::string& name) const;

    FileNameRoots m_roots;
    std::map<int, std::string> m_filesByType;
};

// Owns the dictionary. Unless roots were set, it stands on the folders of
// the platform's path space (see defaultRoots), taken again whenever the
// platform settings were reloaded.
class FileNameDictionaryMgr {
public:
    static FileNameDictionaryMgr& getInstance();

    FileNameDictionary& getFileNameDictionary();
    // Replaces the dictionary with one over these folders; they stay until
    // useDefaultRoots.
    void setRoots(const FileNameRoots& roots);
    void useDefaultRoots();

    // The installation is the program's folder (the folder of its module
    // path); the user's data is "C:\Users\<user name>\Mavlet"; the
    // temporary folder is the platform's.
    static FileNameRoots defaultRoots();

private:
    FileNameDictionaryMgr() = default;
    std::unique_ptr<FileNameDictionary> m_dictionary;
    bool m_fixedRoots = false;
    unsigned m_settingsGeneration = 0;
};

} // namespace FileNameMgmt
