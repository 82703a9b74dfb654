#pragma once

#include <stdexcept>
#include <string>

#include "datatier/io/FileName.h"
#include "datatier/persistence/XmlDom.h"

namespace PersistanceMgmt {

// A file that cannot be read at all (missing, unreadable, no name given).
class XmlReaderException : public std::runtime_error {
public:
    explicit XmlReaderException(const std::string& text) : std::runtime_error(text) {}
};

// Reads a whole XML file into a document of XmlDom nodes.
class XmlTextReader {
public:
    // True once the document is loaded; throws XmlReaderException when the
    // file cannot be read and XmlDom::XmlDomException when it is not a
    // well-formed document. A failed load leaves no document.
    bool loadXml(const IOMgmt::FileNamePtr& file);
    // The root element of the loaded document; null before a load.
    XmlDom::XmlNodePtr getXmlDocument() const { return m_document; }

private:
    XmlDom::XmlNodePtr m_document;
};

} // namespace PersistanceMgmt
