#pragma once

#include <cstdint>

#include "datatier/model/TaxDataStoreID.h"

namespace UIBridgeMgmt {
class UserInterface;
}

namespace ImportMgmt {

// Turns a file of another program into a return file of this one. The
// return code of the last conversion-library call stays readable after a
// failed conversion.
class FileConverter {
public:
    virtual ~FileConverter() = default;

    // True when converted; result then names the converted file and is left
    // untouched otherwise.
    virtual bool convert(Primitives::TaxDataStoreIDPtr source, const char* password,
                         Primitives::TaxDataStoreIDPtr& result) = 0;
    virtual int getStatus() = 0;
    virtual UIBridgeMgmt::UserInterface* getUserInterface() = 0;
    virtual bool prepare() = 0;

    std::int16_t getReturnCode() const { return m_returnCode; }

protected:
    std::int16_t m_returnCode = 0;
};

SMARTPOINTERS_DECLARE_PTR(FileConverterPtr, FileConverter);

} // namespace ImportMgmt
