/*
 * Drives a Win32 list box with LB_ messages and fills it with file names. WinListBoxImp forwards
 * toolkit calls to the window object in m_peer, which must be set before they run. Filling takes
 * the search mask from parsePatterns and the folder from listedFolder, and addFileNames does the
 * search. In the other direction, the owner-drawn peer catches what the parent reflects to it,
 * selection changes, double clicks and drawing requests, and passes it to the dispatcher with its
 * source component.
 */
#include "toolkit/controls/win/WinListBoxImp.h"

#include <set>
#include <vector>

#include "datatier/io/FileName.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/win/WinControlSupport.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/mvc/MvcDispatcher.h"

namespace ControlMgmtImp {

namespace {

// The last four characters of a name, or the whole name when it is shorter.
std::string lastFour(const std::string& name) {
    return name.size() < 4 ? name : name.substr(name.size() - 4);
}

std::string currentDirectory() {
    char buffer[MAX_PATH] = "";
    // On success the answer is the length without the closing null; for a buffer that is too small
    // it is the size needed, so MAX_PATH or more means no path was written. That case and a
    // failure, 0, both give an empty string.
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, buffer);
    return length > 0 && length < MAX_PATH ? std::string(buffer, length) : std::string();
}

// The extensions of ";"-separated patterns (" *.txt; log" gives ".txt" and
// ".log"), how many pieces gave them, and the part after "*" of the mask
// that finds them all. An empty piece, or one of blanks only, throws the
// string's std::out_of_range.
struct FilePatterns {
    std::set<std::string> extensions;
    int pieces = 0;
    std::string searchExtension;
};

FilePatterns parsePatterns(std::string patterns) {
    FilePatterns result;
    patterns += ';';
    std::size_t start = 0;
    for (std::size_t end = patterns.find(';'); end != std::string::npos;
         start = end + 1, end = patterns.find(';', start)) {
        const std::string text = patterns.substr(start, end - start);
        std::string piece = text.substr(text.find_first_not_of(' '));
        if (piece[0] == '*')
            piece.erase(0, 1);
        if (piece.empty() || piece[0] != '.')
            piece.insert(0, ".");
        result.extensions.insert(piece);
        // The first piece becomes the mask and later ones widen it: ".txt" then ".tab" gives
        // ".t*", cut at the first character that differs. A further ".tmp" differs in length from
        // ".t*" and gives ".*".
        std::string& search = result.searchExtension;
        if (result.pieces++ == 0) {
            search = piece;
        } else if (piece.size() != search.size()) {
            search = ".*";
        } else {
            for (std::size_t i = 1; i < piece.size(); ++i) {
                if (piece[i] != search[i]) {
                    search = search.substr(0, i) + "*";
                    break;
                }
            }
        }
    }
    return result;
}

} // namespace

std::string listedFolder(IOMgmt::FileNamePtr& folder, bool setNullFolder) {
    if (folder.isNull()) {
        const std::string directory = currentDirectory();
        if (setNullFolder)
            folder = IOMgmt::FileNamePtr(new IOMgmt::FileName(directory));
        return directory;
    }
    const std::string name = folder->getDisplayName(-1);
    return name.empty() ? currentDirectory() : name;
}

