#include "uibridge/dialogs/RapidFindDialog.h"

#include "datatier/model/TaxDataMgrHandle.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/TemplateStyles.h"

namespace UIBridgeMgmt {

const char* const NoKeywordsMatch = "No keywords match your entry. Please try a related term.";

namespace {

using namespace templates;

constexpr int RapidFindHelpId = 508;
// At most 8099 topics of a keyword are looked at.
constexpr int TopicLimit = 8100;
constexpr int TextLimit = 100;
constexpr DWORD SortedList = List | LBS_SORT | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;

const DLGITEMTEMPLATE findItems[] = {
    {"Button", NoId, "", GroupBox, 0, 7, 4, 297, 205},
    {"Static", IDC_FIND_STEP1, "&1 Search", Text, 0, 15, 17, 34, 8},
    {"ComboBox", IDC_FIND_CATEGORY, "", DropDownList, 0, 50, 15, 80, 70},
    {"Static", NoId, "for", Text, 0, 136, 17, 12, 8},
    {"Edit", IDC_FIND_TEXT, "", Edit, 0, 152, 15, 144, 12},
    {"Static", IDC_FIND_STEP2, "&2 Select a keyword.", Text, 0, 15, 36, 200, 8},
    {"ListBox", IDC_FIND_KEYWORDS, "", SortedList, 0, 15, 47, 281, 64},
    {"Static", IDC_FIND_STEP3, "&3 Select a topic and click the Go there button below.", Text, 0, 15, 118,
     250, 8},
    {"ListBox", IDC_FIND_TOPICS, "", SortedList, 0, 15, 129, 281, 74},
    {"Button", IDC_FIND_HELP, "&Help", Button, 0, 7, 216, 50, 14},
    {"Button", IDC_FIND_GO, "&Go there", DefaultButton, 0, 198, 216, 50, 14},
    {"Button", IDCANCEL, "Close", Button, 0, 254, 216, 50, 14},
};
const DLGTEMPLATE findTemplate = dialog(Modal | DS_CENTER, 311, 237, "Search", findItems);

const char* const Categories[] = {"All Content", "Help", "Interviews", "Forms"};

std::string listText(HWND list, int index) {
    const LRESULT length = ::SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR)
        return "";
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace

bool passesParenthesisRule(const std::string& title) {
    const std::size_t close = title.rfind(')');
    if (close == std::string::npos)
        return true;
    const std::size_t open = title.rfind('(');
    const long q = static_cast<long>(close);
    const long p = open == std::string::npos ? -1 : static_cast<long>(open);
    return q >= p + 2;
}

RapidFindDialog::RapidFindDialog(const DataMgmt::TaxReturnHandle& taxReturn, CWnd* parent,
                                 unsigned char category)
    : CDialog(IDD_RAPID_FIND, parent), m_return(taxReturn), m_category(category > 3 ? 0 : category) {
    registerTemplate(IDD_RAPID_FIND, findTemplate);
}

BOOL RapidFindDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    for (int i = 0; i < 4; ++i) {
        const LRESULT at = ::SendDlgItemMessageA(m_hWnd, IDC_FIND_CATEGORY, CB_ADDSTRING, 0,
                                                 reinterpret_cast<LPARAM>(Categories[i]));
        ::SendDlgItemMessageA(m_hWnd, IDC_FIND_CATEGORY, CB_SETITEMDATA, static_cast<WPARAM>(at), i);
    }
    ::SendDlgItemMessageA(m_hWnd, IDC_FIND_CATEGORY, CB_SETCURSEL, m_category, 0);
    ::SendDlgItemMessageA(m_hWnd, IDC_FIND_TEXT, EM_LIMITTEXT, TextLimit, 0);
    return TRUE;
}

void RapidFindDialog::OnShowWindow(BOOL bShow, UINT nStatus) {
    CDialog::OnShowWindow(bShow, nStatus);
    if (!bShow)
        return;
    createDialogFont(m_listFont, 15);
    setFontOn(*this, {IDC_FIND_KEYWORDS, IDC_FIND_TOPICS}, m_listFont);
    fillKeywordList();
    INT stop = 26 * LOWORD(::GetDialogBaseUnits());
    ::SendDlgItemMessageA(m_hWnd, IDC_FIND_TOPICS, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    ::SendDlgItemMessageA(m_hWnd, IDC_FIND_TEXT, EM_SETSEL, 0, TextLimit);
    GetDlgItem(IDC_FIND_TEXT)->SetFocus();
    ::SendDlgItemMessageA(m_hWnd, IDC_FIND_KEYWORDS, LB_SETCURSEL, 0, 0);
    fillTopicList();
}

bool RapidFindDialog::passesCategory(const DataMgmt::SearchTopic& topic) const {
    switch (m_category) {
    case 1:
        return topic.isHelp();
    case 2:
        return topic.isInterviewTopic();
    case 3:
        return topic.isFormField();
    default:
        return true;
    }
}

void RapidFindDialog::fillKeywordList() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_FIND_KEYWORDS);
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    DataMgmt::SearchTopicKeyIter keys = dataTier.getSearchTopicKeys(m_return, itemText(*this, IDC_FIND_TEXT));
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    const int size = keys.size();
    const auto addNoMatchLine = [list] {
        const LRESULT at = ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(NoKeywordsMatch));
        ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), 1);
    };
    if (size < 1) {
        addNoMatchLine();
    } else {
        int walked = 0;
        for (int number = 1; number <= size && !keys.atEOL(); ++number, keys.next()) {
            ++walked;
            const std::string name = *keys.getSearchTopicKey()->getName();
            if (m_category != 0) {
                bool any = false;
                for (m_topics = dataTier.getSearchTopics(m_return, name); !m_topics.atEOL() && !any;
                     m_topics.next())
                    any = passesCategory(*m_topics.getSearchTopic());
                if (!any)
                    continue;
            }
            const LRESULT at = ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            if (at == LB_ERR || at == LB_ERRSPACE) {
                MessageBox("Not enough memory to load all search contents", "Error Loading Search Topics",
                           MB_ICONERROR);
                break;
            }
            ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), number);
        }
        // Keywords there were, but none with a topic of the category: that
        // is no match either, and the list says so.
        if (::SendMessageA(list, LB_GETCOUNT, 0, 0) == 0)
            addNoMatchLine();
        ::SendMessageA(list, LB_SETCARETINDEX, 0, 0);
        if (walked > 0)
            ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    }
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

