#pragma once

// What the tests of the standard controls share: controls placed in a
// hosted viewport of the main window, as a screen places them, and a log of
// the item events a component receives.

#include <vector>

#include "platform/testdriver/Input.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcListeners.h"
#include "toolkit/mvc/MvcPresentationModel.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace controlstest {

// The item events (700 to 703) that reach a listener, in order.
class ItemLog : public MvcMgmt::MvcItemListener {
public:
    struct Entry {
        int id;
        MvcMgmt::MvcComponent* source;
        int item;
        bool operator==(const Entry&) const = default;
    };

    void itemSelected(MvcMgmt::MvcItemEvent& event) override { log(event); }
    void itemEvent701(MvcMgmt::MvcItemEvent& event) override { log(event); }
    void itemChanged(MvcMgmt::MvcItemEvent& event) override { log(event); }
    void itemToggled(MvcMgmt::MvcItemEvent& event) override { log(event); }

    std::vector<Entry> entries;

private:
    void log(MvcMgmt::MvcItemEvent& event) {
        entries.push_back(Entry{event.getId(), event.getSource(), event.getItem()});
    }
};

// The main window's view hosts `root`; controls made with `root` as their
// parent are children of the view's window.
class StandardControlsTest : public ControlsTest {
protected:
    void SetUp() override { hostViewport(root, model); }

    // The control joins the root under the key and is placed there.
    template <class T> T* place(T* control, int key, int x, int y, int width, int height) {
        addChild(*root, control, key);
        control->setBounds(x, y, width, height);
        testdriver::runUntilIdle();
        return control;
    }

    MvcMgmt::MvcPresentationModel model;
    TestViewport* root = new TestViewport;
};

} // namespace controlstest
