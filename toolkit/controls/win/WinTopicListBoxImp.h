#pragma once

#include <string>

#include "datatier/topics/TopicHandle.h"
#include "platform/mfc/CListBox.h"
#include "toolkit/controls/TopicListBox.h"
#include "toolkit/controls/win/WinListBoxImp.h"
#include "toolkit/graphics/Font.h"

struct BubbleHelpInfo;

namespace ControlMgmtImp {

// The window of the topic list. Each row shows its topic's title indented
// by nesting level (bold for the two top levels, red for a top-level topic
// that needs attention), a status box, and an arrow at the current topic.
// A double click or Enter activates the selected row (event 700), a
// selection change raises 702; a title too long for its row gives a tip.
class WinTopicListBoxPeer : public CListBox {
public:
    explicit WinTopicListBoxPeer(MvcMgmt::MvcComponent* source);
    // Frees the topics of the items still there.
    ~WinTopicListBoxPeer() override;

    const TopicMgmt::TopicHandle& getCurrentTopic() const { return m_current; }
    // Selects the row of the topic: this very instance, else the last
    // instance of the same topic; none leaves the selection.
    void setCurrentTopic(const TopicMgmt::TopicHandle& topic);
    void setMarkedItem(int index);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Enter activates; the list then does its own handling of every key.
    int VKeyToItem(UINT nKey, UINT nIndex) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Rows 19 pixels high.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    // The interview's background under the rows.
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The topic an item carries; null for none.
    TopicMgmt::TopicHandle* topicOf(int index) const;
    void deleteTopics();
    void activate();
    LRESULT onGetBubbleHelpInfo(BubbleHelpInfo* record);
    std::string itemText(int index) const;

    MvcMgmt::MvcDispatcher* m_dispatcher;
    MvcMgmt::MvcComponent* m_source;
    // Status boxes 147 to 151 and the arrow 203.
    HICON m_tickBox;
    HICON m_whiteBox;
    HICON m_greyBox;
    HICON m_paleGreenBox;
    HICON m_greenBox;
    HICON m_arrow;
    TopicMgmt::TopicHandle m_current;
    CRect m_currentRow;
    // The tip shown, kept while it shows.
    std::string m_tip;
};

// The topic list on Win32, over a WinTopicListBoxPeer it owns.
class WinTopicListBoxImp : public ControlMgmt::TopicListBoxImp {
public:
    explicit WinTopicListBoxImp(WinTopicListBoxPeer* peer);

    // The peer's window with the style plus LBS_WANTKEYBOARDINPUT (so that
    // it sees Enter), in the parent window.
    static WinTopicListBoxImp* create(DWORD style, const RECT& rect, CWnd* parentWindow,
                                      MvcMgmt::MvcComponent* source, unsigned id);

    void addString(std::string text) override { m_list.addString(std::move(text)); }
    void setVisible(bool visible) override { m_list.setVisible(visible); }
    void setBounds(int x, int y, int width, int height) override { m_list.setBounds(x, y, width, height); }
    void setItemData(int index, int value) override { m_list.setItemData(index, value); }
    void setRedraw(bool redraw) override;
    void repaint(const GraphicsMgmt::Rect* area) override;
    void update() override;
    int getItemData(int index) override { return m_list.getItemData(index); }
    std::string getString(int index) override { return m_list.getString(index); }
    void setItemObject(int index, void* object) override { m_list.setItemObject(index, object); }
    void* getItemObject(int index) override { return m_list.getItemObject(index); }
    // 0, the first row, when nothing is selected.
    int getCurSel() override;
    void setCurSel(int index) override;
    void resetContent() override { m_list.resetContent(); }
    int getCount() override { return m_list.getCount(); }
    void requestFocus() override { m_list.requestFocus(); }
    void setReadOnly(bool) override {}
    void setBackgroundColor(GraphicsMgmt::Color) override {}
    void setForegroundColor(GraphicsMgmt::Color) override {}
    // The rows choose their fonts themselves.
    void setFont(GraphicsMgmt::Font) override {}
    void clearModified() override {}
    void setModified() override {}
    bool isModified() override { return false; }
    bool hasFocus() override { return m_list.hasFocus(); }
    void setCurrentTopic(const TopicMgmt::TopicHandle& topic) override { m_peer->setCurrentTopic(topic); }
    void setMarkedItem(int index) override { m_peer->setMarkedItem(index); }
    int findString(int start, std::string text) override;

    WinTopicListBoxPeer* getPeer() const { return m_peer; }

private:
    WinTopicListBoxPeer* m_peer;
    // The list operations, over the peer it owns.
    WinListBoxImp m_list;
};

} // namespace ControlMgmtImp
