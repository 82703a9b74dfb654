#include "datatier/model/FieldLinks.h"

#include <istream>
#include <memory>
#include <sstream>
#include <string>

#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/model/Descriptors.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"

namespace DataMgmt {

namespace {

struct FieldKey {
    int form;
    int field;
};

// (the field that takes the value, the field it comes from), in the file's order.
struct Links {
    std::vector<std::pair<FieldKey, FieldKey>> order;
};

FieldKey parseKey(const std::string& text, const std::string& source, int line) {
    const std::size_t point = text.find('.');
    try {
        if (point == std::string::npos)
            throw std::invalid_argument(text);
        std::size_t used = 0;
        const int form = std::stoi(text.substr(0, point), &used);
        if (used != point)
            throw std::invalid_argument(text);
        const std::string field = text.substr(point + 1);
        const int fieldId = std::stoi(field, &used);
        if (used != field.size())
            throw std::invalid_argument(text);
        return {form, fieldId};
    } catch (const std::exception&) {
        throw Exceptions::MavletException(source + ", line " + std::to_string(line) + ": \"" + text +
                                              "\" is not a form and field (<form>.<field>).",
                                          "FieldLinks", "read");
    }
}

std::unique_ptr<Links> readLinks() {
    auto links = std::make_unique<Links>();
    const IOMgmt::FileNamePtr file =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getFormLayoutFile(
            "links.txt");
    if (!file->fileExist())
        return links;
    std::unique_ptr<std::istream> in(file->makeInputStream());
    if (!in)
        return links;
    const std::string source = file->getDisplayName(-1);
    std::string text;
    for (int line = 1; std::getline(*in, text); ++line) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.empty() || text[0] == '#')
            continue;
        const std::size_t bar = text.find('|');
        if (bar == std::string::npos)
            throw Exceptions::MavletException(source + ", line " + std::to_string(line) +
                                                  ": a link is \"<form>.<field>|<form>.<field>\".",
                                              "FieldLinks", "read");
        const FieldKey to = parseKey(text.substr(0, bar), source, line);
        const FieldKey from = parseKey(text.substr(bar + 1), source, line);
        links->order.emplace_back(to, from);
    }
    return links;
}

// The links of the installation the data tier works with now.
const Links& links() {
    static std::unique_ptr<Links> cached;
    static std::string cachedFor;
    const std::string installation = FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                         .getFileNameDictionary()
                                         .getFormLayoutFile("links.txt")
                                         ->getDisplayName(-1);
    if (!cached || cachedFor != installation) {
        cached = readLinks();
        cachedFor = installation;
    }
    return *cached;
}

// A descriptor of the linked field whose line text names its form.
FormFieldDescHandle describe(const FieldKey& key) {
    const TaxFormDescPtr* form = TaxDataMgr::getInstance().getCatalog()->findFormDesc(key.form);
    if (form == nullptr)
        return FormFieldDescHandle();
    const FormFieldDescPtr* field = (*form)->findFieldDesc(key.field);
    if (field == nullptr)
        return FormFieldDescHandle();
    FormFieldDesc::Definition definition = (*field)->get();
    std::string formName = (*form)->get().menuName;
    if (!formName.empty() && formName[0] == '-')
        formName.erase(0, 1);
    definition.lineNumber = formName + ", line " + definition.lineNumber;
    return FormFieldDescHandle(FormFieldDescPtr(new FormFieldDesc(std::move(definition))));
}

std::vector<FormFieldDescHandle> linked(int formId, int fieldId, bool sources) {
    std::vector<FormFieldDescHandle> answer;
    for (const auto& [to, from] : links().order) {
        const FieldKey& self = sources ? to : from;
        const FieldKey& other = sources ? from : to;
        if (self.form != formId || self.field != fieldId)
            continue;
        FormFieldDescHandle described = describe(other);
        if (!described.isEmpty())
            answer.push_back(described);
    }
    return answer;
}

} // namespace

std::vector<FormFieldDescHandle> getFieldSources(int formId, int fieldId) {
    return linked(formId, fieldId, true);
}

std::vector<FormFieldDescHandle> getFieldTargets(int formId, int fieldId) {
    return linked(formId, fieldId, false);
}

FormFieldDescHandleIter FormFieldHandle::getCarriedFromFields() const {
    return FormFieldDescHandleIter(
        getFieldSources(getTaxFormId().getImmutableID(), getID().getImmutableID()));
}

FormFieldDescHandleIter FormFieldHandle::getCarriedToFields() const {
    return FormFieldDescHandleIter(
        getFieldTargets(getTaxFormId().getImmutableID(), getID().getImmutableID()));
}

} // namespace DataMgmt
