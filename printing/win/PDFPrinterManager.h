#pragma once

#include <string>

namespace PrintMgmt {

// The program's side of the PDF printer driver: finds the driver's
// installation, makes sure its printer exists (installing it through the
// helper program when it does not), writes the driver settings the program
// relies on and puts back a foreign installation's setting afterwards, and
// waits for the driver through its flag file.
//
// The driver is the program's own copy when its folder is the program's
// folder; only then is its printer removed again after output.
class PDFPrinterManager {
public:
    // Throws MavletException when the driver is not installed.
    PDFPrinterManager();
    PDFPrinterManager(const PDFPrinterManager&) = delete;
    PDFPrinterManager& operator=(const PDFPrinterManager&) = delete;
    virtual ~PDFPrinterManager();

    // The driver's folder, ending in "\"; throws MavletException when the
    // driver is not installed.
    std::string getPdf995Path();
    bool isDriverInstalled();
    bool isOwnDriverCopy();
    bool addPrinter();
    // Installs the printer through the helper program when it is missing;
    // throws MavletException when the helper is missing or cannot start.
    bool initializePrinter(bool wait);
    // These throw MavletException when the driver's INI file or flag file
    // cannot be written: the driver would not do what the program expects.
    void prepareDriverSettings();
    void restoreDriverSettings();
    void setOutputFile(const std::string& path);
    void setCombineDocuments(bool combine);
    // True when the driver removed the flag file in time.
    bool waitForFlagFile();
    bool removePrinter();
    bool deleteStartMenuFolder(const std::string& folderName, int folderId);
    bool getSpecialFolderPath(int folderId, std::string& path);
    std::string getPrinterName() const { return "PDF995"; }

    const std::string& getHelperProgram() const { return m_helperProgram; }
    const std::string& getIniFile() const { return m_iniFile; }
    const std::string& getFlagFile() const { return m_flagFile; }

    // How long the helper may take to install the printer.
    static constexpr unsigned HelperTimeoutMs = 60000;

private:
    // Throws MavletException when the INI file cannot be written.
    void writeSetting(const char* key, const std::string& value);
    // Putting things back after an output: what cannot be written stays.
    void writeSettingIfPossible(const char* key, const std::string& value);

    std::string m_driverFolder;
    std::string m_checkFile;
    std::string m_iniFile;
    std::string m_flagFile;
    std::string m_programFolder;
    std::string m_helperProgram;
    std::string m_savedProcessPDF;
    bool m_processPDFSaved = false;
    bool m_outputFileSet = false;
    bool m_driverKeyFound = false;
};

} // namespace PrintMgmt
