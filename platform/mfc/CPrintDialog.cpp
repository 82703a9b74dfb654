/*
 * Fills a PRINTDLGA record in the constructor, passes it to PrintDlgA for the dialog or the
 * defaults, and reads the printer's names and settings back from its global memory blocks to open
 * a DC.
 */
#include "platform/mfc/CPrintDialog.h"

#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/spool/PrintDialog.h"
#include "platform/win32/spool/Spool.h"

#include <cstring>

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
    std::memset(&m_pd, 0, sizeof m_pd);
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = dwFlags;
    // Printing wants a DC for the chosen printer; setting up only the choice.
    m_pd.Flags |= bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC;
    m_pd.nCopies = 1;
}

INT_PTR CPrintDialog::DoModal() {
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_pd.hwndOwner = owner ? owner->m_hWnd : nullptr;
    // IDCANCEL also covers a dialog that failed to open.
    return ::PrintDlgA(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
    const DWORD flags = m_pd.Flags;
    // PrintDlgA wants hDevMode and hDevNames null with this flag. The saved flags are put back
    // afterwards so that a later DoModal still shows the dialog.
    m_pd.Flags |= PD_RETURNDEFAULT;
    const BOOL found = ::PrintDlgA(&m_pd);
    m_pd.Flags = flags;
    return found;
}

DEVMODEA* CPrintDialog::GetDevMode() const {
    return m_pd.hDevMode ? static_cast<DEVMODEA*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
}

HDC CPrintDialog::CreatePrinterDC() {
    m_pd.hDC = nullptr;
    const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    if (!names)
        return nullptr;
    const char* text = reinterpret_cast<const char*>(names);
    const auto* mode = m_pd.hDevMode ? static_cast<const DEVMODEA*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
    // The offsets count from the start of the DEVNAMES block; a null mode selects the driver's
    // default settings.
    m_pd.hDC = ::CreateDCA(text + names->wDriverOffset, text + names->wDeviceOffset,
                           text + names->wOutputOffset, mode);
    if (mode)
        ::GlobalUnlock(m_pd.hDevMode);
    ::GlobalUnlock(m_pd.hDevNames);
    return m_pd.hDC;
}
