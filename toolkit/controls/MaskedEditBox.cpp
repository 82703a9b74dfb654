/*
 * Checks text against the mask after each change and either undoes the change or types ahead.
 * keyPressed takes a snapshot of text, selection and modified flag; itemChanged tests the new text
 * and calls revert to put the snapshot back, or inserts what the pattern expects next. Both the
 * undo and the insertion change the text themselves, so each raises a flag that makes itemChanged
 * return at once. Matching uses upper-case copies, so the user's own letters keep their case.
 */
#include "toolkit/controls/MaskedEditBox.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "datatier/regex/Regexp.h"
#include "toolkit/controls/ControlFactory.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"

namespace ControlMgmt {

namespace {

// The cctype functions need a value in the unsigned char range; a negative char passed directly
// would be undefined behaviour.
unsigned char byteOf(char c) {
    return static_cast<unsigned char>(c);
}

// The set must not be empty, because its first element is read unconditionally. For "JAN" and
// "JUN" the result is "J"; for "JAN" and "MAY" it is empty.
std::string commonPrefix(const std::set<std::string>& strings) {
    std::string prefix = *strings.begin();
    for (const std::string& text : strings) {
        const auto mismatch = std::mismatch(prefix.begin(), prefix.end(), text.begin(), text.end());
        prefix.erase(mismatch.first, prefix.end());
    }
    return prefix;
}

std::string inCase(std::string text, int (*convert)(int)) {
    for (char& c : text)
        c = static_cast<char>(convert(byteOf(c)));
    return text;
}

// Whether the mask takes the text whole and lets no character follow it:
// the box is full.
bool isComplete(const std::string& mask, const std::string& upperText) {
    RegularExpressions::Regexp pattern(mask, false);
    if (!pattern.FullMatch(upperText))
        return false;
    for (char c = ' '; c < 0x7F; ++c)
        if (pattern.PartialMatch(upperText + c))
            return false;
    return true;
}

} // namespace

MaskedEditBox::MaskedEditBox(unsigned short id, Viewport* parent, bool rightAligned) {
    setImp(
        EditBoxImpPtr(ControlFactory::getInstance()->createMaskedEditBoxImp(id, parent, this, rightAligned)));
    setItemListener(this);
    setKeyListener(this);
}

MaskedEditBox::~MaskedEditBox() = default;

// Just stored: each check builds its pattern from m_mask, so a new mask takes effect at the next
// change.
void MaskedEditBox::setMask(std::string mask) {
    m_mask = std::move(mask);
}

void MaskedEditBox::setOptionFlag(bool autofill) {
    m_autofill = autofill;
}

void MaskedEditBox::setBeepOnReject(bool beep) {
    m_beepOnReject = beep;
}

void MaskedEditBox::keyPressed(MvcMgmt::MvcKeyEvent& event) {
    m_lastKey = event.getKeyCode();
    m_savedText = getText();
    getImp()->getSelection(m_savedStart, m_savedEnd);
    m_savedModified = isModified();
}

void MaskedEditBox::itemChanged(MvcMgmt::MvcItemEvent&) {
    if (m_autofilling || m_reverting)
        return; // the box's own change
    if (m_lastKey == MvcMgmt::KeyBackspace)
        return;

    const std::string text = getText();
    // A full box takes nothing more: a key that would add to it (typed
    // between its characters, where the check below would not see the
    // rest) rings the bell and leaves the text as it was.
    if (text.size() > m_savedText.size() && isComplete(m_mask, inCase(m_savedText, std::toupper))) {
        revert(true);
        return;
    }
    const int length = static_cast<int>(text.size());
    int start = 0;
    int end = 0;
    getImp()->getSelection(start, end);
    // Keeps both offsets within the text, so that the index for before and the substr below stay
    // in range.
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    const char before = start > 0 ? text[static_cast<std::size_t>(start - 1)] : '\0';

    RegularExpressions::Regexp pattern(m_mask, false);
    if (!pattern.PartialMatch(inCase(text.substr(0, static_cast<std::size_t>(end)), std::toupper))) {
        revert(m_beepOnReject);
        return;
    }

    const std::vector<std::string> expected = pattern.GetExpectedString();
    const std::set<std::string> ways(expected.begin(), expected.end());
    std::string completion;
    bool select = false;
    // Several ways give just their shared beginning, left unselected; a single way is typed whole
    // and selected.
    if (ways.size() > 1) {
        completion = commonPrefix(ways);
    } else if (ways.size() == 1) {
        completion = *ways.begin();
        // A lone separator is typed but not selected: the user goes on after it.
        select = !(completion.size() == 1 && !std::isalnum(byteOf(completion[0])));
    }
    // Empty means the ways share no beginning or there are none. A continuation that starts with a
    // digit is left to the user.
    if (completion.empty() || std::isdigit(byteOf(completion[0])))
        return;

    // The continuation follows the case of the character before the selection: after "j", "AN"
    // goes in as "an".
    if (before >= 'A' && before <= 'Z')
        completion = inCase(completion, std::toupper);
    else if (before >= 'a' && before <= 'z')
        completion = inCase(completion, std::tolower);

    if (start == length && m_autofill) {
        m_autofilling = true;
        getImp()->replaceSelection(completion);
        m_autofilling = false;
    }
    if (select)
        getImp()->setSelection(start, -1);
}

// The text goes back before the selection, whose offsets belong to it, and the modified flag comes
// last, so that it overrides any effect of setText.
void MaskedEditBox::revert(bool beep) {
    if (beep)
        getImp()->beep();
    m_reverting = true;
    setText(m_savedText);
    getImp()->setSelection(m_savedStart, m_savedEnd);
    if (m_savedModified)
        setModified();
    else
        clearModified();
    m_reverting = false;
}

} // namespace ControlMgmt
