#pragma once

#include <cstdint>
#include <string>

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CGdiObject.h"
#include "uibridge/dialogs/ValidatedEditControl.h"

namespace UIBridgeMgmt {

// The one-line input dialog. The text starts as the caller's and, when the
// dialog ends with IDOK, receives what was accepted. Kinds 1 and 2 ask for
// a number from minimum to maximum (its leading digits count, so 3.75 is
// checked as 3) and keep the dialog open with "Range Error" otherwise; for
// the other kinds minimum is the longest text (0: the edit's own limit).
class GetInputDialog : public CDialog {
public:
    GetInputDialog(std::string& text, const char* prompt, const char* caption, unsigned char inputKind,
                   std::int16_t minimum, std::int16_t maximum, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::string& m_result;
    std::string m_initialText;
    std::string m_caption;
    std::string m_prompt;
    unsigned char m_inputKind;
    std::int16_t m_minimum;
    std::int16_t m_maximum;
    CFont m_font;
    ValidatedEditControl m_edit;
};

} // namespace UIBridgeMgmt
