#include "datatier/persistence/ReturnFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlwriter.h>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/import/ImportRecord.h"
#include "datatier/model/DataBodies.h"
#include "datatier/persistence/DamagedFile.h"
#include "datatier/persistence/ReturnCipher.h"
#include "datatier/persistence/XmlLimits.h"
#include "datatier/utils/Installation.h"
#include "platform/openssl/OpenSsl.h"
#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/PathSpace.h"

namespace PersistanceMgmt::ReturnFile {

using namespace DataMgmt;

namespace {

constexpr const char* kRoot = "mavlet-return";
constexpr const char* kDocumentFormat = "1";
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

// What the imports brought in, as Review Financial Imports lists it: the
// store's import entry list, each entry with its format, its texts and the
// field it is about. Nothing is written for a store that never imported.
void writeImportRecord(DocumentWriter& out, const TaxDataStore& store) {
    const EntryList* kept = store.findImportEntries();
    if (kept == nullptr || kept->isEmpty())
        return;
    // Each line as the return holds its entry now: the copy's number now,
    // a deleted copy's lines marked so.
    const EntryList entries = ImportMgmt::ImportRecord::current(store);
    const Utils::StringPool& pool = store.getStringPool();
    out.start("imports");
    for (EntryListIter it = entries.getIterator(); !it.atEOL(); it.next()) {
        const EntryItemPtr entry = it.getEntryItem();
        out.start("entry");
        out.number("format", entry->getFormatCode());
        out.text("text", pool.findString(entry->getEntryStringId()));
        if (entry->getDescriptionStringId() != 0)
            out.text("description", pool.findString(entry->getDescriptionStringId()));
        if (entry->getFormId().getImmutableID() != 0) {
            out.number("form", entry->getFormId().getImmutableID());
            out.number("copy", entry->getCopyNumber());
            out.number("field", entry->getFieldId().getImmutableID());
        }
        out.end();
    }
    out.end();
}

constexpr std::string_view kDigestMarker = "<?mavlet-digest";
constexpr std::string_view kDigestStart = "<?mavlet-digest sha256=\"";
constexpr std::string_view kDigestEnd = "\"?>\n";
constexpr std::size_t kDigestDigits = 2 * SHA256_DIGEST_LENGTH;

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    openssl::SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(kDigestDigits);
    for (unsigned char byte : digest) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}

long lineAt(std::string_view bytes, std::size_t at) {
    return 1 + static_cast<long>(
                   std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Whether the bytes are a text: no control characters but blanks and line ends.
bool isText(std::string_view bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
}

// A text of the document as a message can quote it: short, one line.
std::string quoted(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, 24))
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    return "\"" + out + (text.size() > 24 ? "...\"" : "\"");
}

// One element as the reader meets it.
struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    long line = 0;
    bool empty = false;

    bool hasAttribute(const std::string& key) const {
        for (const auto& attribute : attributes)
            if (attribute.first == key)
                return true;
        return false;
    }
    std::string getAttribute(const std::string& key) const {
        for (const auto& attribute : attributes)
            if (attribute.first == key)
                return attribute.second;
        return "";
    }
};

// Why the document cannot be read; raised by the reader below.
class Refusal {
public:
    Refusal(long line, std::string why) : line(line), why(std::move(why)) {}
    long line;
    std::string why;
};

void ignoreMessage(void*, const char*, ...) {}

constexpr const char* kBlanks = " \t\r\n";

// Walks the document element by element with libxml2's streaming reader,
// so that memory stays small whatever the document's size. Every start of
// an element is followed by its end, an empty element's too; anything but
// elements and the blanks between them is refused.
class PullReader {
public:
    enum class Step { Start, End, Finished };

