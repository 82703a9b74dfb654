// The form catalog, install/forms/catalog.txt: the return types of the
// installation and the forms each may hold, with their fields. One record a
// line; the parts of a record are separated by "|"; blank lines and lines
// starting with "#" are comments.
//
//   return|<type>|<abbreviation>|<display name>|<version>[|<flags>]
//       flags: Q  a state program installed and updated on its own
//   form|<id>|<return type>|<max copies>|<flags>|<menu name>|<title>[|<layout>]
//       flags, any of: N  a new return holds one copy of the form
//                      S  the form is kept once per spouse ("Self", "Spouse")
//       layout: the file of the forms folder that lays out the form's pages
//       (its format is described at the top of FormLayout.cpp); a form
//       without one has no pages.
//   field|<id>|<edit code>|<display length>|<tab order>|<flags>|<line number>|<display name>
//       a field of the form above, in tab order. The edit code is a number
//       (1 yes/no, 11 social security number, 13 check box, 20 MM/DD/YYYY,
//       21 MM/YYYY, 22 YYYY, 30 text, 31 state, 32 zip code, 33 phone) or a
//       letter F to O for an amount with 0 to 9 decimals. A tab order of 0 or
//       less means no tab stop. Flags, any of:
//                      C calculated         D carried from another form
//                      E no entry           F no entry for electronic filing
//                      I itemizable         R restricted list   U unrestricted list
//                      H hidden: kept in the return, shown on no page
//                      P the program's own: shown on screen, never printed for
//                        filing (its layout puts it in a "screen" block)
//   choice|<value>|<display text>
//       one choice of the list field above, in order.
//   help|<link target>|<text>
//       a help link of the form above ("mv:helpfile=<page>" or
//       "mv:TOPICHELP=<topic>"), in the order the help-links pane lists them.
//   rows|<first field>|<fields a row>|<rows a copy>
//       the form above keeps repeating entries in rows: the fields from the
//       first field on are the first row, each further row the same number
//       of ids on (rows|4011|10|4: row 2 holds fields 4021 to 4030).
//
// Parts may be empty (no flags, no line number). Ids are whole numbers.

#include "datatier/model/FormCatalog.h"

#include <istream>
#include <memory>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/io/FileName.h"

namespace DataMgmt {

namespace {

class CatalogReader {
public:
    CatalogReader(const std::string& source, FormCatalog& catalog) : m_source(source), m_catalog(catalog) {}

    void readLine(int number, const std::string& line) {
        m_line = number;
        std::vector<std::string> parts;
        std::size_t begin = 0;
        for (std::size_t bar; (bar = line.find('|', begin)) != std::string::npos; begin = bar + 1)
            parts.push_back(line.substr(begin, bar - begin));
        parts.push_back(line.substr(begin));
        for (std::string& part : parts)
            Utils::MVStringUtils::trimString(part, true, true);

        const std::string& kind = parts[0];
        if (kind == "return")
            readReturn(parts);
        else if (kind == "form")
            readForm(parts);
        else if (kind == "field")
            readField(parts);
        else if (kind == "choice")
            readChoice(parts);
        else if (kind == "help")
            readHelp(parts);
        else if (kind == "rows")
            readRows(parts);
        else
            fail("unknown record \"" + kind + "\"");
    }

    void finish() { flushField(); }

private:
    void readReturn(const std::vector<std::string>& parts) {
        if (parts.size() != 6)
            expectParts(parts, 5);
        auto desc = std::make_unique<TaxReturnDesc>();
        desc->id = number(parts[1], 1, 99);
        desc->abbreviation = parts[2];
        desc->displayName = parts[3];
        desc->version = parts[4];
        desc->separateProgram = parts.size() == 6 && flags(parts[5], "Q").find('Q') != std::string::npos;
        catalogCall([&] { m_catalog.addReturnDesc(TaxReturnDescPtr(desc.release())); });
    }