void RapidFindDialog::fillTopicList() {
    HWND keywords = ::GetDlgItem(m_hWnd, IDC_FIND_KEYWORDS);
    const LRESULT selected = ::SendMessageA(keywords, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR)
        return;
    const std::string keyword = listText(keywords, static_cast<int>(selected));
    if (keyword == NoKeywordsMatch)
        return;
    HWND list = ::GetDlgItem(m_hWnd, IDC_FIND_TOPICS);
    m_topics = DataMgmt::TaxDataMgrHandle::getInstance().getSearchTopics(m_return, keyword);
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    int walked = 0;
    for (DataMgmt::SearchTopicIter it = m_topics; !it.atEOL() && walked + 1 < TopicLimit; it.next()) {
        const int number = ++walked;
        const DataMgmt::SearchTopicPtr topic = it.getSearchTopic();
        const std::string title = *topic->getTitle();
        if (!passesParenthesisRule(title) || !passesCategory(*topic))
            continue;
        const LRESULT at = ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
        if (at == LB_ERR || at == LB_ERRSPACE) {
            MessageBox("Not enough memory to load all search keywords", "Error Loading Search Topics",
                       MB_ICONERROR);
            break;
        }
        ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), number);
    }
    ::SendMessageA(list, LB_SETCARETINDEX, 0, 0);
    if (walked > 0)
        ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

void RapidFindDialog::textChanged() {
    fillKeywordList();
    HWND keywords = ::GetDlgItem(m_hWnd, IDC_FIND_KEYWORDS);
    const bool found =
        ::SendMessageA(keywords, LB_GETCOUNT, 0, 0) > 0 && listText(keywords, 0) != NoKeywordsMatch;
    enableItems(*this, {IDC_FIND_GO}, found);
    if (found) {
        ::SendMessageA(keywords, LB_SETCURSEL, 0, 0);
        fillTopicList();
    } else {
        ::SendDlgItemMessageA(m_hWnd, IDC_FIND_TOPICS, LB_RESETCONTENT, 0, 0);
    }
}

void RapidFindDialog::goThere() {
    HWND topics = ::GetDlgItem(m_hWnd, IDC_FIND_TOPICS);
    const LRESULT selected = ::SendMessageA(topics, LB_GETCURSEL, 0, 0);
    if (selected != LB_ERR) {
        const LRESULT number = ::SendMessageA(topics, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
        if (number > 0)
            m_chosen = m_topics.getSearchTopic(static_cast<int>(number) - 1);
    }
    EndDialog(IDOK);
}

BOOL RapidFindDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == IDC_FIND_TEXT && code == EN_CHANGE) {
        textChanged();
        return TRUE;
    }
    if (id == IDC_FIND_CATEGORY && code == CBN_SELCHANGE) {
        const LRESULT at = ::SendDlgItemMessageA(m_hWnd, IDC_FIND_CATEGORY, CB_GETCURSEL, 0, 0);
        if (at != CB_ERR)
            m_category = static_cast<unsigned char>(
                ::SendDlgItemMessageA(m_hWnd, IDC_FIND_CATEGORY, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
        textChanged();
        return TRUE;
    }
    if (id == IDC_FIND_KEYWORDS && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        fillTopicList();
        return TRUE;
    }
    if ((id == IDC_FIND_TOPICS && code == LBN_DBLCLK) || (id == IDC_FIND_GO && code == BN_CLICKED)) {
        goThere();
        return TRUE;
    }
    if (id == IDC_FIND_HELP && code == BN_CLICKED) {
        openHelpForId(RapidFindHelpId);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void RapidFindDialog::OnOK() {
    if (::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_FIND_GO)))
        goThere();
}

} // namespace UIBridgeMgmt
