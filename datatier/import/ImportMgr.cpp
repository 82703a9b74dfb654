#include "datatier/import/ImportMgr.h"

namespace ImportMgmt {

FileConverterPtr ImportMgr::getConverter(FileConversionType type) {
    return m_factory.isNull() ? FileConverterPtr() : m_factory->createConverter(type);
}

ImporterPtr ImportMgr::createImporter(ImportType type) {
    return m_factory.isNull() ? ImporterPtr() : m_factory->createImporter(type);
}

} // namespace ImportMgmt
