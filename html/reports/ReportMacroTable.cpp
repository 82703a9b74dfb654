#include "html/reports/ReportMacroTable.h"

#include "datatier/base/StringUtils.h"

namespace HTMLMgmt {

namespace {

std::string lowered(std::string text) {
    return Utils::MVStringUtils::toLowerCase(text);
}

} // namespace

void PageMacroMap::set(const std::string& name, const std::string& value) {
    m_values.emplace(lowered(name), value);
}

std::string PageMacroMap::get(const std::string& name, const std::string& defaultValue) const {
    const auto found = m_values.find(lowered(name));
    return found == m_values.end() ? defaultValue : found->second;
}

ReportMacroTable::ReportMacroTable(DataMgmt::TaxDataStoreHandle& dataStore,
                                   DataMgmt::TaxReturnHandle& taxReturn)
    : m_dataStore(dataStore), m_taxReturn(taxReturn) {
    // The data tier makes none of the page reports yet (filing checklist,
    // tax plan, review, summary, savings, rejections), so no macro is
    // entered; a placeholder keeps the content its page gives it.
}

ReportMacroTable::~ReportMacroTable() {}

void ReportMacroTable::addMacro(const std::string& name, const ReportMacroFunctorPtr& functor) {
    m_macros[lowered(name)] = functor;
}

bool ReportMacroTable::hasMacro(const std::string& name) const {
    return m_macros.count(lowered(name)) != 0;
}

std::string ReportMacroTable::expand(const std::string& name, const PageMacroMap& params) const {
    const auto found = m_macros.find(lowered(name));
    return found == m_macros.end() ? std::string() : found->second->call(params);
}

} // namespace HTMLMgmt
