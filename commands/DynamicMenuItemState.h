#pragma once

#include <string>
#include <vector>

namespace UIMgmt {

class MenuPresentationModel;

// What the frame does to its menu for one state, after asking the state to
// update itself.
enum MenuItemAction : int {
    MenuAction_SetText = 0,        // the item commandId gets the text
    MenuAction_InsertBefore = 1,   // a new item commandId is put before anchorId
    MenuAction_Delete = 2,         // the item commandId goes
    MenuAction_DeleteByText = 3,   // in the drop-down at menuPosition, the item showing text goes
    MenuAction_MoveAfterAnchor = 4 // the item commandId goes, then comes back after anchorId
};

// One adjustment of a menu item that depends on the model's state.
class DynamicMenuItemState {
public:
    DynamicMenuItemState(short commandId, short anchorId) : m_commandId(commandId), m_anchorId(anchorId) {}
    DynamicMenuItemState(short commandId, short anchorId, int menuPosition, std::string text)
        : m_commandId(commandId), m_anchorId(anchorId), m_menuPosition(menuPosition),
          m_text(std::move(text)) {}
    DynamicMenuItemState(const DynamicMenuItemState&) = delete;
    DynamicMenuItemState& operator=(const DynamicMenuItemState&) = delete;

    virtual ~DynamicMenuItemState() = default;
    // Answers the action to take and the item's text.
    virtual void update(MenuPresentationModel* model, int* action, std::string* text) = 0;
    virtual void setMenuPosition(int position) { m_menuPosition = position; }
    virtual void setText(const std::string& text) { m_text = text; }
    virtual int getMenuPosition() const { return m_menuPosition; }
    virtual const std::string& getText() const { return m_text; }

    short getCommandId() const { return m_commandId; }
    short getAnchorId() const { return m_anchorId; }

private:
    short m_commandId;
    short m_anchorId;
    int m_menuPosition = -1;
    std::string m_text;
};

// A state whose update is a plain function of the model.
class FunctionMenuItemState : public DynamicMenuItemState {
public:
    using Function = void (*)(MenuPresentationModel* model, int* action, std::string* text);

    FunctionMenuItemState(short commandId, Function function, short anchorId)
        : DynamicMenuItemState(commandId, anchorId), m_function(function) {}
    FunctionMenuItemState(short commandId, Function function, short anchorId, int menuPosition,
                          std::string text)
        : DynamicMenuItemState(commandId, anchorId, menuPosition, std::move(text)), m_function(function) {}

    void update(MenuPresentationModel* model, int* action, std::string* text) override {
        m_function(model, action, text);
    }

private:
    Function m_function;
};

// Walks a model's list of states in insertion order; the states stay the
// model's.
class DynamicMenuItemStateIter {
public:
    explicit DynamicMenuItemStateIter(const std::vector<DynamicMenuItemState*>& states) : m_states(states) {}

    bool atEOL() const { return m_position >= m_states.size(); }
    // Throws MavletException past the end.
    DynamicMenuItemState* getDynamicMenuItemState() const;
    void next() {
        if (!atEOL())
            ++m_position;
    }

private:
    std::vector<DynamicMenuItemState*> m_states;
    std::size_t m_position = 0;
};

} // namespace UIMgmt
