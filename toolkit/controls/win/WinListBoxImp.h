#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/mfc/CListBox.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/graphics/Font.h"

namespace MvcMgmt {
class MvcComponent;
class MvcDispatcher;
} // namespace MvcMgmt

namespace ControlMgmtImp {

// A list box on Win32: a list-box window object, which it owns; deleting
// the implementation destroys the window.
class WinListBoxImp : public virtual ControlMgmt::ListBoxImp {
public:
    // No window yet: create makes one.
    WinListBoxImp() = default;
    // Takes over a list-box object made elsewhere (a frame's own list).
    explicit WinListBoxImp(CListBox* peer) : m_peer(peer) {}
    ~WinListBoxImp() override;

    // An owner-drawn peer for the source component when there is one, else
    // a plain list box, made in the parent window with the style; whether
    // the window was made is not checked.
    static WinListBoxImp* create(DWORD style, const RECT& rect, CWnd* parentWindow, unsigned id,
                                 MvcMgmt::MvcComponent* source);

    void addString(std::string text) override;
    void setVisible(bool visible) override;
    void setBounds(int x, int y, int width, int height) override;
    void setItemData(int index, int value) override;
    int getItemData(int index) override;
    std::string getString(int index) override;
    void setItemObject(int index, void* object) override;
    void* getItemObject(int index) override;
    int getCurSel() override;
    void setCurSel(int index) override;
    void scrollToItem(int index) override;
    void resetContent() override;
    int getCount() override;
    void requestFocus() override;
    // The list has no read-only state, colours or modified flag of its own.
    void setReadOnly(bool) override {}
    void setBackgroundColor(GraphicsMgmt::Color) override {}
    void setForegroundColor(GraphicsMgmt::Color) override {}
    void setFont(GraphicsMgmt::Font font) override;
    void clearModified() override {}
    void setModified() override {}
    bool isModified() override { return false; }
    bool hasFocus() override;
    void selectString(std::string text) override;
    // Mask from the patterns (one pattern "*.ext"; patterns of one length
    // "*.<common start>*"; else "*.*"), files only (no folders), and with
    // several patterns only names whose extension is one of them (without
    // regard to case). Empty patterns are skipped.
    int fillFromDirectory(IOMgmt::FileNamePtr& folder, std::string patterns) override;
    GraphicsMgmt::Color getSelectedTextColor(int index) override;
    GraphicsMgmt::Color getSelectedBackgroundColor() override;
    GraphicsMgmt::Color getTextColor(int index) override;
    GraphicsMgmt::Color getBackgroundColor() override;
    void drawFocusRect(GraphicsMgmt::GraphicsImp* graphics, const GraphicsMgmt::Rect& rect) override;

    CListBox* getPeer() const { return m_peer; }
    void setPeer(CListBox* peer) { m_peer = peer; }

private:
    CListBox* m_peer = nullptr;
};

// The window of an owner-drawn list box: its items are drawn by its front
// through paint event 931, and its double clicks (700) and selection
// changes (702) become item events, each with the selected index.
class WinOwnerDrawnListBoxPeer : public CListBox {
public:
    explicit WinOwnerDrawnListBoxPeer(MvcMgmt::MvcComponent* source);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Rows 16 pixels high.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

private:
    MvcMgmt::MvcDispatcher* m_dispatcher;
    MvcMgmt::MvcComponent* m_source;
};

// The folder a file list shows: the folder's full name, or the current
// directory when there is no folder (the caller's pointer then receives it
// when `setNullFolder`) or its name is empty.
std::string listedFolder(IOMgmt::FileNamePtr& folder, bool setNullFolder);
// Adds to the list every name the search path matches (folders, "." and ".."
// too) and, when `extensions` is given, whose last four characters (the
// whole name when it is shorter) are one of them exactly, case counting;
// answers how many.
int addFileNames(CListBox& list, const std::string& searchPath, const std::set<std::string>* extensions);

} // namespace ControlMgmtImp