    explicit PullReader(std::string_view content)
        : m_handler(xmlGenericError), m_context(xmlGenericErrorContext) {
        // libxml2 prints some complaints on the standard error whatever the
        // options say; they are reported through the refusal instead.
        xmlSetGenericErrorFunc(nullptr, ignoreMessage);
        m_reader = xmlReaderForMemory(content.data(), static_cast<int>(content.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                          XML_PARSE_BIG_LINES);
        if (m_reader != nullptr)
            xmlTextReaderSetStructuredErrorHandler(m_reader, noteError, this);
    }
    PullReader(const PullReader&) = delete;
    PullReader& operator=(const PullReader&) = delete;
    ~PullReader() {
        if (m_reader != nullptr)
            xmlFreeTextReader(m_reader);
        xmlSetGenericErrorFunc(m_context, m_handler);
    }

    Step next() {
        if (m_reader == nullptr)
            throw Exceptions::MavletException("The return cannot be read: out of memory.", "ReturnFile",
                                              "readDocument");
        if (m_pendingEnd) {
            m_pendingEnd = false;
            return Step::End;
        }
        for (;;) {
            const int result = xmlTextReaderRead(m_reader);
            if (result < 0 || !m_error.empty())
                throw Refusal(m_errorLine, m_error.empty() ? "it is not a well-formed document." : m_error);
            if (result == 0)
                return Step::Finished;
            const long line = xmlGetLineNo(xmlTextReaderCurrentNode(m_reader));
            switch (xmlTextReaderNodeType(m_reader)) {
            case XML_READER_TYPE_ELEMENT:
                readElement(line);
                m_pendingEnd = m_element.empty;
                return Step::Start;
            case XML_READER_TYPE_END_ELEMENT:
                return Step::End;
            case XML_READER_TYPE_WHITESPACE:
            case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
            case XML_READER_TYPE_COMMENT:
                continue;
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_CDATA: {
                const std::string text = value();
                const std::size_t first = text.find_first_not_of(kBlanks);
                if (first == std::string::npos)
                    continue;
                // The node's line is where the text ends; the refusal names where it begins.
                const long lines = static_cast<long>(
                    std::count(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(), '\n'));
                const std::size_t last = text.find_last_not_of(kBlanks);
                throw Refusal(std::max(1L, line - lines), "the text " +
                                                              quoted(text.substr(first, last + 1 - first)) +
                                                              " stands between the elements.");
            }
            default:
                throw Refusal(line, "the document holds markup a return file has none of (" + quoted(name()) +
                                        ").");
            }
        }
    }

    // The element of the last Start.
    const Element& element() const { return m_element; }

private:
    static void noteError(void* self, xmlErrorPtr error) {
        auto* reader = static_cast<PullReader*>(self);
        if (!reader->m_error.empty() || error == nullptr)
            return;
        std::string message = error->message != nullptr ? error->message : "the document is not well-formed";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        reader->m_error = "it is not a well-formed document (" + win32::utf8ToAnsi(message) + ").";
        reader->m_errorLine = error->line;
    }

    std::string name() const {
        const xmlChar* text = xmlTextReaderConstName(m_reader);
        return text == nullptr ? "" : win32::utf8ToAnsi(reinterpret_cast<const char*>(text));
    }
    std::string value() const {
        const xmlChar* text = xmlTextReaderConstValue(m_reader);
        return text == nullptr ? "" : win32::utf8ToAnsi(reinterpret_cast<const char*>(text));
    }

    void readElement(long line) {
        m_element.name = name();
        m_element.line = line;
        m_element.empty = xmlTextReaderIsEmptyElement(m_reader) == 1;
        m_element.attributes.clear();
        while (xmlTextReaderMoveToNextAttribute(m_reader) == 1)
            m_element.attributes.emplace_back(name(), value());
        xmlTextReaderMoveToElement(m_reader);
    }

    xmlGenericErrorFunc m_handler;
    void* m_context;
    xmlTextReaderPtr m_reader = nullptr;
    Element m_element;
    bool m_pendingEnd = false;
    std::string m_error;
    long m_errorLine = 0;
};

// Reads one document into a store, all texts checked.
class DocumentReader {
public:
    DocumentReader(TaxDataStore& store, std::string sourceName)
        : m_store(store), m_source(std::move(sourceName)) {}

