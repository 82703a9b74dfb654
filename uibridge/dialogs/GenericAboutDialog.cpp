#include "uibridge/dialogs/GenericAboutDialog.h"

#include <cstring>

#include "platform/mfc/CPaintDC.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/DialogTemplates.h"

namespace UIBridgeMgmt {

namespace {

constexpr int ApplicationIcon = 100;
constexpr int CutOffHeight = 45;
// The dialog units, in pixels, of the font the etched lines were placed for.
constexpr int TemplateUnitWidth = 6, TemplateUnitHeight = 13;

void createFont(CFont& font, const char* face, int height, bool italic) {
    LOGFONTA description{};
    description.lfHeight = height;
    description.lfItalic = italic ? 1 : 0;
    std::strcpy(description.lfFaceName, face);
    font.CreateFontIndirect(&description);
}

// A black line with a white one a pixel below it.
void etchedLine(CDC& dc, int left, int right, int y) {
    dc.SelectStockObject(BLACK_PEN);
    dc.MoveTo(left, y);
    dc.LineTo(right, y);
    dc.SelectStockObject(WHITE_PEN);
    dc.MoveTo(left, y + 1);
    dc.LineTo(right, y + 1);
}

} // namespace

GenericAboutDialog::GenericAboutDialog(const char* text, const char* secondText, const char* title,
                                       const char* caption, HICON icon, CWnd* parent)
    : GenericAboutDialog(text, std::string(), secondText, title, caption, icon, parent) {}

GenericAboutDialog::GenericAboutDialog(const char* text, const std::string& listText, const char* secondText,
                                       const char* title, const char* caption, HICON icon, CWnd* parent)
    : CDialog(IDD_ABOUT, parent), m_caption(textOf(caption)), m_text(textOf(text)), m_listText(listText),
      m_secondText(textOf(secondText)), m_title(textOf(title)), m_icon(icon) {
    registerDialogTemplates();
}

void GenericAboutDialog::DoDataExchange(CDataExchange* pDX) {
    if (pDX->m_bSaveAndValidate)
        return;
    setItemText(*this, IDC_ABOUT_TEXT, m_text);
    setItemText(*this, IDC_ABOUT_SECOND_TEXT, m_secondText);
    setItemText(*this, IDC_ABOUT_TITLE, m_title);
}

BOOL GenericAboutDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    createFont(m_buttonFont, "MS Sans Serif", 14, false);
    setFontOn(*this,
              {IDOK, IDC_SYSTEM_INFO, IDC_MEMORY_LABEL, IDC_COPROCESSOR_LABEL, IDC_DISK_LABEL, IDC_MEMORY,
               IDC_COPROCESSOR, IDC_DISK},
              m_buttonFont);

    CWnd* list = GetDlgItem(IDC_ABOUT_LIST);
    if (m_listText.empty()) {
        list->ShowWindow(SW_HIDE);
    } else {
        list->SetFont(&m_buttonFont);
        list->ShowWindow(SW_SHOW);
        std::size_t start = 0;
        while (start <= m_listText.size()) {
            const std::size_t end = m_listText.find("\r\n", start);
            const std::string line =
                m_listText.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!line.empty())
                list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
            if (end == std::string::npos)
                break;
            start = end + 2;
        }
    }
    showItem(*this, IDC_DISK_LABEL, false);
    showItem(*this, IDC_DISK, false);

    // The text's box reaches below the top of the second text's: it ends
    // where the second text begins, so that it does not paint over that
    // text's first line.
    CRect text, second;
    GetDlgItem(IDC_ABOUT_TEXT)->GetWindowRect(&text);
    GetDlgItem(IDC_ABOUT_SECOND_TEXT)->GetWindowRect(&second);
    if (text.bottom > second.top)
        GetDlgItem(IDC_ABOUT_TEXT)
            ->SetWindowPos(nullptr, 0, 0, text.Width(), second.top - text.top, SWP_NOMOVE | SWP_NOZORDER);

    createFont(m_titleFont, "Arial", 20, true);
    GetDlgItem(IDC_ABOUT_TITLE)->SetFont(&m_titleFont);
    createFont(m_noticeFont, "MS Sans Serif", 6, false);
    GetDlgItem(IDC_ABOUT_NOTICE)->SetFont(&m_noticeFont);

    HICON icon = m_icon ? m_icon : ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(ApplicationIcon));
    GetDlgItem(IDC_ABOUT_ICON)->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    SetWindowText(m_caption.c_str());

    // The window keeps the top of the template: the system-information
    // rows below stay out of sight.
    GetClientRect(&m_baseRect);
    m_baseRect.bottom -= CutOffHeight;
    SetWindowPos(nullptr, 0, 0, m_baseRect.Width(), m_baseRect.Height(), SWP_NOMOVE | SWP_NOZORDER);

    CenterWindow();
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

void GenericAboutDialog::OnPaint() {
    CPaintDC dc(this);
    // The lines' places are pixels of a template whose font gives dialog
    // units of 6 by 13 pixels a character: they follow this dialog's own
    // units, so that they keep their places between the controls (above
    // the title, the notice and below OK) whatever the font measures here.
    CRect unit(0, 0, 4, 8);
    MapDialogRect(&unit);
    const auto x = [&](int pixels) { return ::MulDiv(pixels, unit.right, TemplateUnitWidth); };
    const auto y = [&](int pixels) { return ::MulDiv(pixels, unit.bottom, TemplateUnitHeight); };
    etchedLine(dc, x(60), x(420), y(20));
    etchedLine(dc, x(20), x(420), y(260));
    etchedLine(dc, x(20), x(420), y(354));

    CRect frame;
    GetDlgItem(IDC_ABOUT_ICON)->GetClientRect(&frame);
    frame = CRect(10, 10, frame.Width() + 20, frame.Height() + 20);
    dc.SelectStockObject(BLACK_PEN);
    dc.MoveTo(frame.right, frame.top);
    dc.LineTo(frame.left, frame.top);
    dc.LineTo(frame.left, frame.bottom);
    dc.SelectStockObject(WHITE_PEN);
    dc.LineTo(frame.right, frame.bottom);
    dc.LineTo(frame.right, frame.top);
}

} // namespace UIBridgeMgmt
