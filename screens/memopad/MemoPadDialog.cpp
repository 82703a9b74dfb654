/*
 * Runs the single memo pad window: loads the note from the federal return, lets the user edit,
 * print or close it, and stores it again. openMemo shows the window, dialogInitialized builds a
 * fresh MemoPadViewport for it, and only then is the stored text put into the edit box. The
 * viewport passes its button commands back to the dialog. m_open marks a loaded note that has not
 * been through saveMemo yet, so the several ways of closing lead to one save.
 */
#include "screens/memopad/MemoPadDialog.h"

#include "datatier/base/MavletException.h"
#include "datatier/model/TaxReturnHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "printing/PrintMgr.h"
#include "screens/ComponentHelpers.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"

namespace UIMgmt {

namespace {

constexpr const char* MemoKey = "ui_memo";
// Shared by layoutContainer and paint; both must use the same heights, or the buttons would not
// sit on the painted strip.
constexpr int StripHeight = 35;
constexpr int BandHeight = 3;
// The control factory's ids: OK, then the user ids from 12.
constexpr int CloseId = 1, PrintId = 13, HelpId = 14, TextId = 15;

MemoPadDialog* g_instance = nullptr;

} // namespace

// Places the buttons from the right edge inwards, each with a gap of 10 to its right, so Close is
// outermost. In a pane 400 wide and 200 high the text gets 400 by 162, the buttons start at y 165,
// and with their widths of 83, 74 and 74 Close lands at x 307, Print at 223 and Help at 139. Below
// a height of 38 the text height stays at 0 instead of going negative.
void MemoPadLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    const GraphicsMgmt::Rect b = container->getBounds();
    const int textWidth = b.getWidth();
    const int textHeight = std::max(0, b.getHeight() - StripHeight - BandHeight);
    int x = textWidth;
    const int y = textHeight + BandHeight;
    for (int id : {CloseId, PrintId, HelpId}) {
        if (MvcMgmt::MvcComponent* button = child(container, id)) {
            const GraphicsMgmt::Size size = button->getPreferredSize();
            x -= size.width + 10;
            button->setBounds(x, y, size.width, size.height);
        }
    }
    if (MvcMgmt::MvcComponent* text = child(container, TextId))
        text->setBounds(0, 0, textWidth, textHeight);
}

const GraphicsMgmt::Size& MemoPadLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    // The three buttons and their gaps take 261 of the 290, and the strip and band leave 82 of the
    // 120 for text. The size is set on the container first because the result is handed back from
    // there.
    container->setPreferredSize(290, 120);
    return container->getPreferredSizeValue();
}

const GraphicsMgmt::Size& MemoPadLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setMinimumSize(-1, -1);
    return container->getMinimumSizeValue();
}

const GraphicsMgmt::Size& MemoPadLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    return container->getMaximumSizeValue();
}

MemoPadViewport::MemoPadViewport(MemoPadDialog* dialog) : m_dialog(dialog) {
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_White));
}

MemoPadViewport::~MemoPadViewport() {
    // The layout manager is detached before it is deleted, so the container is not left pointing
    // at it. If buildContent never ran, m_layout is null and the delete does nothing.
    setLayout(nullptr);
    delete m_layout;
}

// The id serves both as the button's command and as its key in the container, so onCommand and the
// layout manager must use the same ids. The layout reads the preferred size, so that one decides
// the space a button gets.
void MemoPadViewport::addButton(int id, const char* bitmap, int width, int height) {
    auto* button = new ControlMgmt::DIBButton(bitmap, static_cast<unsigned short>(id), this);
    addWithKey(MvcMgmt::MvcComponentPtr(button), id);
    button->setSize(width, height);
    button->setPreferredSize(width, height);
    button->setMinimumSize(width, height);
    button->setMaximumSize(width, height);
}

void MemoPadViewport::buildContent() {
    m_layout = new MemoPadLayoutMgr;
    setLayout(m_layout);
    addButton(CloseId, "dclosbtn", 83, 35);
    addButton(PrintId, "dprtbtn", 74, 35);
    addButton(HelpId, "dhelpbtn", 74, 35);
    m_editBox = new ControlMgmt::MultiLineEditBox(TextId, this, false);
    addWithKey(MvcMgmt::MvcComponentPtr(m_editBox), TextId);
    m_strip = GraphicsMgmt::DIBitmap("rpbtmbkgd", false);
}

// The buttons and the edit box are created with this viewport as parent, so their commands arrive
// here and are handed to the dialog.
bool MemoPadViewport::onCommand(unsigned id, int code, void* extra) {
    return m_dialog != nullptr && m_dialog->onCommand(id, code, extra);
}

void MemoPadViewport::setMemoText(const std::string& text) {
    if (m_editBox != nullptr)
        m_editBox->setText(text);
}

std::string MemoPadViewport::getMemoText() {
    return m_editBox != nullptr ? m_editBox->getText() : std::string();
}

// Draws the strip along the bottom edge and the white band directly above it, the area that the
// layout keeps free of text.
void MemoPadViewport::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Rect b = getBounds();
    m_strip.draw(graphics, GraphicsMgmt::Rect(b.left, b.bottom - StripHeight, b.right, b.bottom));
    const GraphicsMgmt::Color white(GraphicsMgmt::ColorId_White);
    graphics.setFillColor(white);
    graphics.setPenColor(white);
    graphics.drawRect(b.left, b.bottom - StripHeight - BandHeight, b.right, b.bottom - StripHeight);
}

MemoPadDialog::MemoPadDialog() : ModalDialogBox(0, nullptr, false) {}

