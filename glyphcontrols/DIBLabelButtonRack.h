#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "glyphs/compilers/CompiledButtonInfo.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/mvc/MvcContainer.h"

namespace ControlMgmt {

class BtnPoolDesc;
class ButtonRackDescriptor;
class RackButtonLayoutMgr;
class Viewport;

// A strip of labelled bitmap buttons whose set changes while its window is
// open: the buttons a page asks for (Back, Continue, task buttons ...).
//
// At set-up the owner makes typed pools of hidden buttons; afterwards the
// rack never makes or destroys a button. Each time the page changes the
// owner hands over the page's button descriptions: every place of the rack
// borrows a button of the type its description names, and places no longer
// needed give theirs back. The buttons' windows are children of the pool's
// parent window, so their positions and the rack's bounds are in that
// window's coordinates. The buttons are not the rack's children; the rack
// is only their parent, so that moving one marks the rack for layout.
//
// A click reaches the pool's parent window as the button's command; its
// controllers ask the rack what the id stands for (getButtonLabel,
// getButtonCommand, getButtonItemId). The rack handles no event.
class DIBLabelButtonRack : public MvcMgmt::MvcContainer {
public:
    // `capacity` places, `gap` pixels between buttons (and added to each
    // button's width). The parent is not used: each pool names its own.
    DIBLabelButtonRack(unsigned short capacity, unsigned short gap, Viewport* parent);
    ~DIBLabelButtonRack() override;

    using MvcMgmt::MvcComponent::setBounds;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    // Shows or hides the buttons of the shown places; the rack's own flag
    // keeps its value.
    void setVisible(bool visible) override;
    int getHeight() const override;
    int getWidth() const override;
    void setBounds(int x, int y, int width, int height) override;
    // Enables the buttons of the shown places; the rack's own flag keeps
    // its value.
    void setEnabled(bool enabled) override;

    // Shows the buttons of the shown places; owners call it after
    // setButtons.
    virtual void updateButtons();
    virtual unsigned short getGap() const { return m_gap; }
    // The rack's own orientation, used by getWidth and getHeight; the
    // layout manager keeps its own.
    virtual void setVertical() { m_vertical = true; }
    virtual void setHorizontal() { m_vertical = false; }
    virtual bool isVertical() const { return m_vertical; }
    // Fills the first `count` places from the descriptions, in order: each
    // keeps its button when the pool type (the description's style) stays,
    // else borrows the lowest free button of the new type. The other places
    // become empty and give their buttons back. Clears the highlight. The
    // new buttons are not shown yet (updateButtons) nor placed (the layout).
    //
    // Checked before anything changes: more places than the rack has
    // throws MavletException, fewer descriptions than `count`
    // std::out_of_range, and a missing or too small pool the exception of
    // getButtonTypeFromPool.
    virtual void setButtons(unsigned short count, std::vector<GlyphMgmt::CompiledButtonInfo> descriptions);
    // What the button with this control id stands for: "" and -1 when no
    // place holds it.
    virtual std::string getButtonLabel(short buttonId) const;
    virtual std::string getButtonCommand(short buttonId) const;
    virtual short getButtonItemId(short buttonId) const;
    // The label of the place at `index`, from 0; "" past the last place.
    virtual std::string getLabelAt(unsigned short index) const;
    // Highlights the first place with this label (ignoring case), or the
    // second place for an empty label; then, unless keepFocus, focuses the
    // default button. The rack is validated in every case.
    virtual void highlightButton(std::string label, bool keepFocus);
    virtual void setButtonEnabled(std::string label, bool enabled);
    // The label colour of a highlighted button of pool type 0.
    virtual void setTextColor(GraphicsMgmt::Color color) { m_textColor = color; }
    // The number of shown places.
    virtual unsigned short getButtonCount() const { return m_shownCount; }

    // Makes `count` hidden buttons with the ids firstId, firstId + 1 ...
    // in `parent`'s window, drawn from the bitmap strip (leftCap,
    // rightCapStart and stateWidth place its caps) with the pool font
    // fontId. Throws MavletException when the type has a pool already.
    void createButtonPool(short firstId, unsigned short count, short type, Viewport* parent,
                          std::string bitmapName, short leftCap, short rightCapStart, short stateWidth,
                          int fontId);
    // Lends the lowest free button of the pool. Throws MavletException when
    // there is no such pool or it has no free button left.
    BtnPoolDesc* getButtonTypeFromPool(short type);
    // Every place; the first getButtonCount are shown.
    const std::vector<ButtonRackDescriptor*>& getButtons() const { return m_entries; }
    // The highlighted button, or the last one when none is.
    void focusDefaultButton();
    // Moves the focus through the buttons, as Tab and Shift+Tab do; false
    // when it leaves the rack (no button keeps it in the rack's count).
    bool focusPreviousButton();
    bool focusNextButton();
    // No button has the focus through the rack any more: the next move
    // starts again from the rack's first (or last) button.
    void clearFocus() { m_focusIndex = -1; }

private:
    // Throws what getButtonTypeFromPool would when setButtons cannot be
    // served.
    void checkButtons(unsigned short count, const std::vector<GlyphMgmt::CompiledButtonInfo>& descriptions);
    void clearHighlight();
    void focusEntry(int index);
    // The place that has the focus through the rack, or -1; a place past
    // the shown ones (left from a page with more buttons) counts as none.
    int currentFocus();
    // The place whose button has this control id, or null.
    const ButtonRackDescriptor* findById(short buttonId) const;

    std::map<short, std::vector<std::unique_ptr<BtnPoolDesc>>> m_pools;
    bool m_vertical = false;
    unsigned short m_capacity;
    unsigned short m_shownCount = 0;
    unsigned short m_gap;
    int m_highlighted = -1;
    int m_focusIndex = -1;
    std::vector<ButtonRackDescriptor*> m_entries;
    GraphicsMgmt::Color m_textColor;
    std::unique_ptr<RackButtonLayoutMgr> m_layout;
};

} // namespace ControlMgmt
