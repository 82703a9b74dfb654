#include "datatier/persistence/XmlTextReader.h"

#include "datatier/persistence/WholeFile.h"

namespace PersistanceMgmt {

bool XmlTextReader::loadXml(const IOMgmt::FileNamePtr& file) {
    m_document = XmlDom::XmlNodePtr();
    if (file.isNull())
        throw XmlReaderException("No XML file was named.");
    const std::string path = file->getDisplayName(-1);
    std::string bytes;
    if (!WholeFile::read(path, bytes))
        throw XmlReaderException("The file " + path + " cannot be read.");
    m_document = XmlDom::parseDocument(bytes, "The file " + path);
    return true;
}

} // namespace PersistanceMgmt