    // Whether the document carried its digest.
    bool read(const std::string& document, Digest digest) {
        const std::string_view content = checkedContent(document, digest);
        const std::size_t first = content.find_first_not_of(kBlanks);
        if (first == std::string_view::npos)
            damaged("it is empty.");
        // A return file is a document that begins with its markup; a text
        // of another kind is no return at all, not a damaged one (bytes that
        // are no text may be a damaged return of either kind).
        if (content[first] != '<' && !content.substr(first).starts_with("\xEF\xBB\xBF<") && isText(content))
            fail("The file " + m_source + " is not a return file of this program.");
        if (const std::optional<XmlDom::LimitViolation> violation =
                XmlDom::findLimitViolation(content, kReturnLimits))
            damagedAt(violation->line, violation->reason + ".");
        if (content.size() > static_cast<std::size_t>(INT_MAX))
            damaged("it is too large.");
        try {
            PullReader xml(content);
            readRoot(xml);
        } catch (const Refusal& refusal) {
            damagedAt(refusal.line, refusal.why);
        }
        return content.size() != document.size();
    }

private:
    [[noreturn]] void fail(const std::string& text) const {
        throw Exceptions::MavletException(text, "ReturnFile", "readDocument");
    }
    [[noreturn]] void damaged(const std::string& why) const {
        throw DamagedFile("The return file " + m_source + " is damaged: " + why, "ReturnFile",
                          "readDocument");
    }
    [[noreturn]] void damagedAt(long line, const std::string& why) const {
        if (line <= 0)
            damaged(why);
        throw DamagedFile("The return file " + m_source + " is damaged at line " + std::to_string(line) +
                              ": " + why,
                          "ReturnFile", "readDocument");
    }

    // The document without its digest, which must match unless ignored.
    std::string_view checkedContent(const std::string& document, Digest digest) const {
        const std::string_view bytes(document);
        const std::size_t marker = bytes.find(kDigestMarker);
        if (marker == std::string_view::npos)
            return bytes;
        const std::size_t size = marker + kDigestStart.size() + kDigestDigits + kDigestEnd.size();
        const std::string_view hex =
            bytes.substr(std::min(bytes.size(), marker + kDigestStart.size()), kDigestDigits);
        if (bytes.size() != size || !bytes.substr(marker).starts_with(kDigestStart) ||
            !bytes.ends_with(kDigestEnd) ||
            hex.find_first_not_of("0123456789abcdef") != std::string_view::npos)
            damagedAt(lineAt(bytes, marker), "its check value is not in order.");
        const std::string_view content = bytes.substr(0, marker);
        if (digest == Digest::Check && hex != sha256Hex(content))
            damaged("its contents differ from what was saved.");
        return content;
    }

    void expect(const Element& element, const char* name) const {
        if (element.name != name)
            damagedAt(element.line,
                      "an element \"" + element.name + "\" stands where \"" + name + "\" belongs.");
    }

    // Refuses an attribute the element does not take; a text attribute may
    // also come in hexadecimal ("<name>-hex").
    void allowOnly(const Element& element, std::initializer_list<const char*> numbers,
                   std::initializer_list<const char*> texts) const {
        for (const auto& [key, value] : element.attributes) {
            bool known = false;
            for (const char* name : numbers)
                known = known || key == name;
            for (const char* name : texts)
                known = known || key == name || key == std::string(name) + kHexSuffix;
            if (!known)
                damagedAt(element.line, "a \"" + element.name + "\" element has an attribute \"" + key +
                                            "\", which it does not take.");
        }
    }

    // Refuses anything inside an element that holds nothing.
    void expectNothingInside(PullReader& xml, const Element& element) const {
        if (xml.next() == PullReader::Step::Start)
            damagedAt(xml.element().line, "an element \"" + xml.element().name + "\" stands inside a \"" +
                                              element.name + "\" element, which holds none.");
    }

    // A text attribute, plain or in hexadecimal; "" when it is absent.
    std::string text(const Element& element, const std::string& name) const {
        const std::string hexName = name + kHexSuffix;
        if (!element.hasAttribute(hexName))
            return element.getAttribute(name);
        if (element.hasAttribute(name))
            damagedAt(element.line, "\"" + name + "\" is given twice.");
        const std::string hex = element.getAttribute(hexName);
        if (hex.size() % 2 != 0)
            damagedAt(element.line, "\"" + hexName + "\" is not hexadecimal.");
        std::string bytes;
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int high = hexDigit(hex[i]);
            const int low = hexDigit(hex[i + 1]);
            if (high < 0 || low < 0)
                damagedAt(element.line, "\"" + hexName + "\" is not hexadecimal.");
            bytes += static_cast<char>(high * 16 + low);
        }
        return bytes;
    }

    long number(const Element& element, const char* name, long lowest, long highest) const {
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
            damagedAt(element.line, "\"" + std::string(name) + "\" of a \"" + element.name +
                                        "\" element is " + quoted(digits) + ".");
        return value;
    }

    bool mark(const Element& element, const char* name) const {
        if (!element.hasAttribute(name))
            return false;
        return number(element, name, 0, 1) == 1;
    }

