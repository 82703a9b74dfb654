#pragma once

#include <string>

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CGdiObject.h"

namespace UIBridgeMgmt {

// The About box: an icon, a title, a text, an optional list of lines (for
// example the installed return versions), a second text and the legal
// notice, with etched lines painted between them. The system-information
// rows of the template are cut off below the visible area.
class GenericAboutDialog : public CDialog {
public:
    // A null icon shows the application's icon.
    GenericAboutDialog(const char* text, const char* secondText, const char* title, const char* caption,
                       HICON icon, CWnd* parent);
    // listText holds the list's lines separated by "\r\n"; empty lines are skipped.
    GenericAboutDialog(const char* text, const std::string& listText, const char* secondText,
                       const char* title, const char* caption, HICON icon, CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

protected:
    void OnPaint() override;

private:
    CFont m_buttonFont;
    CFont m_titleFont;
    CFont m_noticeFont;
    std::string m_caption;
    std::string m_text;
    std::string m_listText;
    std::string m_secondText;
    std::string m_title;
    HICON m_icon;
    CRect m_baseRect;
};

} // namespace UIBridgeMgmt
