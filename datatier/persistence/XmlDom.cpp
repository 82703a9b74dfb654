#include "datatier/persistence/XmlDom.h"

#include <climits>
#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include "datatier/persistence/XmlLimits.h"
#include "platform/win32/kernel/CharConv.h"

namespace XmlDom {

namespace {

std::string ansi(const xmlChar* utf8) {
    return utf8 == nullptr ? std::string() : win32::utf8ToAnsi(reinterpret_cast<const char*>(utf8));
}

void ignoreMessage(void*, const char*, ...) {}

// libxml2 prints some complaints (a wrong encoding among them) on the
// standard error whatever the parser options say; the reason the document
// failed is reported through the exception instead.
class QuietLibxml {
public:
    QuietLibxml() : m_handler(xmlGenericError), m_context(xmlGenericErrorContext) {
        xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    }
    ~QuietLibxml() { xmlSetGenericErrorFunc(m_context, m_handler); }
    QuietLibxml(const QuietLibxml&) = delete;
    QuietLibxml& operator=(const QuietLibxml&) = delete;

private:
    xmlGenericErrorFunc m_handler;
    void* m_context;
};

// The limits checked before parsing keep the depth well below what
// recursion here can bear.
XmlNodePtr convert(xmlNode* element) {
    std::vector<XmlNode::Attribute> attributes;
    for (xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        std::unique_ptr<xmlChar, void (*)(void*)> value(
            xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute)), xmlFree);
        attributes.emplace_back(ansi(attribute->name), ansi(value.get()));
    }
    std::string text;
    std::vector<XmlNodePtr> children;
    for (xmlNode* child = element->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            children.push_back(convert(child));
        else if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            text += ansi(child->content);
    }
    return XmlNodePtr(new XmlNode(ansi(element->name), std::move(attributes), std::move(text),
                                  std::move(children), xmlGetLineNo(element)));
}

} // namespace

XmlNode::XmlNode(std::string name, std::vector<Attribute> attributes, std::string text,
                 std::vector<XmlNodePtr> children, long line)
    : m_name(std::move(name)), m_attributes(std::move(attributes)), m_text(std::move(text)),
      m_children(std::move(children)), m_line(line) {}

bool XmlNode::hasAttribute(const std::string& name) const {
    for (const Attribute& attribute : m_attributes)
        if (attribute.first == name)
            return true;
    return false;
}

std::string XmlNode::getAttribute(const std::string& name) const {
    for (const Attribute& attribute : m_attributes)
        if (attribute.first == name)
            return attribute.second;
    return "";
}

XmlNodePtr XmlNode::getChild(const std::string& name, int occurrence) const {
    for (const XmlNodePtr& child : m_children)
        if (child->getName() == name && --occurrence == 0)
            return child;
    return XmlNodePtr();
}

XmlNodePtr parseDocument(const std::string& bytes, const std::string& sourceName) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw XmlDomException(sourceName + " is too large to be read.");
    if (const std::optional<LimitViolation> violation = findLimitViolation(bytes, kDocumentLimits))
        throw XmlDomException(sourceName + " is refused at line " + std::to_string(violation->line) + ": " +
                              violation->reason + ".");
    const QuietLibxml quiet;
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> context(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!context)
        throw XmlDomException(sourceName + " cannot be read: out of memory.");
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> document(
        xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA |
                              XML_PARSE_BIG_LINES),
        xmlFreeDoc);
    if (!document || !context->wellFormed) {
        const xmlError* error = xmlCtxtGetLastError(context.get());
        std::string reason =
            error != nullptr && error->message != nullptr ? error->message : "not well-formed";
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
            reason.pop_back();
        if (error != nullptr && error->line > 0)
            reason += " (line " + std::to_string(error->line) + ")";
        throw XmlDomException(sourceName +
                              " is not a well-formed XML document: " + win32::utf8ToAnsi(reason) + ".");
    }
    if (document->intSubset != nullptr || document->extSubset != nullptr)
        throw XmlDomException(sourceName + " has a document type declaration, which is not accepted.");
    xmlNode* root = xmlDocGetRootElement(document.get());
    if (root == nullptr)
        throw XmlDomException(sourceName + " has no root element.");
    return convert(root);
}

} // namespace XmlDom
