/*
 * Sets up the surroundings in which control tests run and records what the controls do there. The
 * constructor prepares resources and pools, and hostViewport then builds a frame, a view and the
 * viewport's content in an order that lets child controls find their parent window. From then on a
 * size change of the view reaches the viewport as new bounds followed by a layout. EventLog and
 * TestViewport turn callbacks into plain records that a test compares once the messages have run.
 * The destructor takes the windows down before the dispatcher.
 */
#include "toolkit/tests/controls/ControlsTestSupport.h"

#include <filesystem>

#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CView.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ProgramResources.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"
#include "toolkit/mvc/MvcDispatcher.h"

namespace controlstest {

namespace {

// The view of a frame that hosts a viewport, as the program's frames do.
class HostView : public CView {
public:
    // Null until hostViewport has built the content. The view only refers to the viewport; the
    // model owns it.
    ControlMgmt::Viewport* viewport = nullptr;

protected:
    void OnDraw(CDC*) override {}
    void OnSize(UINT nType, int cx, int cy) override {
        CView::OnSize(nType, cx, cy);
        // Creating the view already brings a size message, at a time when there is no viewport to
        // lay out.
        if (!viewport)
            return;
        viewport->setBounds(0, 0, cx, cy);
        viewport->validate();
    }
};

} // namespace

ControlsTest::ControlsTest() {
    // The factories are members and so exist before this body runs. Resources and the bitmap
    // folder are made available before the pools are created.
    resources::registerProgramResources();
    m_session.mapFolder("C:\\Program Files\\Mavlet\\bitmaps", MAVLET_SOURCE_DIR "/install/bitmaps");
    m_fontPool = std::make_unique<GraphicsMgmt::FontPool>();
    m_colorPool = std::make_unique<GraphicsMgmt::ColorPool>("palette");
}

ControlsTest::~ControlsTest() {
    // The windows go while the toolkit they call still stands.
    if (m_frame && IsWindow(m_frame->m_hWnd))
        m_frame->DestroyWindow();
    // Takes down whatever top-level windows a test left open besides the frame.
    for (HWND hwnd : win32::user::topLevelWindows())
        DestroyWindow(hwnd);
    // The application object lives longer than this body and must not go on pointing at a
    // destroyed frame.
    m_app.m_pMainWnd = nullptr;
    MvcMgmt::MvcDispatcher::freeInstance();
}

void ControlsTest::hostViewport(ControlMgmt::Viewport* root, MvcMgmt::MvcPresentationModel& model, int width,
                                int height) {
    auto* frame = new CFrameWnd;
    // Width and height are those of the whole frame. Its caption and borders take their share, so
    // the viewport gets the smaller client area.
    frame->Create(nullptr, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 30, 40 + width, 30 + height));
    m_app.m_pMainWnd = frame;
    m_frame = frame;
    auto* view = new HostView;
    CRect client;
    frame->GetClientRect(&client);
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, frame, AFX_IDW_PANE_FIRST);
    m_view = view;

    // The implementation must come before buildContent, because child controls ask their parent
    // viewport for its window while they are being constructed.
    root->setImp(new ControlMgmtImp::WinViewportImp(view));
    root->setPresentationModel(&model);
    model.setViewport(root);
    model.addComponent(MvcMgmt::MvcComponentPtr(root));
    root->buildContent();
    // Set only after the content is built, so no size message can lay out a half-built viewport.
    // The view's first size message has passed by then, which is why the bounds are given by hand
    // next.
    view->viewport = root;
    root->setBounds(0, 0, client.Width(), client.Height());
    root->validate();
    testdriver::runUntilIdle();
}

HWND ControlsTest::frame() const {
    return m_frame ? m_frame->m_hWnd : nullptr;
}

HWND ControlsTest::view() const {
    return m_view ? m_view->m_hWnd : nullptr;
}

std::string ControlsTest::savePng(HWND hwnd, const std::string& name) {
    const std::string path = std::filesystem::current_path().string() + "/" + name + ".png";
    // A failed save marks the test as failed but does not stop it; the path is returned either
    // way.
    EXPECT_TRUE(testdriver::saveWindowPng(hwnd, path)) << path;
    return path;
}

// ---------------------------------------------------------------- EventLog

void EventLog::listenTo(MvcMgmt::MvcComponent& component) {
    // One log serves all four kinds of listener, so `entries` shows the order of events across
    // them. It must live as long as the component can raise events.
    component.setMouseListener(this);
    component.setKeyListener(this);
    component.setFocusListener(this);
    component.setDialogListener(this);
}

