#pragma once

#include <string>

#include "datatier/io/FileName.h"
#include "datatier/io/WinFileNameImpl.h"
#include "platform/mfc/CDialog.h"
#include "uibridge/dialogs/ValidatedEditControl.h"

namespace UIBridgeMgmt {

// Confirms or asks the name of a file the program is about to write (or,
// in open mode, read): the folder in short form, the caller's prompt and
// the name without its extension, which always comes from the caller; a
// path typed in its place names the folder as well. "&Browse..." opens the
// standard file dialog. OK checks the name, asks
// before replacing an existing file, offers to create a missing folder and
// refuses a folder that cannot be written; each refusal keeps the dialog open.
class GetFileDialog : public CDialog {
public:
    GetFileDialog(const char* defaultPath, const char* extension, const char* prompt, const char* caption,
                  unsigned char openMode, int editKind, CWnd* parent);

    // After IDOK: the chosen folder, the name as typed and the extension.
    const IOMgmt::WinFileNameImpl& getFileNameImpl() const { return m_file; }
    IOMgmt::FileNamePtr getDirectoryName() const;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    void browse();
    bool checkBeforeClosing();
    bool takeTypedName();
    bool checkTargetToWrite();
    // A warning box owned by the dialog; answers the button pressed.
    int warn(const std::string& text, const char* caption, UINT buttons = MB_OK);
    void refocusName();

    ValidatedEditControl m_nameField;
    int m_editKind;
    std::string m_caption;
    IOMgmt::WinFileNameImpl m_file;
    std::string m_extension;
    std::string m_directoryText;
    std::string m_promptText;
    std::string m_nameText;
    unsigned char m_openMode;
};

} // namespace UIBridgeMgmt
