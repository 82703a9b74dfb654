#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/smartpointers/CountedPtr.h"
#include "datatier/model/TaxReturnType.h"

namespace Validation {
class Validator;
}

namespace DataMgmt {

class FormLayout;
class Formatter;

// The definition of one field of a form, as the installation gives it.
class FormFieldDesc {
public:
    struct Definition {
        int id = 0;
        int formId = 0;
        TaxReturnType returnType = kFederalReturn;
        int editCode = 30;
        std::uint16_t displayLength = 0;
        std::int16_t tabOrder = 0;
        std::string lineNumber;
        std::string displayName;
        bool calculated = false, directCarry = false, noEntry = false, noElfEntry = false;
        bool itemizable = false, restrictedList = false, unrestrictedList = false;
        // Kept in the return but shown on no page of the form.
        bool hidden = false;
        // The program's own entry: shown on screen, never printed for filing.
        bool screenOnly = false;
        // (display text, stored value) of a list field, in order.
        std::vector<std::pair<std::string, std::string>> choices;
    };

    explicit FormFieldDesc(Definition definition);
    ~FormFieldDesc();

    const Definition& get() const { return m_definition; }
    int getID() const { return m_definition.id; }
    bool isBoolean() const;
    bool isText() const;
    bool isAmount() const;
    Validation::Validator* getValidator() const { return m_validator.get(); }
    Formatter* getFormatter() const { return m_formatter.get(); }

private:
    Definition m_definition;
    std::unique_ptr<Validation::Validator> m_validator;
    std::unique_ptr<Formatter> m_formatter;
};

SMARTPOINTERS_DECLARE_PTR(FormFieldDescPtr, FormFieldDesc);

// The definition of a form: its copies and its fields in tab order.
class TaxFormDesc {
public:
    struct Definition {
        int id = 0;
        TaxReturnType returnType = kFederalReturn;
        int maxCopies = 1;
        bool inNewReturn = false;
        bool selfSpouse = false;
        std::string menuName; // may begin with "-" for a worksheet
        std::string title;
        // The file of the installation's forms folder that lays out the
        // form's pages; empty for a form without pages.
        std::string layoutFile;
        // The form's help links: (link target, text), in order.
        std::vector<std::pair<std::string, std::string>> helpLinks;
        // Rows of repeating entries in one copy: the fields from firstRowField
        // to firstRowField + rowStride - 1 are the first row, and row n lies
        // (n - 1) x rowStride further; rowCount rows a copy. 0 for none.
        int firstRowField = 0, rowStride = 0, rowCount = 0;
    };

    explicit TaxFormDesc(Definition definition);
    ~TaxFormDesc();

    const Definition& get() const { return m_definition; }
    int getID() const { return m_definition.id; }
    int getMaxCopies() const { return m_definition.maxCopies; }
    void addHelpLink(const std::string& target, const std::string& text) {
        m_definition.helpLinks.emplace_back(target, text);
    }

    // Throws "An key with id <field> does not exist." for a field the form lacks.
    const FormFieldDescPtr& getFieldDesc(int fieldId) const;
    const FormFieldDescPtr* findFieldDesc(int fieldId) const;
    const std::vector<FormFieldDescPtr>& getFieldDescs() const { return m_fields; }
    // Throws "An key with id <field> already exists." for a second field of one id.
    void addField(const FormFieldDescPtr& field);
    void setRows(int firstRowField, int rowStride, int rowCount) {
        m_definition.firstRowField = firstRowField;
        m_definition.rowStride = rowStride;
        m_definition.rowCount = rowCount;
    }

    // The pages of the form once read (see FormLayout::forForm); null before.
    const FormLayout* getLayout() const { return m_layout.get(); }
    void setLayout(std::unique_ptr<FormLayout> layout);

private:
    Definition m_definition;
    std::vector<FormFieldDescPtr> m_fields;
    std::map<int, std::size_t> m_index;
    std::unique_ptr<FormLayout> m_layout;
};

SMARTPOINTERS_DECLARE_PTR(TaxFormDescPtr, TaxFormDesc);

// A return type of the installation.
struct TaxReturnDesc {
    TaxReturnType id = kFederalReturn;
    std::string abbreviation; // "us" for the federal return, a state's two letters otherwise
    std::string displayName;  // "Federal" or the state's name
    std::string version;      // the installed version
    // A state program installed and updated on its own.
    bool separateProgram = false;
};

SMARTPOINTERS_DECLARE_PTR(TaxReturnDescPtr, TaxReturnDesc);

} // namespace DataMgmt
