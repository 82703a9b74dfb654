#pragma once

#include <memory>

#include "datatier/printing/FilingFormArtist.h"

namespace PrintMgmt {

// Forms printed for filing drawn as the form pane draws them: the form's
// layout compiled into glyphs, laid out on the screen as the pane lays it
// out, mini-worksheets hidden, cut at its page breaks and scaled so that
// every page fits the paper's form area. The values are not the glyphs':
// the form is compiled empty, and the renderer prints the return's values
// in the field boxes this artist reports.
class GlyphFilingFormArtist : public DataPrintMgmt::FilingFormArtist {
public:
    GlyphFilingFormArtist();
    ~GlyphFilingFormArtist() override;

    std::vector<DataPrintMgmt::FilingPage> layOut(const DataMgmt::TaxFormHandle& form) override;
    void drawPage(HDC hdc, const DataMgmt::TaxFormHandle& form, int page) override;
    void forget() override;

private:
    struct Layout;
    // The layout of the form's kind, made once for the pages of a job.
    const Layout& layoutOf(const DataMgmt::TaxFormHandle& form);

    std::unique_ptr<Layout> m_layout;
};

} // namespace PrintMgmt
