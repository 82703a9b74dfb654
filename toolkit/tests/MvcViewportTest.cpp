/*
 * Checks how a presentation model and its viewport work together as one window. Painting,
 * validating, bounds and layout asked of the model act on the viewport, commands go from the
 * viewport to its controller, and posted messages wait for the dispatcher's idle call. The
 * viewport and the controller record what reaches them in the shared list calls. Window connects
 * the parts and then clears that list, so a test sees only what it caused itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/mvc/MvcController.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcLayoutMgr.h"
#include "toolkit/mvc/MvcPresentationModel.h"
#include "toolkit/mvc/MvcViewport.h"
#include "toolkit/tests/TestSupport.h"

namespace {

using namespace MvcMgmt;

// Shared by the tests of this file and emptied by Window's constructor, so a test has to build its
// Window before it causes anything it wants to check.
std::vector<std::string> calls;

class RootController : public MvcController {
    MVC_DECLARE_COMMAND_MAP();

public:
    void update(MvcSubject*, const MvcMessagePtr&) override {}

private:
    void onSave() { calls.push_back("save"); }
};

// The one entry ties command 1213 to onSave. 1214 has no entry, which makes it the unhandled
// command in the test below.
MVC_COMMAND_MAP(RootController, MvcController) = {
    onCommand<&RootController::onSave>(1213),
    MvcMgmt::endOfCommandMap(),
};

// A viewport that records what reaches it.
class TestViewport : public MvcViewport {
public:
    using MvcViewport::setBounds;

    void paint(GraphicsMgmt::Graphics&) override { calls.push_back("paint"); }
    void validate() override {
        calls.push_back("validate");
        MvcViewport::validate();
    }
    // Stores the bounds through MvcComponent directly, so the width can be read back after the
    // call is recorded.
    void setBounds(int x, int y, int width, int height) override {
        calls.push_back("setBounds");
        MvcComponent::setBounds(x, y, width, height);
    }
    void setLayout(MvcLayoutMgr* layout) override {
        calls.push_back("setLayout");
        MvcViewport::setLayout(layout);
    }
    // m_root owns the controller, while setController gets a bare pointer. The controller
    // therefore has to stay in m_root for as long as commands may arrive.
    void createControllers() override {
        m_root = MvcControllerPtr(new RootController());
        setController(m_root.get());
    }
    void buildContent() override { createControllers(); }
    void repaint(const GraphicsMgmt::Rect*) override {}
    bool onCommand(unsigned id, int code, void* extra) override {
        return MvcViewport::onCommand(id, code, extra);
    }
    void update(MvcSubject*, const MvcMessagePtr& message) override {
        calls.push_back("update " + std::to_string(message->getId()));
    }

private:
    MvcControllerPtr m_root;
};

// The host view's assembly of a window.
struct Window {
    Window() : viewportPtr(new TestViewport()), viewport(static_cast<TestViewport&>(*viewportPtr)) {
        viewport.setPresentationModel(&model);
        model.setViewport(&viewport);
        model.addComponent(viewportPtr);
        viewport.buildContent();
        // Drops whatever the assembly itself recorded.
        calls.clear();
    }
    MvcPresentationModel model;
    // Declared before viewport because the constructor binds that reference to the object this
    // pointer holds; members are initialised in the order of their declaration.
    MvcComponentPtr viewportPtr;
    TestViewport& viewport;
};

TEST(MvcPresentationModel, PaintingValidatingPositioningAndLayoutActOnTheViewport) {
    Window window;
    // A layout that arranges nothing. The size methods return references, so they hand out the
    // sizes stored in the container and not temporaries.
    struct NoLayout : MvcLayoutMgr {
        void layoutContainer(MvcContainer*) override {}
        const GraphicsMgmt::Size& preferredLayoutSize(MvcContainer* c) override {
            return c->getPreferredSizeValue();
        }
        const GraphicsMgmt::Size& minimumLayoutSize(MvcContainer* c) override {
            return c->getMinimumSizeValue();
        }
        const GraphicsMgmt::Size& maximumLayoutSize(MvcContainer* c) override {
            return c->getMaximumSizeValue();
        }
    } layout;
    window.model.paint(TestSupport::noGraphics());
    window.model.validate();
    window.model.setBounds(GraphicsMgmt::Rect(0, 0, 640, 480));
    window.model.setLayout(&layout);
    EXPECT_EQ(calls, (std::vector<std::string>{"paint", "validate", "setBounds", "setLayout"}));
    EXPECT_EQ(window.viewport.getLayout(), &layout);
    // The model passes the layout on to the viewport and keeps none for itself.
    EXPECT_EQ(window.model.getLayout(), nullptr);
    EXPECT_EQ(window.viewport.getWidth(), 640);
    EXPECT_EQ(window.viewport.getParent(), &window.model);
    EXPECT_EQ(window.viewport.getPresentationModel(), &window.model);
    EXPECT_EQ(window.model.getViewport(), &window.viewport);
}

TEST(MvcViewport, CommandsGoToTheRootController) {
    Window window;
    EXPECT_TRUE(window.viewport.onCommand(1213, 0, nullptr));
    EXPECT_FALSE(window.viewport.onCommand(1214, 0, nullptr)); // the host then routes it on
    EXPECT_EQ(calls, std::vector<std::string>{"save"});
    // Without a controller even the known command 1213 is reported as unhandled.
    window.viewport.setController(nullptr);
    EXPECT_FALSE(window.viewport.onCommand(1213, 0, nullptr));
}

TEST(MvcViewport, ObservesItsModelsCommandsAndNotifiesItsOwnObservers) {
    Window window;
    window.model.setNotifyDictionary(MvcNotifyDictionaryPtr(new MvcNotifyDictionary()));
    // The viewport plays both parts in this test: here it observes its model, and further down it
    // is the subject that others observe.
    window.model.addObserver(&window.viewport, MvcMessagePtr(new MvcMessage(1169)));
    window.model.notify(MvcMessagePtr(new MvcMessage(1169)));
    EXPECT_EQ(calls, std::vector<std::string>{"update 1169"});

    struct Watcher : MvcObserver {
        void update(MvcSubject* subject, const MvcMessagePtr&) override { from = subject; }
        MvcSubject* from = nullptr;
    } watcher;
    window.viewport.setNotifyDictionary(MvcNotifyDictionaryPtr(new MvcNotifyDictionary()));
    window.viewport.addObserver(&watcher, MvcMessagePtr(new MvcMessage(3)));
    window.viewport.postNotify(MvcMessagePtr(new MvcMessage(3)));
    // postNotify only queues the message, so the watcher has heard nothing until the idle call.
    EXPECT_EQ(watcher.from, nullptr);
    EXPECT_TRUE(MvcDispatcher::getInstance()->onIdle());
    // The watcher stored a pointer to the subject part of the viewport, and the cast makes the
    // comparison use that same part.
    EXPECT_EQ(watcher.from, static_cast<MvcSubject*>(&window.viewport));
}

TEST(MvcViewport, DyingViewportTakesItsQueuedMessagesWithIt) {
    {
        Window window;
        window.viewport.setNotifyDictionary(MvcNotifyDictionaryPtr(new MvcNotifyDictionary()));
        window.viewport.postNotify(MvcMessagePtr(new MvcMessage(3)));
        // Nobody observes either message, so the idle result is what shows that both are gone.
        // Posting from the model as well covers both subjects, which die together at the end of
        // the block.
        window.model.postNotify(MvcMessagePtr(new MvcMessage(4)));
    }
    EXPECT_FALSE(MvcDispatcher::getInstance()->onIdle());
}

} // namespace
