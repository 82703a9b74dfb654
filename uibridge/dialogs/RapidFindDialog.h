#pragma once

#include "datatier/model/TaxReturnHandle.h"
#include "datatier/search/SearchTopics.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CGdiObject.h"

namespace UIBridgeMgmt {

constexpr unsigned IDD_RAPID_FIND = 167;
constexpr int IDC_FIND_STEP1 = 1069;
constexpr int IDC_FIND_CATEGORY = 1195;
constexpr int IDC_FIND_TEXT = 1101;
constexpr int IDC_FIND_STEP2 = 1102;
constexpr int IDC_FIND_KEYWORDS = 1103;
constexpr int IDC_FIND_STEP3 = 1104;
constexpr int IDC_FIND_TOPICS = 1105;
constexpr int IDC_FIND_GO = 1106;
constexpr int IDC_FIND_HELP = 1107;

// The line the keyword list shows when no keyword begins with the text.
extern const char* const NoKeywordsMatch;

// "Search": the user types a word, picks one of the keywords that begin
// with it and one of that keyword's topics (form lines, interview topics
// or help pages, as the category allows) and presses "&Go there". The
// dialog only finds the topic; getChosenTopic gives it after IDOK (empty
// when no topic line was selected).
class RapidFindDialog : public CDialog {
public:
    // Categories: 0 all content, 1 help, 2 interviews, 3 forms.
    RapidFindDialog(const DataMgmt::TaxReturnHandle& taxReturn, CWnd* parent, unsigned char category);

    DataMgmt::SearchTopicPtr getChosenTopic() const { return m_chosen; }

    BOOL OnInitDialog() override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    // The keyword list after a change of the text or the category.
    void fillKeywordList();
    // The topic list of the keyword selected.
    void fillTopicList();

private:
    bool passesCategory(const DataMgmt::SearchTopic& topic) const;
    void textChanged();
    void goThere();

    DataMgmt::TaxReturnHandle m_return;
    unsigned char m_category;
    DataMgmt::SearchTopicIter m_topics;
    DataMgmt::SearchTopicPtr m_chosen;
    CFont m_listFont;
};

// The parenthesis rule of the topic list: a title whose last "(" is
// directly followed by its last ")", or whose last ")" comes before its
// last "(", is left out.
bool passesParenthesisRule(const std::string& title);

} // namespace UIBridgeMgmt
