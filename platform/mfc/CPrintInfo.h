#pragma once

// What a print job of a view carries from step to step: the print dialog
// (which holds the printer DC, deleted with the print information), whether
// this is a preview or a print without a dialog, the page range, the page
// being printed, whether to go on, and the drawing rectangle of the page.

#include "platform/mfc/CRect.h"

class CPrintDialog;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    // The pages there are (the maximum 0xFFFF: not known, one page is
    // printed unless the view says otherwise) and the pages asked for.
    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    UINT GetFromPage() const;
    UINT GetToPage() const;

    CPrintDialog* m_pPD;
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    CRect m_rectDraw;
};
