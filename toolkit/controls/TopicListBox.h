#pragma once

#include <string>

#include "toolkit/controls/Control.h"
#include "toolkit/mvc/MvcComponent.h"

namespace GraphicsMgmt {
class Font;
}

namespace TopicMgmt {
class TopicHandle;
}

namespace ControlMgmt {

class Viewport;

// The platform side of the topic list: a list whose every item carries, as
// its object, a heap TopicHandle that its filler made (and frees before
// emptying the list; those still there when the window goes are freed with
// it). Indices reach the window as their low 16 bits.
class TopicListBoxImp {
public:
    TopicListBoxImp() = default;
    TopicListBoxImp(const TopicListBoxImp&) = delete;
    TopicListBoxImp& operator=(const TopicListBoxImp&) = delete;
    virtual ~TopicListBoxImp() = default;

    virtual void addString(std::string text) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setBounds(int x, int y, int width, int height) = 0;
    virtual void setItemData(int index, int value) = 0;
    virtual void setRedraw(bool redraw) = 0;
    // Null repaints all of it.
    virtual void repaint(const GraphicsMgmt::Rect* area) = 0;
    virtual void update() = 0;
    virtual int getItemData(int index) = 0;
    virtual std::string getString(int index) = 0;
    virtual void setItemObject(int index, void* object) = 0;
    virtual void* getItemObject(int index) = 0;
    // 0, the first row, when nothing is selected.
    virtual int getCurSel() = 0;
    // Selects the item and makes it the top row.
    virtual void setCurSel(int index) = 0;
    virtual void resetContent() = 0;
    virtual int getCount() = 0;
    virtual void requestFocus() = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    virtual void setBackgroundColor(GraphicsMgmt::Color color) = 0;
    virtual void setForegroundColor(GraphicsMgmt::Color color) = 0;
    virtual void setFont(GraphicsMgmt::Font font) = 0;
    virtual void clearModified() = 0;
    virtual void setModified() = 0;
    virtual bool isModified() = 0;
    virtual bool hasFocus() = 0;
    // The topic the arrow points at; its row (this very instance, else the
    // last instance of the same topic) is selected when the list shows it.
    virtual void setCurrentTopic(const TopicMgmt::TopicHandle& topic) = 0;
    // The topic of the item becomes the current topic.
    virtual void setMarkedItem(int index) = 0;
    // The first item after `start` whose text begins with the text (without
    // regard to case), round to the top; -1 when none does.
    virtual int findString(int start, std::string text) = 0;
};

SMARTPOINTERS_DECLARE_PTR(TopicListBoxImpPtr, TopicListBoxImp);

// The interview's topics as an indented outline: a status box per topic
// and an arrow at the current one, with a tip for titles too long for their
// row. A double click or Enter raises item event 700 and makes the item's
// topic current; a selection change raises 702. Both carry the selected
// index.
class TopicListBox : public MvcMgmt::MvcComponent, public Control {
public:
    TopicListBox(unsigned short id, Viewport* parent);
    ~TopicListBox() override;

    using MvcMgmt::MvcComponent::setBounds;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void setVisible(bool visible) override;
    // Bounds, layout of the container (which must exist), then the window.
    void setBounds(int x, int y, int width, int height) override;

    // Takes ownership, dropping the earlier implementation.
    virtual void setImp(TopicListBoxImp* imp);
    virtual void addString(std::string text);
    virtual void setItemData(int index, int value);
    virtual void setRedraw(bool redraw);
    virtual void repaint(const GraphicsMgmt::Rect* area);
    virtual void update();
    virtual int getItemData(int index);
    virtual std::string getString(int index);
    virtual void setItemObject(int index, void* object);
    virtual void* getItemObject(int index);
    virtual int getCurSel();
    virtual void setCurSel(int index);
    virtual void resetContent();
    virtual int getCount();
    virtual void setCurrentTopic(const TopicMgmt::TopicHandle& topic);
    virtual void setMarkedItem(int index);
    virtual int findString(int start, std::string text);

    void requestFocus() override;
    void setReadOnly(bool readOnly) override;
    void setBackgroundColor(GraphicsMgmt::Color color) override;
    void setForegroundColor(GraphicsMgmt::Color color) override;
    void setFont(GraphicsMgmt::Font font) override;
    void clearModified() override;
    void setModified() override;
    bool isModified() override;
    bool hasFocus() override;

    TopicListBoxImp* getImp() const { return m_imp.get(); }

private:
    TopicListBoxImpPtr m_imp;
};

} // namespace ControlMgmt
