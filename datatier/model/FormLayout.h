#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "datatier/model/DisplayList.h"

namespace IOMgmt {
class FileName;
}

namespace DataMgmt {

class TaxFormDesc;

// The pages of one form: the display list the form pane and form printing
// compile, read from the form's layout file (the format is described at the
// top of FormLayout.cpp).
class FormLayout {
public:
    // Reads a layout of the form; throws MavletException naming the source
    // and the line of the first error.
    static std::unique_ptr<FormLayout> read(std::istream& in, const std::string& sourceName,
                                            const TaxFormDesc& form);
    static std::unique_ptr<FormLayout> load(const IOMgmt::FileName& file, const TaxFormDesc& form);
    // The layout of a form of the installation, read from the installation's
    // forms folder on first use and then kept with the form; null for a form
    // without pages.
    static const FormLayout* forForm(TaxFormDesc& form);

    // A list of its own for every caller, who may write into its items.
    DisplayListPtr getDisplayList() const { return m_list->copy(); }
    // The layout's own list, for a caller that only reads its items.
    DisplayListPtr getSharedDisplayList() const { return m_list; }
    // The page as printed for filing: the rows that stand on screen only are
    // left out. Shared like getSharedDisplayList.
    DisplayListPtr getSharedFilingDisplayList() const { return m_filingList; }
    // Pages with the mini-worksheets hidden and shown.
    std::uint16_t getPageCount() const { return m_pageCount; }
    std::uint16_t getPageCountMiniWks() const { return m_pageCountMiniWks; }

    // A layout without screen rows prints the page it shows.
    FormLayout(DisplayListPtr list, std::uint16_t pageCount, std::uint16_t pageCountMiniWks)
        : FormLayout(list, list, pageCount, pageCountMiniWks) {}
    FormLayout(DisplayListPtr list, DisplayListPtr filingList, std::uint16_t pageCount,
               std::uint16_t pageCountMiniWks)
        : m_list(std::move(list)), m_filingList(std::move(filingList)), m_pageCount(pageCount),
          m_pageCountMiniWks(pageCountMiniWks) {}

private:
    DisplayListPtr m_list;
    DisplayListPtr m_filingList;
    std::uint16_t m_pageCount;
    std::uint16_t m_pageCountMiniWks;
};

} // namespace DataMgmt