    void readForm(const std::vector<std::string>& parts) {
        expectParts(parts, 7, 8);
        flushField();
        TaxFormDesc::Definition form;
        form.id = number(parts[1], 1, 99999);
        form.returnType = number(parts[2], 1, 99);
        form.maxCopies = number(parts[3], 1, 999);
        form.inNewReturn = flags(parts[4], "NS").find('N') != std::string::npos;
        form.selfSpouse = parts[4].find('S') != std::string::npos;
        form.menuName = parts[5];
        form.title = parts[6];
        if (parts.size() == 8) {
            form.layoutFile = parts[7];
            if (form.layoutFile.empty())
                fail("an empty layout file name");
        }
        catalogCall([&] { m_catalog.getReturnDesc(form.returnType); });
        m_form = TaxFormDescPtr(new TaxFormDesc(form));
        catalogCall([&] { m_catalog.addFormDesc(m_form); });
    }

    void readField(const std::vector<std::string>& parts) {
        expectParts(parts, 8);
        if (m_form.isNull())
            fail("a field before the first form");
        flushField();
        m_field = std::make_unique<FormFieldDesc::Definition>();
        FormFieldDesc::Definition& field = *m_field;
        field.id = number(parts[1], 1, 999999);
        field.formId = m_form->getID();
        field.returnType = m_form->get().returnType;
        field.editCode = editCode(parts[2]);
        field.displayLength = static_cast<std::uint16_t>(number(parts[3], 0, 999));
        field.tabOrder = static_cast<std::int16_t>(number(parts[4], -999, 9999));
        const std::string f = flags(parts[5], "CDEFHIPRU");
        field.calculated = f.find('C') != std::string::npos;
        field.directCarry = f.find('D') != std::string::npos;
        field.noEntry = f.find('E') != std::string::npos;
        field.noElfEntry = f.find('F') != std::string::npos;
        field.itemizable = f.find('I') != std::string::npos;
        field.restrictedList = f.find('R') != std::string::npos;
        field.unrestrictedList = f.find('U') != std::string::npos;
        field.hidden = f.find('H') != std::string::npos;
        field.screenOnly = f.find('P') != std::string::npos;
        field.lineNumber = parts[6];
        field.displayName = parts[7];
    }

    void readChoice(const std::vector<std::string>& parts) {
        expectParts(parts, 3);
        if (!m_field)
            fail("a choice without a field");
        m_field->choices.emplace_back(parts[2], parts[1]);
    }

    void readHelp(const std::vector<std::string>& parts) {
        expectParts(parts, 3);
        if (m_form.isNull())
            fail("a help link before the first form");
        if (parts[1].empty() || parts[2].empty())
            fail("a help link needs a target and a text");
        m_form->addHelpLink(parts[1], parts[2]);
    }

    void readRows(const std::vector<std::string>& parts) {
        expectParts(parts, 4);
        if (m_form.isNull())
            fail("rows before the first form");
        m_form->setRows(number(parts[1], 1, 999999), number(parts[2], 1, 9999), number(parts[3], 1, 999));
    }

    void flushField() {
        if (!m_field)
            return;
        FormFieldDescPtr field(new FormFieldDesc(std::move(*m_field)));
        m_field.reset();
        catalogCall([&] { m_form->addField(field); });
    }

    int editCode(const std::string& text) {
        if (text.size() == 1 && text[0] >= 'F' && text[0] <= 'O')
            return text[0];
        return number(text, 1, 99);
    }

    int number(const std::string& text, long min, long max) {
        bool ok = false;
        const long value = Utils::strToNum(text, ok);
        if (!ok || value < min || value > max)
            fail("\"" + text + "\" is not a number from " + std::to_string(min) + " to " +
                 std::to_string(max));
        return static_cast<int>(value);
    }

    std::string flags(const std::string& text, const std::string& allowed) {
        for (char c : text)
            if (allowed.find(c) == std::string::npos)
                fail("unknown flag \"" + std::string(1, c) + "\"");
        return text;
    }