    void readRoot(PullReader& xml) {
        if (xml.next() != PullReader::Step::Start)
            damaged("it holds no return.");
        const Element root = xml.element();
        if (root.name != kRoot)
            fail("The file " + m_source + " is not a return file.");
        if (root.getAttribute("format") != kDocumentFormat) {
            const long format = number(root, "format", 1, 1000000);
            fail("The return file " + m_source + " was written by a newer version of the program (format " +
                 std::to_string(format) + ").");
        }
        if (root.getAttribute("tax-year").empty())
            damagedAt(root.line, "it names no tax year.");
        m_store.getFile().taxYear = static_cast<int>(number(root, "tax-year", 1900, 9999));
        allowOnly(root, {"format", "tax-year"}, {});
        bool importsRead = false;
        while (xml.next() == PullReader::Step::Start) {
            const Element element = xml.element();
            if (element.name == "imports" && !importsRead) {
                importsRead = true;
                readImportRecord(xml, element);
                continue;
            }
            expect(element, "return");
            readReturn(xml, element);
        }
        if (xml.next() != PullReader::Step::Finished)
            damaged("something follows the returns.");
        if (importsRead)
            ImportMgmt::ImportRecord::attachCopies(m_store);
    }

    // The store's import entry list, after the returns (writeImportRecord).
    void readImportRecord(PullReader& xml, const Element& element) {
        allowOnly(element, {}, {});
        EntryList& entries = m_store.getEntryList(kEntryListImport);
        Utils::StringPool& pool = m_store.getStringPool();
        while (xml.next() == PullReader::Step::Start) {
            const Element entry = xml.element();
            expect(entry, "entry");
            allowOnly(entry, {"format", "form", "copy", "field"}, {"text", "description"});
            const int format =
                static_cast<int>(number(entry, "format", kEntryItemHeading, kEntryItemAccumulated));
            int formId = 0, copy = 0, fieldId = 0;
            if (entry.hasAttribute("form")) {
                formId = static_cast<int>(number(entry, "form", 1, 2147483647));
                const TaxFormDescPtr* desc = m_store.getCatalog()->findFormDesc(formId);
                if (desc == nullptr)
                    fail("The return file " + m_source + " names form " + std::to_string(formId) +
                         " among its imports, which this installation does not have.");
                copy = static_cast<int>(number(entry, "copy", 0, (*desc)->getMaxCopies()));
                fieldId = static_cast<int>(number(entry, "field", -2147483647, 2147483647));
                if (fieldId != 0 && (*desc)->findFieldDesc(fieldId) == nullptr)
                    fail("The return file " + m_source + " names field " + std::to_string(fieldId) +
                         " of form " + std::to_string(formId) +
                         " among its imports, which this installation does not have.");
            } else if (entry.hasAttribute("copy") || entry.hasAttribute("field")) {
                damagedAt(entry.line, "an import entry names a copy or a field but no form.");
            }
            const std::string description = text(entry, "description");
            entries.addItem(pool.addString(text(entry, "text")),
                            Primitives::MVImmutableFormIdentifier(formId, false),
                            static_cast<std::uint16_t>(copy), Primitives::MVImmutableIdentifier(fieldId),
                            description.empty() ? 0 : pool.addString(description), format);
            expectNothingInside(xml, entry);
        }
    }

    void readProperty(PullReader& xml, const Element& element, PropertyBag& properties) const {
        allowOnly(element, {"number"}, {"key", "text"});
        PropertyBag::Entry entry;
        entry.key = text(element, "key");
        if (entry.key.empty())
            damagedAt(element.line, "a property has no key.");
        entry.isNumber = element.hasAttribute("number");
        if (entry.isNumber == (element.hasAttribute("text") || element.hasAttribute("text-hex")))
            damagedAt(element.line, "the property " + entry.key + " needs either a number or a text.");
        if (entry.isNumber)
            entry.number = number(element, "number", -32768, 32767);
        else
            entry.text = text(element, "text");
        if (properties.propertyExists(entry.key))
            damagedAt(element.line, "the property " + entry.key + " is given twice.");
        expectNothingInside(xml, element);
        properties.restore(entry);
    }

    bool isInstalled(TaxReturnType type) const {
        for (const TaxReturnDescPtr& desc : m_store.getCatalog()->getReturnDescs())
            if (desc->id == type)
                return true;
        return false;
    }

