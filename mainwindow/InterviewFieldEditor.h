#pragma once

#include <string>

#include "core/mvc/MvcObserver.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "html/elements/MVFormFieldElement.h"

namespace MvcMgmt {
class MvcKeyEvent;
}

namespace UIMgmt {

// Edits one form field of an interview page at a time: it takes over the
// element with the focus, fills it with the field's value, checks and
// completes what the user types against the field's pattern, and commits
// the value to the data tier when the element is left (a box ticked or an
// option chosen, at once). A value the data tier refuses keeps the user in
// the field. There is at most one editor.
class InterviewFieldEditor : public MvcMgmt::MvcObserver {
public:
    // The toolkit's key codes the editor acts on.
    enum : int { KeyEnter = 1, KeyBackspace = 2, KeyTab = 3 };

    // Follows the data tier's edits (1169) and field-property edits (1175).
    InterviewFieldEditor();
    InterviewFieldEditor(const InterviewFieldEditor&) = delete;
    InterviewFieldEditor& operator=(const InterviewFieldEditor&) = delete;
    ~InterviewFieldEditor() override;

    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;
    virtual void keyPressed(MvcMgmt::MvcKeyEvent& event);
    virtual void keyReleased(MvcMgmt::MvcKeyEvent& event);
    virtual void watchMessage(const short& id);
    virtual void unwatchMessage(const short& id);

    // Starts editing the element's field in that copy of the return's
    // forms; false (and nothing changes) while the last commit stands
    // refused.
    bool beginEdit(const DataMgmt::TaxReturnHandle& taxReturn, const HTMLMgmt::MVFormFieldElementPtr& element,
                   short copy, bool selectAll);
    // Stores the element's text in its field; true when accepted or when
    // there is nothing to commit.
    bool commitEdit();
    // Whether the element holds an entry not yet stored: text typed or an
    // option chosen since the editor last filled it.
    bool hasUncommittedEntry() const;
    // A check box or radio button is stored at the click, and an option
    // chosen in a list as it is chosen (with the mouse or the keys).
    void commitCheckable();
    void reset();
    const HTMLMgmt::MVFormFieldElementPtr& getElement() const { return m_element; }
    // The field being edited; empty when there is no element.
    DataMgmt::FormFieldHandle getEditedField() const;
    void setFocusElement(const HTMLMgmt::MVFormFieldElementPtr& element) { m_focusElement = element; }
    bool lastCommitSucceeded() const { return m_commitStatus == 0; }
    bool lastKeyWasTab() const { return m_keyCode == KeyTab; }
    // Gives the focus back to the element being edited.
    void refocus();

    // The editor of the program; null when none exists.
    static InterviewFieldEditor* getCurrent();

private:
    void announceField();
    bool hasUnstoredChoice() const;
    void showCommittedText();
    bool isEditedField(const DataMgmt::FormFieldHandle& field) const;
    void completeTyping(int keyCode);
    void restoreSavedText();

    DataMgmt::TaxReturnHandle m_taxReturn;
    DataMgmt::FormFieldHandle m_field;
    HTMLMgmt::MVFormFieldElementPtr m_element;
    short m_copy = 0;
    int m_commitStatus = 0;
    std::string m_pattern;
    int m_keyCode = -1;
    bool m_autofill = false;
    bool m_writing = false;
    bool m_restoring = false;
    std::string m_savedText;
    // The element's text as the editor last filled it.
    std::string m_filledText;
    HTMLMgmt::MVFormFieldElementPtr m_focusElement;
};

// The element the interview's editor edits; null when there is none.
HTMLMgmt::MVFormFieldElementPtr getCurrentInterviewElement();
// Whether the interview's editor has an element that is its page's active
// element.
bool isInterviewElementActive();

} // namespace UIMgmt
