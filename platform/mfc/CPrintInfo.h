#pragma once

// What a print job of a view carries from step to step: the print dialog
// (which holds the printer DC), whether this is a preview or a print without
// a dialog, the drawing rectangle of the current page and its number.

#include "platform/mfc/CRect.h"

class CPrintDialog;

class CPrintInfo {
public:
    CPrintInfo() = default;
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    CPrintDialog* m_pPD = nullptr; // owned by whoever made it; the print dialog is not built yet
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;
    UINT m_nCurPage = 1;
    CRect m_rectDraw;
};