std::vector<int> EventLog::ids() const {
    std::vector<int> result;
    for (const Entry& entry : entries)
        result.push_back(entry.id);
    return result;
}

std::vector<EventLog::Entry> EventLog::of(int id) const {
    std::vector<Entry> result;
    for (const Entry& entry : entries)
        if (entry.id == id)
            result.push_back(entry);
    return result;
}

// The entry is stored before `onKey` runs, so focus events caused by the callback are logged after
// the key that led to them.
void EventLog::keyPressed(MvcMgmt::MvcKeyEvent& event) {
    Entry entry{event.getId(), event.getSource(), 0, 0, GraphicsMgmt::Point(), false};
    entry.modifiers = event.getModifiers();
    entry.keyCode = event.getKeyCode();
    entries.push_back(entry);
    if (onKey)
        onKey(event);
}

void EventLog::log(MvcMgmt::MvcComponentEvent& event) {
    entries.push_back(Entry{event.getId(), event.getSource(), 0, 0, GraphicsMgmt::Point(), false});
}

// Keeps only whether the event came with a graphics object, not the object itself.
void EventLog::logMouse(MvcMgmt::MvcMouseEvent& event) {
    entries.push_back(Entry{event.getId(), event.getSource(), event.getModifiers(), 0, event.getPoint(),
                            event.getGraphics() != nullptr});
}

// ---------------------------------------------------------------- TestViewport

void TestViewport::buildContent() {
    ++builds;
    hadImpWhenBuilt = getImp() != nullptr;
    if (build)
        build(*this);
}

bool TestViewport::onCommand(unsigned id, int, void*) {
    // The command is recorded even when the answer is going to be false.
    commands.push_back(id);
    return handlesCommands;
}

void TestViewport::paint(GraphicsMgmt::Graphics& graphics) {
    ++paints;
    // The test's painter goes first, so whatever the base paints lands on top of it.
    if (painter)
        painter(graphics);
    Viewport::paint(graphics);
}

void TestViewport::onBoundsChanged(GraphicsMgmt::Rect) {
    validate();
}

// ---------------------------------------------------------------- TestButton

TestButton::TestButton(unsigned short id, ControlMgmt::Viewport* parent, const std::string& text,
                       DWORD style) {
    // Ties the control half of this object to its component half, which are two separate bases.
    setComponent(this);
    ControlMgmtImp::WinControlFactory::createPeerWindow(
        m_window, "Button", text.c_str(), style, ControlMgmtImp::WinControlFactory::getParentWindow(parent),
        id);
}

// Moves both the component's bounds and the real window, so that the two agree.
void TestButton::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
    m_window.MoveWindow(x, y, width, height, TRUE);
}

void TestButton::requestFocus() {
    m_window.SetFocus();
}

bool TestButton::hasFocus() {
    return GetFocus() == m_window.m_hWnd;
}

// ---------------------------------------------------------------- ColumnLayout

void ColumnLayout::layoutContainer(MvcMgmt::MvcContainer* container) {
    // `y` is the top of the next child: a first child 20 high sits at 10 and the second at 10 + 20
    // + 10 = 40.
    int y = 10;
    for (int i = 0; i < container->getComponentCount(); ++i) {
        MvcMgmt::MvcComponentPtr child = container->getComponent(i);
        GraphicsMgmt::Size size = child->getPreferredSizeValue();
        // The child's current size is used only if both preferred measures are zero; one zero
        // alone is kept as it is.
        if (size.width == 0 && size.height == 0)
            size = GraphicsMgmt::Size(child->getWidth(), child->getHeight());
        child->setBounds(10, y, size.width, size.height);
        y += size.height + 10;
    }
}

const GraphicsMgmt::Size& ColumnLayout::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    return container->getPreferredSizeValue();
}

const GraphicsMgmt::Size& ColumnLayout::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    return container->getMinimumSizeValue();
}

const GraphicsMgmt::Size& ColumnLayout::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    return container->getMaximumSizeValue();
}

// Answers null if the viewport has no implementation, one of another class, or one without a
// window.
HWND windowOf(ControlMgmt::Viewport& viewport) {
    auto* imp = dynamic_cast<ControlMgmtImp::WinViewportImp*>(viewport.getImp());
    return imp && imp->getWindow() ? imp->getWindow()->m_hWnd : nullptr;
}

} // namespace controlstest
