#pragma once

#include <string>
#include <utility>
#include <vector>

#include "toolkit/controls/ComboBox.h"

namespace Properties {
class DisplayValuePairs;
}

namespace ControlMgmt {

class Viewport;

// A combo box whose items pair a display text with a stored value: the user
// sees and picks display texts, the program reads and selects stored
// values. Item i shows pair i.
class DisplayValueComboBox : public ComboBox {
public:
    // A drop-down list when restricted, else a box the user may type into.
    DisplayValueComboBox(unsigned short id, Viewport* parent, bool restricted);
    ~DisplayValueComboBox() override;

    // An item whose stored value is its display text.
    short addString(std::string text) override;
    // The stored value of the item; "" for an index the list does not have.
    std::string getString(unsigned short index) override;
    void resetContent() override;
    // The first item whose stored value is exactly the value, else -1; the
    // start is not used.
    int findStringExact(int start, std::string value) override;
    // Selects the item of the stored value. An unknown value is the text
    // itself in a box the user may type into (the list gains it as an item
    // of its own); a drop-down list answers -1 and keeps its selection.
    int selectString(std::string value) override;
    // The stored value of the item shown, or what the user typed; "" in a
    // drop-down list with nothing chosen.
    std::string getText() override;

    short addPair(std::string display, std::string value);
    // The list becomes the pairs, in their order.
    void setPairs(const Properties::DisplayValuePairs& pairs);
    // "" for an index the list does not have.
    std::string getDisplayText(unsigned short index);
    bool isRestricted() const { return m_restricted; }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    bool m_restricted;
};

} // namespace ControlMgmt
