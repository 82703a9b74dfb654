// Feeds arbitrary bytes to the return file reader, as a plain document or a
// sealed one. The digest is not checked, so that changed documents reach the
// strict reading rather than stopping at the digest. A document it accepts
// must write back to a document that reads to the same store: writing what
// was read and reading it again gives the same bytes.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "datatier/base/MavletException.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/persistence/ReturnCipher.h"
#include "datatier/persistence/ReturnFile.h"

namespace {

const DataMgmt::FormCatalogPtr& catalog() {
    static const DataMgmt::FormCatalogPtr catalog = [] {
        std::istringstream text("return|1|us|Federal|1\n"
                                "return|5|ca|California|1\n"
                                "form|92|1|1|N|Info|Info\n"
                                "field|1|30|20|1||1|First name\n"
                                "field|31|13|1|2||11a|Older\n"
                                "field|30|30|1|3|R|10|Filing status\n"
                                "choice|1|Single\n"
                                "field|35|F|8|4||12|Dependents\n"
                                "form|52|1|3||W-2|W-2\n"
                                "field|10|F|10|1|I|1|Wages\n"
                                "form|10297|5|1|N|540|540\n"
                                "field|1|F|10|1|C|17|AGI\n");
        return DataMgmt::FormCatalog::read(text, "catalog");
    }();
    return catalog;
}

// A key of the smallest iteration count a sealed file may name, made once;
// the corpus's sealed.m06 (small.m06 sealed with it in the earlier format)
// and sealed2.m06 (the current format) open with it.
const PersistanceMgmt::ReturnKey& key() {
    static const PersistanceMgmt::ReturnKey key =
        PersistanceMgmt::ReturnKey::fromPassword("fuzz", PersistanceMgmt::ReturnKey::Salt{}, 100000);
    return key;
}

std::string roundTrip(const std::string& document) {
    DataMgmt::TaxDataStore store(catalog());
    PersistanceMgmt::ReturnFile::readDocument(document, store, "fuzz",
                                              PersistanceMgmt::ReturnFile::Digest::Ignore);
    return PersistanceMgmt::ReturnFile::writeDocument(store, 2006);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        std::string document = bytes;
        if (PersistanceMgmt::SealedFile::isSealed(bytes) &&
            PersistanceMgmt::SealedFile::open(bytes, key(), document, "fuzz") !=
                PersistanceMgmt::SealedFile::Opening::Opened)
            return 0;
        const std::string written = roundTrip(document);
        if (roundTrip(written) != written)
            __builtin_trap();
    } catch (const Exceptions::MavletException&) {
    }
    return 0;
}
