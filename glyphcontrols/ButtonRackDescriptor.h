#pragma once

#include <string>

namespace GraphicsMgmt {
class Color;
}

namespace ControlMgmt {

class DIBLabelButton;
class DIBLabelButtonRack;

// One pooled button of a rack: made hidden at set-up and lent to an entry
// while the entry shows it. The rack never makes or destroys a button after
// set-up; the pool entry owns its button.
class BtnPoolDesc {
public:
    BtnPoolDesc(short id, DIBLabelButton* button, short type);
    BtnPoolDesc(const BtnPoolDesc&) = delete;
    BtnPoolDesc& operator=(const BtnPoolDesc&) = delete;
    virtual ~BtnPoolDesc();

    // The button's control id.
    short getId() const { return m_id; }
    DIBLabelButton* getButton() const { return m_button; }
    short getType() const { return m_type; }
    bool isInUse() const { return m_inUse; }
    void setInUse(bool inUse) { m_inUse = inUse; }

private:
    short m_id;
    DIBLabelButton* m_button;
    bool m_inUse = false;
    short m_type;
};

// One place of a rack: the texts of the button it shows, the group it goes
// in and the pooled button it has borrowed (none while the place is empty).
class ButtonRackDescriptor {
public:
    ButtonRackDescriptor(std::string altLabel, std::string label, DIBLabelButtonRack* rack);
    ButtonRackDescriptor(const ButtonRackDescriptor&) = delete;
    ButtonRackDescriptor& operator=(const ButtonRackDescriptor&) = delete;
    virtual ~ButtonRackDescriptor() = default;

    const std::string& getLabel() const { return m_label; }
    // The command text kept beside the label.
    const std::string& getAltLabel() const { return m_altLabel; }
    short getItemId() const { return m_itemId; }
    // 0 middle, 1 left, 2 right.
    int getKind() const { return m_kind; }
    bool isShown() const { return m_shown; }
    BtnPoolDesc* getPoolEntry() const { return m_poolEntry; }
    // The borrowed button, its control id and its pool type; null, -1 and
    // -1 while the place holds no button.
    DIBLabelButton* getButton() const;
    short getButtonId() const;
    short getPoolType() const;

    void setLabel(const std::string& label) { m_label = label; }
    void setAltLabel(const std::string& altLabel) { m_altLabel = altLabel; }
    void setShown(bool shown) { m_shown = shown; }
    void setKind(int kind) { m_kind = kind; }
    void setPoolEntry(BtnPoolDesc* entry) { m_poolEntry = entry; }
    void describe(const std::string& altLabel, const std::string& label, short itemId);

    void setEnabled(bool enabled);
    // Gives the button the label colours of a highlighted place. A button
    // of pool type 2 is first exchanged for one of pool type 3, labelled,
    // sized to its label and shown at once.
    void setHighlight(bool highlighted, const GraphicsMgmt::Color& color);

    // Hands the button back to its pool, hidden; the place holds none.
    void releaseButton();
    // Labels the button and makes it as wide as the label plus `extra`, at
    // the bitmap's height; the rack becomes its parent so that moving it
    // marks the rack for layout.
    void fitButton(int extra);

private:
    std::string m_label;
    std::string m_altLabel;
    bool m_shown = false;
    short m_itemId = 0;
    int m_kind = 0;
    BtnPoolDesc* m_poolEntry = nullptr;
    DIBLabelButtonRack* m_rack;
};

} // namespace ControlMgmt