MemoPadDialog::~MemoPadDialog() {
    // Keeps getInstance and findInstance from handing out a deleted dialog when it is deleted by a
    // way other than freeInstance.
    if (g_instance == this)
        g_instance = nullptr;
}

MemoPadDialog* MemoPadDialog::getInstance() {
    if (g_instance == nullptr)
        g_instance = new MemoPadDialog;
    return g_instance;
}

// Unlike getInstance this creates nothing, so the result may be null.
MemoPadDialog* MemoPadDialog::findInstance() {
    return g_instance;
}

void MemoPadDialog::freeInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void MemoPadDialog::paint(GraphicsMgmt::Graphics& graphics) {
    if (m_viewport != nullptr)
        m_viewport->paint(graphics);
}

void MemoPadDialog::validate() {
    if (m_viewport != nullptr)
        m_viewport->validate();
}

const GraphicsMgmt::Size& MemoPadDialog::getPreferredSize() {
    return m_viewport != nullptr ? m_viewport->getPreferredSize() : ModalDialogBox::getPreferredSize();
}

const GraphicsMgmt::Size& MemoPadDialog::getMaximumSize() {
    return m_viewport != nullptr ? m_viewport->getMaximumSize() : ModalDialogBox::getMaximumSize();
}

// The viewport fills the dialog and is placed relative to it, hence the origin 0, 0 whatever x and
// y are.
void MemoPadDialog::setBounds(int x, int y, int width, int height) {
    ModalDialogBox::setBounds(x, y, width, height);
    if (m_viewport != nullptr)
        m_viewport->setBounds(0, 0, width, height);
}

void MemoPadDialog::dialogInitialized(MvcMgmt::MvcDialogEvent&) {
    setTitle("Memo Pad");
    // A window shown again after it was closed gets a pane of its own: the
    // pane of the window before went with that window's controls.
    m_viewport = nullptr;
    // TextId + 1 is 16, clear of the ids of the buttons and the text. m_viewport is already null
    // here, so the null checks in paint, validate and the size methods hold while the old pane is
    // removed.
    removeWithKey(TextId + 1);
    m_viewport = new MemoPadViewport(this);
    addWithKey(MvcMgmt::MvcComponentPtr(m_viewport), TextId + 1);
    // Making the pane's window builds its content (its buttons and edit box).
    m_viewport->createPeer(this, false);
    m_viewport->setLocation(0, 0);
}

// Catches a window that goes away without closeMemo; after a save has already run, this one does
// nothing.
void MemoPadDialog::dialogDestroyed(MvcMgmt::MvcDialogEvent&) {
    saveMemo();
}

void MemoPadDialog::dialogCancelled(MvcMgmt::MvcDialogEvent&) {
    closeMemo();
}

void MemoPadDialog::openMemo(const DataMgmt::TaxDataStoreHandle& store, ControlMgmt::Viewport* owner,
                             MvcMgmt::MvcPresentationModel* model) {
    m_store = store;
    // Has to be read before showModeless, after which the window would count as showing in either
    // case.
    const bool wasShowing = isShowing();
    m_model = model;
    showModeless(owner);
    // Only a newly shown window is loaded and placed, so a pad already up keeps its text and
    // position. m_open is set after the text is in, so a save before that point cannot overwrite
    // the stored note with an empty box.
    if (!wasShowing) {
        if (m_viewport != nullptr)
            m_viewport->setMemoText(loadMemo());
        m_open = true;
        placeInOwner(0, 66, 66, 33);
    }
    // The note takes what is typed at once, as the pad comes up.
    if (m_viewport != nullptr && m_viewport->getEditBox() != nullptr)
        m_viewport->getEditBox()->requestFocus();
}

// An empty store or a property that cannot be read counts as an empty note, so the pad still
// opens.
std::string MemoPadDialog::loadMemo() {
    if (m_store.isEmpty())
        return "";
    try {
        return m_store.getTaxReturn(DataMgmt::kFederalReturn).getStringProperty(MemoKey);
    } catch (const Exceptions::MavletException&) {
        return "";
    }
}

void MemoPadDialog::saveMemo() {
    if (m_open && m_viewport != nullptr && !m_store.isEmpty()) {
        const std::string text = m_viewport->getMemoText();
        // Comparing with the stored note avoids writing to the return when nothing changed. An
        // untouched pad that opened empty writes nothing either.
        if (text != loadMemo())
            m_store.getTaxReturn(DataMgmt::kFederalReturn).setStringProperty(MemoKey, text);
    }
    m_open = false;
}

void MemoPadDialog::closeMemo() {
    // A second close request, after the note has been saved, stops here.
    if (!m_open)
        return;
    // If ending the dialog already leads to dialogDestroyed, the note is saved there and m_open
    // cleared, and the call below does nothing; otherwise the call below saves it.
    endDialog(CloseId);
    saveMemo();
}

bool MemoPadDialog::onCommand(unsigned id, int, void*) {
    switch (id) {
    case CloseId:
        closeMemo();
        return false;
    case PrintId:
        // Prints what is in the edit box now, whether or not it has been saved.
        if (m_viewport != nullptr)
            PrintMgmt::PrintMgr::getInstance()->printText(m_viewport->getMemoText());
        return true;
    case HelpId:
        // Help opens only when the model given to openMemo is the main one; with another the
        // command still counts as handled.
        if (auto* main = dynamic_cast<MavletPresentationModel*>(m_model))
            main->openHelpForKey("MemoPad");
        return true;
    default:
        return false;
    }
}

} // namespace UIMgmt