    void readReturn(PullReader& xml, const Element& element) {
        allowOnly(element, {"type"}, {"abbreviation"});
        const TaxReturnType type = static_cast<TaxReturnType>(number(element, "type", 1, 99));
        if (!isInstalled(type)) {
            const std::string abbreviation = text(element, "abbreviation");
            fail("The " + (abbreviation.empty() ? "return of type " + std::to_string(type) : abbreviation) +
                 " return of " + m_source + " is not installed.");
        }
        if (!m_store.findReturn(type).isNull())
            damagedAt(element.line, "the return of type " + std::to_string(type) + " is given twice.");
        const TaxReturnPtr taxReturn = m_store.addReturn(type);
        std::set<std::pair<int, int>> copiesRead;
        while (xml.next() == PullReader::Step::Start) {
            const Element child = xml.element();
            if (child.name == "property") {
                readProperty(xml, child, taxReturn->getProperties());
                continue;
            }
            expect(child, "form");
            readForm(xml, child, *taxReturn, copiesRead);
        }
    }

    void readForm(PullReader& xml, const Element& element, TaxReturn& taxReturn,
                  std::set<std::pair<int, int>>& copiesRead) {
        allowOnly(element, {"id", "copy"}, {});
        const int formId = static_cast<int>(number(element, "id", 1, 2147483647));
        const TaxFormDescPtr* desc = m_store.getCatalog()->findFormDesc(formId);
        if (desc == nullptr || (*desc)->get().returnType != taxReturn.getDesc()->id)
            fail("The return file " + m_source + " holds form " + std::to_string(formId) +
                 ", which this installation does not have.");
        const int copy = static_cast<int>(number(element, "copy", 1, (*desc)->getMaxCopies()));
        if (!copiesRead.insert({formId, copy}).second)
            damagedAt(element.line, "copy " + std::to_string(copy) + " of form " + std::to_string(formId) +
                                        " is given twice.");
        while (static_cast<int>(taxReturn.getCopies(formId).size()) < copy)
            taxReturn.addCopy(formId);
        const TaxFormPtr form = taxReturn.findCopy(formId, copy);
        std::set<int> fieldsRead;
        while (xml.next() == PullReader::Step::Start) {
            const Element child = xml.element();
            if (child.name == "property") {
                readProperty(xml, child, *form->getClientProperties());
                continue;
            }
            expect(child, "field");
            const int fieldId = static_cast<int>(number(child, "id", -2147483647, 2147483647));
            const FormFieldPtr field = form->findField(fieldId);
            if (field.isNull())
                fail("The return file " + m_source + " holds field " + std::to_string(fieldId) + " of form " +
                     std::to_string(formId) + ", which this installation does not have.");
            if (!fieldsRead.insert(fieldId).second)
                damagedAt(child.line, "field " + std::to_string(fieldId) + " of form " +
                                          std::to_string(formId) + " is given twice.");
            readField(xml, child, *field);
        }
    }

    void readField(PullReader& xml, const Element& element, FormField& field) const {
        allowOnly(element, {"id", "overridden", "imported", "lly", "tentative", "itemized", "carried"},
                  {"value", "list-title"});
        field.setValue(text(element, "value"));
        for (const Mark& mark : kMarks)
            field.*mark.flag = this->mark(element, mark.name);
        field.listTitle = text(element, "list-title");
        while (xml.next() == PullReader::Step::Start) {
            const Element item = xml.element();
            expect(item, "item");
            allowOnly(item, {"cents"}, {"title"});
            field.items.emplace_back(text(item, "title"), static_cast<std::int32_t>(number(
                                                              item, "cents", -2147483647 - 1L, 2147483647)));
            expectNothingInside(xml, item);
        }
    }

    TaxDataStore& m_store;
    std::string m_source;
};

} // namespace

std::string writeDocument(const TaxDataStore& store) {
    return writeDocument(store, Utils::Installation().getTaxYear());
}

std::string writeDocument(const TaxDataStore& store, int taxYear) {
    DocumentWriter out;
    out.start(kRoot);
    out.attribute("format", kDocumentFormat);
    out.number("tax-year", taxYear);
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
    writeImportRecord(out, store);
    out.end();
    return withDigest(out.finish());
}

