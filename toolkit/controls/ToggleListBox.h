#pragma once

#include <string>

#include "toolkit/controls/ListBox.h"

namespace ControlMgmt {

// The platform side of a toggle list: a list box whose items carry an
// on/off mark and a value. Items added with the plain addString have
// neither: they read as off with value 0, and toggling them does nothing.
class ToggleListBoxImp : public virtual ListBoxImp {
public:
    virtual void addToggleItem(std::string text, int value, bool toggled) = 0;
    // Index -1 appends.
    virtual void insertToggleItem(short index, std::string text, int value, bool toggled) = 0;
    virtual int getItemValue(short index) = 0;
    virtual bool isItemToggled(int index) = 0;
    // Neither raises an event: only the user's toggling does.
    virtual void setItemToggled(int index, bool toggled) = 0;
    virtual void toggleItem(int index) = 0;
};

// A list whose items the user switches on and off with a click on their
// mark or with the space bar; each such switch raises item event 703 with
// the item's index.
class ToggleListBox : public ListBox {
public:
    ToggleListBox(unsigned short id, Viewport* parent);

    // Always throws MavletException: items come with addToggleItem.
    void addString(std::string text) override;

    void addToggleItem(std::string text, int value, bool toggled);
    int getItemValue(unsigned short index);
    bool isItemToggled(int index);
    void setItemToggled(int index, bool toggled);

private:
    ToggleListBoxImp* m_toggleImp;
};

} // namespace ControlMgmt
