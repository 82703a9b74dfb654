#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/smartpointers/CountedPtr.h"

namespace XmlDom {

// A document that is not well-formed XML, or one this reader refuses (a
// document type declaration, which could define entities, or markup beyond
// the reader's limits).
class XmlDomException : public std::runtime_error {
public:
    explicit XmlDomException(const std::string& text) : std::runtime_error(text) {}
};

class XmlNode;
SMARTPOINTERS_DECLARE_PTR(XmlNodePtr, XmlNode);

// One element of a parsed document, read only. Names, attribute values and
// texts are Windows-1252, whatever the document's own encoding.
class XmlNode {
public:
    using Attribute = std::pair<std::string, std::string>;

    XmlNode(std::string name, std::vector<Attribute> attributes, std::string text,
            std::vector<XmlNodePtr> children, long line = 0);

    const std::string& getName() const { return m_name; }
    const std::vector<Attribute>& getAttributes() const { return m_attributes; }
    bool hasAttribute(const std::string& name) const;
    // "" when the element has no such attribute.
    std::string getAttribute(const std::string& name) const;
    // The element's own text (its text and CDATA children joined), without
    // the text of the elements inside it.
    const std::string& getText() const { return m_text; }
    // The child elements in document order.
    const std::vector<XmlNodePtr>& getChildren() const { return m_children; }
    // The occurrence-th child element of that name (from 1); null when there is none.
    XmlNodePtr getChild(const std::string& name, int occurrence = 1) const;
    // The line of the document on which the element starts (0 when unknown).
    long getLine() const { return m_line; }

private:
    std::string m_name;
    std::vector<Attribute> m_attributes;
    std::string m_text;
    std::vector<XmlNodePtr> m_children;
    long m_line;
};

// Parses a whole document held in memory and answers its root element;
// throws XmlDomException, naming the source, when the bytes are not a
// well-formed document or go beyond kDocumentLimits (XmlLimits.h). Nothing
// is fetched from the network and no entity is expanded.
XmlNodePtr parseDocument(const std::string& bytes, const std::string& sourceName);

} // namespace XmlDom
