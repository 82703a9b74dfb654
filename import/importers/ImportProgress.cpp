#include "import/importers/ImportProgress.h"

#include <cstdio>

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/kernel/Clock.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/TemplateStyles.h"

namespace ImportMgmt {

namespace {

using namespace UIBridgeMgmt::templates;

constexpr unsigned IDD_IMPORT_PROGRESS = 240;
constexpr int IDC_IMPORT_FILE = 1001;
constexpr int IDC_IMPORT_PROGRESS = 1002;

// The text changes at most this often; the program answers at every report.
constexpr DWORD kShowEveryMs = 100;

const DLGITEMTEMPLATE progressItems[] = {
    {"Static", IDC_IMPORT_FILE, "", Text, 0, 7, 8, 188, 8},
    {"Static", IDC_IMPORT_PROGRESS, "", Text, 0, 7, 22, 188, 8},
    {"Button", IDCANCEL, "Cancel", DefaultButton, 0, 78, 40, 44, 14},
};
const DLGTEMPLATE progressTemplate = dialog(WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
                                            202, 62, "Import Financial Data", progressItems);

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

// The file's name without its folder.
std::string nameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

class ImportProgress::Window : public CDialog {
public:
    Window(const std::string& fileName, CWnd* owner) {
        registerTemplate(IDD_IMPORT_PROGRESS, progressTemplate);
        if (!Create(IDD_IMPORT_PROGRESS, owner))
            return;
        UIBridgeMgmt::setItemText(*this, IDC_IMPORT_FILE, "Importing " + nameOf(fileName));
        CenterWindow();
        if (CWnd* cancel = GetDlgItem(IDCANCEL))
            cancel->SetFocus();
    }
    ~Window() override {
        if (m_hWnd != nullptr)
            DestroyWindow();
    }

    // Cancel and Escape stop the reading at its next report; the window
    // stays until the import is over.
    void OnCancel() override { stopped = true; }

    bool stopped = false;
};

ImportProgress::ImportProgress(const std::string& fileName) {
    CWnd* focus = CWnd::GetFocus();
    CWnd* owner = focus != nullptr ? focus->GetTopLevelParent() : AfxGetMainWnd();
    m_window = std::make_unique<Window>(fileName, owner);
    if (owner != nullptr && owner->IsWindowEnabled()) {
        owner->EnableWindow(FALSE);
        m_disabled = owner;
    }
    show(readingText(0, 0), true);
}

ImportProgress::~ImportProgress() {
    // The owner first, so that it is the window that comes to the front.
    if (m_disabled != nullptr && ::IsWindow(m_disabled->m_hWnd))
        m_disabled->EnableWindow(TRUE);
    m_window.reset();
}

bool ImportProgress::reading(std::uint64_t read, std::uint64_t size) {
    return show(readingText(read, size), false) && !m_window->stopped;
}

void ImportProgress::writing(std::size_t written, std::size_t count) {
    const bool first = written == 0;
    if (first && m_window->m_hWnd != nullptr)
        UIBridgeMgmt::showItem(*m_window, IDCANCEL, false);
    show(writingText(written, count), first);
}

std::string ImportProgress::readingText(std::uint64_t read, std::uint64_t size) {
    if (size == 0)
        return "Reading the file";
    const std::uint64_t percent = read >= size ? 100 : read * 100 / size;
    return std::to_string(percent) + "% of " + megabytes(size) + " read";
}

std::string ImportProgress::writingText(std::size_t written, std::size_t count) {
    return "Writing " + std::to_string(written) + " of " + std::to_string(count) +
           " entries into your return";
}

bool ImportProgress::show(const std::string& text, bool now) {
    const DWORD time = ::GetTickCount();
    if (m_window->m_hWnd != nullptr && (now || time - m_shownAt >= kShowEveryMs)) {
        UIBridgeMgmt::setItemText(*m_window, IDC_IMPORT_PROGRESS, text);
        m_shownAt = time;
    }
    // What waits is handled here, the window's keys (Escape) by the window;
    // the program's ending stops the import, and the program's own loop
    // then sees it again.
    MSG message;
    while (!m_ending && ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            m_ending = true;
        } else if (m_window->m_hWnd == nullptr || !::IsDialogMessageA(m_window->m_hWnd, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    return !m_ending;
}

} // namespace ImportMgmt