    void expectParts(const std::vector<std::string>& parts, std::size_t count, std::size_t most = 0) {
        if (parts.size() == count || parts.size() == most)
            return;
        fail("\"" + parts[0] + "\" needs " + std::to_string(count) +
             (most != 0 ? " or " + std::to_string(most) : std::string()) + " parts, not " +
             std::to_string(parts.size()));
    }

    // Catalog errors (unknown return type, duplicate ids) get the line too.
    template <class F> void catalogCall(F call) {
        try {
            call();
        } catch (const Exceptions::MavletException& e) {
            fail(e.getErrorText());
        }
    }

    [[noreturn]] void fail(const std::string& why) {
        throw Exceptions::MavletException(m_source + ", line " + std::to_string(m_line) + ": " + why,
                                          "FormCatalog", "read");
    }

    const std::string& m_source;
    FormCatalog& m_catalog;
    int m_line = 0;
    TaxFormDescPtr m_form;
    std::unique_ptr<FormFieldDesc::Definition> m_field;
};

} // namespace

SmartPointers::CountedPtr<FormCatalog> FormCatalog::read(std::istream& in, const std::string& sourceName) {
    SmartPointers::CountedPtr<FormCatalog> catalog(new FormCatalog());
    CatalogReader reader(sourceName, *catalog);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        reader.readLine(number, line.substr(first));
    }
    reader.finish();
    return catalog;
}

SmartPointers::CountedPtr<FormCatalog> FormCatalog::load(const IOMgmt::FileName& file) {
    std::unique_ptr<std::istream> in(file.makeInputStream());
    if (!in)
        throw Exceptions::MavletException("The form catalog " + file.getDisplayName(-1) + " cannot be read.",
                                          "FormCatalog", "load");
    return read(*in, file.getDisplayName(-1));
}

const TaxReturnDescPtr& FormCatalog::getReturnDesc(TaxReturnType type) const {
    const auto found = m_returns.find(type);
    if (found == m_returns.end())
        throw Exceptions::MavletException("An key with id " + std::to_string(type) + " does not exist.",
                                          "FormCatalog", "getReturnDesc");
    return found->second;
}

const TaxFormDescPtr* FormCatalog::findFormDesc(int formId) const {
    const auto found = m_forms.find(formId);
    return found == m_forms.end() ? nullptr : &found->second;
}

const TaxFormDescPtr& FormCatalog::getFormDesc(int formId) const {
    const TaxFormDescPtr* form = findFormDesc(formId);
    if (form == nullptr)
        throw Exceptions::MavletException("An key with id " + std::to_string(formId) + " does not exist.",
                                          "FormCatalog", "getFormDesc");
    return *form;
}

std::vector<TaxReturnDescPtr> FormCatalog::getReturnDescs() const {
    std::vector<TaxReturnDescPtr> descs;
    for (const auto& entry : m_returns)
        descs.push_back(entry.second);
    return descs;
}

std::vector<TaxFormDescPtr> FormCatalog::getFormDescs(TaxReturnType type) const {
    std::vector<TaxFormDescPtr> descs;
    for (int id : m_formOrder)
        if (m_forms.at(id)->get().returnType == type)
            descs.push_back(m_forms.at(id));
    return descs;
}

void FormCatalog::addReturnDesc(const TaxReturnDescPtr& desc) {
    if (!m_returns.emplace(desc->id, desc).second)
        throw Exceptions::MavletException("An key with id " + std::to_string(desc->id) + " already exists.",
                                          "FormCatalog", "addReturnDesc");
}

void FormCatalog::addFormDesc(const TaxFormDescPtr& desc) {
    if (!m_forms.emplace(desc->getID(), desc).second)
        throw Exceptions::MavletException("An key with id " + std::to_string(desc->getID()) +
                                              " already exists.",
                                          "FormCatalog", "addFormDesc");
    m_formOrder.push_back(desc->getID());
}

} // namespace DataMgmt
