#pragma once

#include <string>

#include "core/smartpointers/CountedPtr.h"
#include "datatier/persistence/XmlDom.h"

namespace DataMgmt {
class TaxDataStore;
}

namespace ImportMgmt {

// Writes the donation-valuation program's data into the return: the
// program's data file is loaded first, then asked about (its release and
// data version, whether it holds this tax year's donations, how they fit
// the return) and finally imported.
class GleanaryMapper {
public:
    virtual ~GleanaryMapper() = default;

    // Takes the document of a data file and the file's full name (the name
    // the return keeps of its import). Throws Exceptions::MavletException
    // when the document is no donation data file or holds a donation that
    // cannot be read; the mapper then holds no file.
    virtual void loadDocument(const XmlDom::XmlNodePtr& document, const std::string& fileName) = 0;
    // The wizard's names of the file's data version and its release.
    virtual std::string getFileVersion() const = 0;
    virtual std::string getFileTaxYear() const = 0;
    // Cash-contribution rows of the return free for the import.
    virtual int getBlankCashEntries() const = 0;
    // Noncash-contribution copies free for the import minus the noncash
    // donations to import: negative when they do not all fit.
    virtual int getNoncashBalance() const = 0;
    // The file's donations fit the return without asking.
    virtual bool canImportDirectly() const = 0;
    // The file holds donations of the tax year.
    virtual bool hasData() const = 0;
    // The tax year the file was made for, and its data version.
    virtual std::string getRelease() const = 0;
    virtual std::string getDataVersion() const = 0;
    virtual DataMgmt::TaxDataStore& getTaxDataStore() = 0;
    // True when the data was imported.
    virtual bool importGleanaryData() = 0;
};

SMARTPOINTERS_DECLARE_PTR(GleanaryMapperPtr, GleanaryMapper);

} // namespace ImportMgmt
