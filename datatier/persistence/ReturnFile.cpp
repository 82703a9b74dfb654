#include "datatier/persistence/ReturnFile.h"

#include <memory>
#include <set>
#include <utility>

#include <libxml/xmlwriter.h>

#include "datatier/base/MavletException.h"
#include "datatier/model/DataBodies.h"
#include "datatier/persistence/XmlDom.h"
#include "platform/win32/kernel/CharConv.h"

namespace PersistanceMgmt::ReturnFile {

using namespace DataMgmt;

namespace {

constexpr const char* kRoot = "mavlet-return";
constexpr const char* kFormat = "1";
constexpr const char* kTaxYear = "2006";
constexpr const char* kHexSuffix = "-hex";

// The marks of a field, by attribute name.
struct Mark {
    const char* name;
    bool FormField::*flag;
};
constexpr Mark kMarks[] = {
    {"overridden", &FormField::overridden}, {"imported", &FormField::imported},
    {"lly", &FormField::llyLoaded},         {"tentative", &FormField::tentative},
    {"itemized", &FormField::itemized},     {"carried", &FormField::listCarried},
};

bool xmlCanCarry(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

std::string toHex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Builds the document through libxml2's writer; every step is checked.
class DocumentWriter {
public:
    DocumentWriter() : m_buffer(xmlBufferCreate(), xmlBufferFree), m_writer(nullptr, xmlFreeTextWriter) {
        if (m_buffer)
            m_writer.reset(xmlNewTextWriterMemory(m_buffer.get(), 0));
        check(m_writer ? 0 : -1);
        check(xmlTextWriterSetIndent(m_writer.get(), 1));
        check(xmlTextWriterSetIndentString(m_writer.get(), BAD_CAST "  "));
        check(xmlTextWriterStartDocument(m_writer.get(), "1.0", "UTF-8", nullptr));
    }

    void start(const char* name) { check(xmlTextWriterStartElement(m_writer.get(), BAD_CAST name)); }
    void end() { check(xmlTextWriterEndElement(m_writer.get())); }

    void attribute(const std::string& name, const std::string& utf8) {
        check(xmlTextWriterWriteAttribute(m_writer.get(), BAD_CAST name.c_str(), BAD_CAST utf8.c_str()));
    }
    void number(const char* name, long value) { attribute(name, std::to_string(value)); }
    // A Windows-1252 text, in hexadecimal when XML cannot carry it.
    void text(const char* name, const std::string& value) {
        if (xmlCanCarry(value))
            attribute(name, win32::ansiToUtf8(value));
        else
            attribute(std::string(name) + kHexSuffix, toHex(value));
    }

    std::string finish() {
        check(xmlTextWriterEndDocument(m_writer.get()));
        m_writer.reset();
        return std::string(reinterpret_cast<const char*>(xmlBufferContent(m_buffer.get())),
                           static_cast<std::size_t>(xmlBufferLength(m_buffer.get())));
    }

private:
    static void check(int result) {
        if (result < 0)
            throw Exceptions::MavletException("The return cannot be written: out of memory.", "ReturnFile",
                                              "writeDocument");
    }

    std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> m_buffer;
    std::unique_ptr<xmlTextWriter, void (*)(xmlTextWriterPtr)> m_writer;
};

void writeProperties(DocumentWriter& out, const PropertyBag& properties) {
    for (const PropertyBag::Entry& entry : properties.getEntries()) {
        out.start("property");
        out.text("key", entry.key);
        if (entry.isNumber)
            out.number("number", entry.number);
        else
            out.text("text", entry.text);
        out.end();
    }
}

bool hasContent(const FormField& field) {
    if (!field.getValue().empty() || !field.items.empty() || !field.listTitle.empty())
        return true;
    for (const Mark& mark : kMarks)
        if (field.*mark.flag)
            return true;
    return false;
}

void writeField(DocumentWriter& out, const FormField& field) {
    out.start("field");
    out.number("id", field.getDesc()->getID());
    if (!field.getValue().empty())
        out.text("value", field.getValue());
    for (const Mark& mark : kMarks)
        if (field.*mark.flag)
            out.attribute(mark.name, "1");
    if (!field.listTitle.empty())
        out.text("list-title", field.listTitle);
    for (const ItemizedItem& item : field.items) {
        out.start("item");
        out.text("title", item.getTitle());
        out.number("cents", item.getValue());
        out.end();
    }
    out.end();
}

// Reads one document into a store, all texts checked.
class DocumentReader {
public:
    DocumentReader(TaxDataStore& store, std::string sourceName)
        : m_store(store), m_source(std::move(sourceName)) {}

    void read(const std::string& document) {
        XmlDom::XmlNodePtr root;
        try {
            root = XmlDom::parseDocument(document, "The document");
        } catch (const XmlDom::XmlDomException& malformed) {
            damaged(malformed.what());
        }
        if (root->getName() != kRoot)
            fail("The file " + m_source + " is not a return file.");
        if (root->getAttribute("format") != kFormat) {
            const long format = number(*root, "format", 1, 1000000);
            fail("The return file " + m_source + " was written by a newer version of the program (format " +
                 std::to_string(format) + ").");
        }
        if (root->getAttribute("tax-year").empty())
            damaged("it names no tax year.");
        for (const XmlDom::XmlNodePtr& element : root->getChildren()) {
            expectName(*element, "return");
            readReturn(*element);
        }
    }

private:
    [[noreturn]] void fail(const std::string& text) const {
        throw Exceptions::MavletException(text, "ReturnFile", "readDocument");
    }
    [[noreturn]] void damaged(const std::string& why) const {
        fail("The return file " + m_source + " is damaged: " + why);
    }

    void expectName(const XmlDom::XmlNode& element, const char* name) const {
        if (element.getName() != name)
            damaged("an element \"" + element.getName() + "\" stands where \"" + name + "\" belongs.");
    }

    // A text attribute, plain or in hexadecimal; "" when it is absent.
    std::string text(const XmlDom::XmlNode& element, const std::string& name) const {
        const std::string hexName = name + kHexSuffix;
        if (!element.hasAttribute(hexName))
            return element.getAttribute(name);
        if (element.hasAttribute(name))
            damaged("\"" + name + "\" is given twice.");
        const std::string hex = element.getAttribute(hexName);
        if (hex.size() % 2 != 0)
            damaged("\"" + hexName + "\" is not hexadecimal.");
        std::string bytes;
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int high = hexDigit(hex[i]);
            const int low = hexDigit(hex[i + 1]);
            if (high < 0 || low < 0)
                damaged("\"" + hexName + "\" is not hexadecimal.");
            bytes += static_cast<char>(high * 16 + low);
        }
        return bytes;
    }

    long number(const XmlDom::XmlNode& element, const char* name, long lowest, long highest) const {
        const std::string digits = element.getAttribute(name);
        const std::size_t first = !digits.empty() && digits[0] == '-' ? 1 : 0;
        bool valid = digits.size() > first && digits.size() <= first + 10;
        long value = 0;
        for (std::size_t i = first; valid && i < digits.size(); ++i) {
            valid = digits[i] >= '0' && digits[i] <= '9';
            value = value * 10 + (digits[i] - '0');
        }
        if (first == 1)
            value = -value;
        if (!valid || value < lowest || value > highest)
            damaged("\"" + std::string(name) + "\" of a \"" + element.getName() + "\" element is \"" +
                    digits + "\".");
        return value;
    }

    bool mark(const XmlDom::XmlNode& element, const char* name) const {
        if (!element.hasAttribute(name))
            return false;
        return number(element, name, 0, 1) == 1;
    }

    void readProperty(const XmlDom::XmlNode& element, PropertyBag& properties) const {
        PropertyBag::Entry entry;
        entry.key = text(element, "key");
        if (entry.key.empty())
            damaged("a property has no key.");
        entry.isNumber = element.hasAttribute("number");
        if (entry.isNumber == (element.hasAttribute("text") || element.hasAttribute("text-hex")))
            damaged("the property " + entry.key + " needs either a number or a text.");
        if (entry.isNumber)
            entry.number = number(element, "number", -32768, 32767);
        else
            entry.text = text(element, "text");
        if (properties.propertyExists(entry.key))
            damaged("the property " + entry.key + " is given twice.");
        properties.restore(entry);
    }

    bool isInstalled(TaxReturnType type) const {
        for (const TaxReturnDescPtr& desc : m_store.getCatalog()->getReturnDescs())
            if (desc->id == type)
                return true;
        return false;
    }

    void readReturn(const XmlDom::XmlNode& element) {
        const TaxReturnType type = static_cast<TaxReturnType>(number(element, "type", 1, 99));
        if (!isInstalled(type)) {
            const std::string abbreviation = text(element, "abbreviation");
            fail("The " + (abbreviation.empty() ? "return of type " + std::to_string(type) : abbreviation) +
                 " return of " + m_source + " is not installed.");
        }
        if (!m_store.findReturn(type).isNull())
            damaged("the return of type " + std::to_string(type) + " is given twice.");
        const TaxReturnPtr taxReturn = m_store.addReturn(type);
        std::set<std::pair<int, int>> copiesRead;
        for (const XmlDom::XmlNodePtr& child : element.getChildren()) {
            if (child->getName() == "property") {
                readProperty(*child, taxReturn->getProperties());
                continue;
            }
            expectName(*child, "form");
            readForm(*child, *taxReturn, copiesRead);
        }
    }

    void readForm(const XmlDom::XmlNode& element, TaxReturn& taxReturn,
                  std::set<std::pair<int, int>>& copiesRead) {
        const int formId = static_cast<int>(number(element, "id", 1, 2147483647));
        const TaxFormDescPtr* desc = m_store.getCatalog()->findFormDesc(formId);
        if (desc == nullptr || (*desc)->get().returnType != taxReturn.getDesc()->id)
            fail("The return file " + m_source + " holds form " + std::to_string(formId) +
                 ", which this installation does not have.");
        const int copy = static_cast<int>(number(element, "copy", 1, (*desc)->getMaxCopies()));
        if (!copiesRead.insert({formId, copy}).second)
            damaged("copy " + std::to_string(copy) + " of form " + std::to_string(formId) +
                    " is given twice.");
        while (static_cast<int>(taxReturn.getCopies(formId).size()) < copy)
            taxReturn.addCopy(formId);
        const TaxFormPtr form = taxReturn.findCopy(formId, copy);
        std::set<int> fieldsRead;
        for (const XmlDom::XmlNodePtr& child : element.getChildren()) {
            if (child->getName() == "property") {
                readProperty(*child, *form->getClientProperties());
                continue;
            }
            expectName(*child, "field");
            const int fieldId = static_cast<int>(number(*child, "id", -2147483647, 2147483647));
            const FormFieldPtr field = form->findField(fieldId);
            if (field.isNull())
                fail("The return file " + m_source + " holds field " + std::to_string(fieldId) + " of form " +
                     std::to_string(formId) + ", which this installation does not have.");
            if (!fieldsRead.insert(fieldId).second)
                damaged("field " + std::to_string(fieldId) + " of form " + std::to_string(formId) +
                        " is given twice.");
            readField(*child, *field);
        }
    }

    void readField(const XmlDom::XmlNode& element, FormField& field) const {
        field.setValue(text(element, "value"));
        for (const Mark& mark : kMarks)
            field.*mark.flag = this->mark(element, mark.name);
        field.listTitle = text(element, "list-title");
        for (const XmlDom::XmlNodePtr& child : element.getChildren()) {
            expectName(*child, "item");
            field.items.emplace_back(
                text(*child, "title"),
                static_cast<std::int32_t>(number(*child, "cents", -2147483647 - 1L, 2147483647)));
        }
    }

    TaxDataStore& m_store;
    std::string m_source;
};

} // namespace

std::string writeDocument(const TaxDataStore& store) {
    DocumentWriter out;
    out.start(kRoot);
    out.attribute("format", kFormat);
    out.attribute("tax-year", kTaxYear);
    for (const TaxReturnPtr& taxReturn : store.getReturns()) {
        out.start("return");
        out.number("type", taxReturn->getDesc()->id);
        out.text("abbreviation", taxReturn->getDesc()->abbreviation);
        writeProperties(out, taxReturn->getProperties());
        for (const TaxFormDescPtr& desc : taxReturn->getFormDescs())
            for (const TaxFormPtr& form : taxReturn->getCopies(desc->getID())) {
                out.start("form");
                out.number("id", desc->getID());
                out.number("copy", form->getCopy());
                writeProperties(out, *form->getClientProperties());
                for (const FormFieldPtr& field : form->getFields())
                    if (hasContent(*field))
                        writeField(out, *field);
                out.end();
            }
        out.end();
    }
    out.end();
    return out.finish();
}

void readDocument(const std::string& document, TaxDataStore& store, const std::string& sourceName) {
    DocumentReader(store, sourceName).read(document);
    StoreState& state = *store.getState();
    state.dataChanged = false;
    state.propertyChanged = false;
    state.calcNeeded = false;
}

} // namespace PersistanceMgmt::ReturnFile