namespace {

// The start of a regular file read a piece at a time, for a look at how it
// begins. Nothing but a regular file is opened, and never so that opening
// or reading waits: a pipe or a device is no return file.
class FileStart {
public:
    explicit FileStart(const std::string& posixPath) {
        struct stat info {};
        if (::stat(posixPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return;
        m_fd = ::open(posixPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        // It may have been replaced since it was looked at.
        if (m_fd >= 0 && (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileStart() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileStart(const FileStart&) = delete;
    FileStart& operator=(const FileStart&) = delete;

    bool opened() const { return m_fd >= 0; }

    // The next `count` bytes, fewer where the file ends.
    std::string_view ahead(std::size_t count) {
        while (m_bytes.size() - m_at < count && more()) {
        }
        return std::string_view(m_bytes).substr(m_at, count);
    }
    void skip(std::size_t count) { m_at = std::min(m_bytes.size(), m_at + count); }
    // Moves past the next `end`; false when the file ends before it.
    bool skipPast(std::string_view end) {
        for (;;) {
            const std::size_t found = m_bytes.find(end, m_at);
            if (found != std::string::npos) {
                m_at = found + end.size();
                return true;
            }
            // What is read stays only as far as it may begin `end`.
            m_bytes.erase(0, std::max(m_at, m_bytes.size() - std::min(m_bytes.size(), end.size() - 1)));
            m_at = 0;
            if (!more())
                return false;
        }
    }

private:
    bool more() {
        char piece[4096];
        for (;;) {
            const ssize_t got = ::read(m_fd, piece, sizeof piece);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            m_bytes.append(piece, static_cast<std::size_t>(got));
            return true;
        }
    }

    int m_fd = -1;
    std::string m_bytes;
    std::size_t m_at = 0;
};

bool isBlank(std::string_view c) {
    return c.size() == 1 && std::string_view(kBlanks).find(c[0]) != std::string_view::npos;
}

// Whether the file holds a password-protected return, or a document whose
// root is a return's, whatever declaration, comments, processing
// instructions or document type come before the root, and however long they are.
bool beginsAsReturn(FileStart& file) {
    if (SealedFile::isSealed(std::string(file.ahead(64))))
        return true;
    if (file.ahead(3) == "\xEF\xBB\xBF")
        file.skip(3);
    const std::string root = std::string("<") + kRoot;
    for (;;) {
        while (isBlank(file.ahead(1)))
            file.skip(1);
        const std::string_view next = file.ahead(root.size() + 1);
        if (next.starts_with("<?")) {
            file.skip(2);
            if (!file.skipPast("?>"))
                return false;
        } else if (next.starts_with("<!--")) {
            file.skip(4);
            if (!file.skipPast("-->"))
                return false;
        } else if (next.starts_with("<!DOCTYPE")) {
            // Up to its end, past an internal subset in brackets.
            file.skip(2);
            while (!file.ahead(1).empty() && file.ahead(1) != ">" && file.ahead(1) != "[")
                file.skip(1);
            if (file.ahead(1) == "[" && !file.skipPast("]"))
                return false;
            if (!file.skipPast(">"))
                return false;
        } else {
            return next.starts_with(root) && next.size() > root.size() &&
                   (isBlank(next.substr(root.size())) || next[root.size()] == '>' ||
                    next[root.size()] == '/');
        }
    }
}

} // namespace

bool isReturnFile(const std::string& path) {
    const FileNameMgmt::FileNameDictionary& names =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
    for (const std::string& extension : {names.getReturnFileExtension(), names.getLastYearFileExtension()})
        if (path.size() >= extension.size() &&
            Utils::MVStringUtils::stricmp(path.substr(path.size() - extension.size()), extension) == 0)
            return true;
    const std::optional<std::string> native = win32::mapPath(path);
    if (!native)
        return false;
    FileStart file(*native);
    return file.opened() && beginsAsReturn(file);
}

std::string withDigest(std::string content) {
    const std::string digest = sha256Hex(content);
    content.reserve(content.size() + kDigestStart.size() + digest.size() + kDigestEnd.size());
    content.append(kDigestStart).append(digest).append(kDigestEnd);
    return content;
}

bool readDocument(const std::string& document, TaxDataStore& store, const std::string& sourceName,
                  Digest digest) {
    const bool carriedDigest = DocumentReader(store, sourceName).read(document, digest);
    StoreState& state = *store.getState();
    state.dataChanged = false;
    state.propertyChanged = false;
    state.calcNeeded = false;
    return carriedDigest;
}

} // namespace PersistanceMgmt::ReturnFile