int addFileNames(CListBox& list, const std::string& searchPath, const std::set<std::string>* extensions) {
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(searchPath.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int added = 0;
    do {
        const std::string name = found.cFileName;
        // In a do-while, continue goes to the condition, so a rejected name still moves the search
        // on to the next one.
        if (extensions && extensions->count(lastFour(name)) == 0)
            continue;
        list.AddString(name.c_str());
        ++added;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return added;
}

// ---------------------------------------------------------------- WinListBoxImp

WinListBoxImp::~WinListBoxImp() {
    delete m_peer;
}

WinListBoxImp* WinListBoxImp::create(DWORD style, const RECT& rect, CWnd* parentWindow, unsigned id,
                                     MvcMgmt::MvcComponent* source) {
    CListBox* peer = source ? new WinOwnerDrawnListBoxPeer(source) : new CListBox;
    peer->CreateEx(0, "ListBox", "", style, rect, parentWindow, id & 0xFFFF);
    return new WinListBoxImp(peer);
}

void WinListBoxImp::addString(std::string text) {
    m_peer->AddString(text.c_str());
}

void WinListBoxImp::setVisible(bool visible) {
    showAndEnable(*m_peer, visible);
}

void WinListBoxImp::setBounds(int x, int y, int width, int height) {
    m_peer->MoveWindow(x, y, width, height, TRUE);
}

// An item has a single data value, shared with setItemObject: storing a number replaces an object
// kept there, and the reverse.
void WinListBoxImp::setItemData(int index, int value) {
    m_peer->SendMessage(LB_SETITEMDATA, lowIndex(index), value);
}

int WinListBoxImp::getItemData(int index) {
    // The cast keeps 32 bits, so an object must be read with getItemObject. An LB_ERR answer, -1,
    // looks the same as a stored -1.
    return static_cast<int>(m_peer->SendMessage(LB_GETITEMDATA, lowIndex(index)));
}

std::string WinListBoxImp::getString(int index) {
    // The length leaves out the closing null, which LB_GETTEXT writes too, hence the extra
    // character below. LB_ERR is negative and gives an empty string.
    const auto length = static_cast<int>(m_peer->SendMessage(LB_GETTEXTLEN, lowIndex(index)));
    if (length < 0)
        return std::string();
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    m_peer->SendMessage(LB_GETTEXT, lowIndex(index), reinterpret_cast<LPARAM>(text.data()));
    return std::string(text.data());
}

void WinListBoxImp::setItemObject(int index, void* object) {
    m_peer->SendMessage(LB_SETITEMDATA, lowIndex(index), reinterpret_cast<LPARAM>(object));
}

// An index the list does not have gives no object.
void* WinListBoxImp::getItemObject(int index) {
    const LRESULT data = m_peer->SendMessage(LB_GETITEMDATA, lowIndex(index));
    return data == LB_ERR ? nullptr : reinterpret_cast<void*>(data);
}

int WinListBoxImp::getCurSel() {
    return static_cast<int>(m_peer->SendMessage(LB_GETCURSEL));
}

void WinListBoxImp::setCurSel(int index) {
    m_peer->SendMessage(LB_SETCURSEL, lowIndex(index));
}

void WinListBoxImp::scrollToItem(int index) {
    // Keeps two rows in view above the item: item 5 puts item 3 at the top. Items 0 and 1 have
    // fewer than two rows above them and go to the very top.
    m_peer->SendMessage(LB_SETTOPINDEX, lowIndex(index == 0 || index == 1 ? 0 : index - 2));
}

void WinListBoxImp::resetContent() {
    m_peer->SendMessage(LB_RESETCONTENT);
}

int WinListBoxImp::getCount() {
    return static_cast<int>(m_peer->SendMessage(LB_GETCOUNT));
}

void WinListBoxImp::requestFocus() {
    m_peer->SetFocus();
}

void WinListBoxImp::setFont(GraphicsMgmt::Font font) {
    setWindowFont(*m_peer, font);
}

bool WinListBoxImp::hasFocus() {
    return isFocusWindow(*m_peer);
}

void WinListBoxImp::selectString(std::string text) {
    // The search starts behind item 0 and wraps round, so item 0 is tried last: with equal strings
    // at 0 and 3, item 3 is selected. The whole string must match, without regard to case.
    const LRESULT found = m_peer->SendMessage(LB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    m_peer->SendMessage(LB_SETCURSEL, lowIndex(static_cast<int>(found)));
}

// For the folder C:\data, "*.txt;*.tab" searches "C:\data\*.t*", and the extension set then keeps
// only the kinds asked for. With one pattern the mask alone decides and no set is passed. The
// names join those already listed; the list is not emptied first.
int WinListBoxImp::fillFromDirectory(IOMgmt::FileNamePtr& folder, std::string patterns) {
    const FilePatterns parsed = parsePatterns(std::move(patterns));
    std::string path = listedFolder(folder, true);
    if (path.empty() || path.back() != '\\')
        path += '\\';
    path += "*" + parsed.searchExtension;
    return addFileNames(*m_peer, path, parsed.pieces > 1 ? &parsed.extensions : nullptr);
}

GraphicsMgmt::Color WinListBoxImp::getSelectedTextColor(int) {
    return systemColor(COLOR_HIGHLIGHTTEXT);
}

GraphicsMgmt::Color WinListBoxImp::getSelectedBackgroundColor() {
    return systemColor(COLOR_HIGHLIGHT);
}

GraphicsMgmt::Color WinListBoxImp::getTextColor(int) {
    return systemColor(COLOR_WINDOWTEXT);
}

GraphicsMgmt::Color WinListBoxImp::getBackgroundColor() {
    return systemColor(COLOR_WINDOW);
}

void WinListBoxImp::drawFocusRect(GraphicsMgmt::GraphicsImp* graphics, const GraphicsMgmt::Rect& rect) {
    // The namespace must be named: inside the class a plain drawFocusRect finds this member first,
    // which would then call itself.
    ControlMgmtImp::drawFocusRect(graphics, rect);
}

// ---------------------------------------------------------------- WinOwnerDrawnListBoxPeer

WinOwnerDrawnListBoxPeer::WinOwnerDrawnListBoxPeer(MvcMgmt::MvcComponent* source)
    : m_dispatcher(MvcMgmt::MvcDispatcher::getInstance()), m_source(source) {}

// TRUE marks the two notifications as handled, so the parent does no more with them. Other
// messages must reach the base class, which turns WM_DRAWITEM and WM_MEASUREITEM into calls of
// DrawItem and MeasureItem. Windows sends these notifications only for a list with the LBS_NOTIFY
// style, which the caller of create has to pass.
BOOL WinOwnerDrawnListBoxPeer::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        const WORD code = HIWORD(wParam);
        if (code == LBN_DBLCLK || code == LBN_SELCHANGE) {
            raiseItemEvent(m_dispatcher, m_source, code == LBN_DBLCLK ? 700 : 702, GetCurSel());
            return TRUE;
        }
    }
    return CListBox::OnChildNotify(message, wParam, lParam, pResult);
}

void WinOwnerDrawnListBoxPeer::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    raiseItemPaint(m_dispatcher, m_source, *lpDrawItemStruct);
}

void WinOwnerDrawnListBoxPeer::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight = 16;
}

} // namespace ControlMgmtImp
