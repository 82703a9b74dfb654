// Radio bitmap buttons: one latched button of a group, topics behind the
// buttons, the row or column they stand in, and the compact pictures that
// replace them for good in a narrow place.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/base/MavletException.h"
#include "datatier/base/Primitives.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Windows.h"
#include "toolkit/controls/DIBButton.h"
#include "glyphcontrols/RadioDIBBtnDescriptor.h"
#include "glyphcontrols/RadioDIBButton.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using ControlMgmt::DIBButton;
using ControlMgmt::RadioDIBBtnDescriptor;
using ControlMgmt::RadioDIBButton;
using Primitives::MVImmutableTopicIdentifier;

// The picture sizes of two installed strips: 89 by 26 and 60 by 22.
constexpr int WideWidth = 89;
constexpr int NarrowWidth = 60;

struct ButtonSpec {
    const char* bitmap;
    short id;
    int topic;
    // A compact picture of the same button, or none.
    const char* compactBitmap = nullptr;
    int compactTopic = 0;
};

// A group in a pane with a window of its own, built as the main window
// builds its step racks: descriptors first, then the topics through the
// group.
class RadioDIBButtonTest : public StandardControlsTest {
protected:
    void SetUp() override {
        StandardControlsTest::SetUp();
        pane = addChild(*root, new TestViewport, 7000);
        pane->createPeer(root, false);
        pane->setBounds(0, 0, 600, 200);
    }

    RadioDIBButton* makeGroup(const std::vector<ButtonSpec>& specs, short gap = 4) {
        auto* descriptors = new RadioDIBButton::DescriptorList;
        for (const ButtonSpec& spec : specs) {
            const bool wide = std::string(spec.bitmap) == "wnextbtn";
            auto* descriptor = new RadioDIBBtnDescriptor(spec.bitmap, spec.id, wide ? WideWidth : NarrowWidth,
                                                         wide ? 26 : 22, spec.id * 10, true);
            if (spec.compactBitmap)
                descriptor->setCompact(
                    new RadioDIBBtnDescriptor(spec.compactBitmap, spec.id, NarrowWidth, 22, 0, true));
            descriptors->push_back(descriptor);
        }
        auto* group = addChild(*pane, new RadioDIBButton(descriptors, gap, pane), 6012);
        for (std::size_t i = 0; i < specs.size(); ++i) {
            (*group->getDescriptors())[i]->setTopicId(MVImmutableTopicIdentifier(specs[i].topic));
            if (RadioDIBBtnDescriptor* compact = (*group->getDescriptors())[i]->getCompact())
                compact->setTopicId(MVImmutableTopicIdentifier(specs[i].compactTopic));
        }
        return group;
    }

    DIBButton* buttonOf(RadioDIBButton* group, int id) {
        return dynamic_cast<DIBButton*>(group->getWithKey(id).get());
    }
    // The ids of the latched buttons.
    std::vector<int> latched(RadioDIBButton* group) {
        std::vector<int> ids;
        for (MvcMgmt::MvcComponentIter it = group->getComponents(); !it.isDone(); it.advance()) {
            auto* button = dynamic_cast<DIBButton*>(it.nextField().get());
            if (button && button->isChecked())
                ids.push_back(button->getKey());
        }
        return ids;
    }
    std::vector<int> lefts(RadioDIBButton* group) {
        std::vector<int> xs;
        for (MvcMgmt::MvcComponentIter it = group->getComponents(); !it.isDone(); it.advance())
            xs.push_back(it.nextField()->getX());
        return xs;
    }
    HWND paneWindow() { return windowOf(*pane); }

    TestViewport* pane = nullptr;
};

TEST_F(RadioDIBButtonTest, LatchesOneButtonOfTheGroupAndTellsItsTopic) {
    RadioDIBButton* group =
        makeGroup({{"wnextbtn", 5540, 101}, {"wnextbtn", 5541, 102}, {"wnextbtn", 5542, 103}});
    EXPECT_EQ(group->getComponentCount(), 3);
    EXPECT_EQ(group->getSelectedId(), -1);
    EXPECT_EQ(group->getSelectedTopic().getImmutableID(), 0);
    EXPECT_EQ(buttonOf(group, 5541)->getClientData(), 55410u);

    group->selectButton(5541);
    EXPECT_EQ(latched(group), (std::vector<int>{5541}));
    EXPECT_EQ(group->getSelectedTopic().getImmutableID(), 102);
    group->selectButton(5542);
    EXPECT_EQ(latched(group), (std::vector<int>{5542}));
    group->setSelected(MVImmutableTopicIdentifier(101));
    EXPECT_EQ(latched(group), (std::vector<int>{5540}));
    EXPECT_EQ(group->getSelectedId(), 5540);
    // The latched button again stays latched.
    group->selectButton(5540);
    EXPECT_EQ(latched(group), (std::vector<int>{5540}));

    EXPECT_EQ(group->getButtonTopic(5542).getImmutableID(), 103);
    EXPECT_EQ(group->getButtonTopic(4242).getImmutableID(), 0);

    // A click is the window's command; the window's controllers latch.
    group->setBounds(10, 10, 400, 30);
    group->validate();
    runUntilIdle();
    click(findControl(paneWindow(), 5542));
    EXPECT_EQ(pane->commands, (std::vector<unsigned>{5542}));
    EXPECT_EQ(latched(group), (std::vector<int>{5540}));
}

TEST_F(RadioDIBButtonTest, AnUnknownTopicOrIdIsRefusedAndTheLatchedButtonStays) {
    RadioDIBButton* group = makeGroup({{"wnextbtn", 5540, 101}, {"wnextbtn", 5541, 102}});
    group->selectButton(5541);
    const struct {
        const char* name;
        std::function<void()> select;
        std::string method;
    } refused[] = {
        {"topic", [&] { group->setSelected(MVImmutableTopicIdentifier(999)); }, "setSelected: MVTopicID &id"},
        {"id", [&] { group->selectButton(4242); }, "setSelected"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        try {
            r.select();
            ADD_FAILURE() << "accepted";
        } catch (const Exceptions::MavletException& e) {
            EXPECT_EQ(e.getErrorText(), "Accessing NULL pointer");
            EXPECT_EQ(e.getClassName(), "RadioDIBButton");
            EXPECT_EQ(e.getMethodName(), r.method);
        }
        EXPECT_EQ(latched(group), (std::vector<int>{5541}));
        EXPECT_EQ(group->getSelectedId(), 5541);
    }
}

TEST_F(RadioDIBButtonTest, StandsInARowOrAColumnWhereHiddenButtonsKeepTheirPlace) {
    RadioDIBButton* group = makeGroup({{"wnextbtn", 5540, 1}, {"taskbtn", 5541, 2}, {"wnextbtn", 5542, 3}});
    group->setBounds(10, 20, 400, 30);
    group->validate();
    EXPECT_EQ(lefts(group), (std::vector<int>{10, 10 + WideWidth + 4, 10 + WideWidth + NarrowWidth + 8}));
    EXPECT_EQ(group->getWidth(), 2 * WideWidth + NarrowWidth + 3 * 4);
    EXPECT_EQ(group->getHeight(), 26);
    EXPECT_EQ(buttonOf(group, 5541)->getY(), 20);

    // A hidden button keeps its room in the row but not in the preferred
    // size, which is also the smallest and largest size.
    buttonOf(group, 5541)->setVisible(false);
    group->invalidate();
    group->validate();
    EXPECT_EQ(lefts(group), (std::vector<int>{10, 10 + WideWidth + 4, 10 + WideWidth + NarrowWidth + 8}));
    EXPECT_EQ(group->getPreferredSize().width, 2 * (WideWidth + 4));
    EXPECT_EQ(group->getMinimumSize().width, 2 * (WideWidth + 4));
    EXPECT_EQ(group->getMaximumSize().height, 26);

    group->setVertical();
    EXPECT_TRUE(group->isVertical());
    group->invalidate();
    group->validate();
    std::vector<int> tops;
    for (int id : {5540, 5541, 5542})
        tops.push_back(buttonOf(group, id)->getY());
    EXPECT_EQ(tops, (std::vector<int>{20, 20 + 26 + 4, 20 + 26 + 22 + 8}));
    EXPECT_EQ(lefts(group), (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(group->getHeight(), 26 + 22 + 26 + 3 * 4);
    EXPECT_EQ(group->getWidth(), WideWidth);
}

TEST_F(RadioDIBButtonTest, AButtonWithoutAPictureTakesOnlyTheGap) {
    // A button is as large as its picture: none found, no room taken.
    RadioDIBButton* group = makeGroup({{"wnextbtn", 5540, 1}, {"nosuchbtn", 5541, 2}, {"wnextbtn", 5542, 3}});
    group->setBounds(10, 20, 400, 30);
    group->validate();
    EXPECT_EQ(lefts(group), (std::vector<int>{10, 10 + WideWidth + 4, 10 + WideWidth + 8}));
    EXPECT_EQ(group->getWidth(), 2 * WideWidth + 3 * 4);
}

TEST_F(RadioDIBButtonTest, HidesShowsAndEnablesAllItsButtons) {
    RadioDIBButton* group = makeGroup({{"wnextbtn", 5540, 1}, {"wnextbtn", 5541, 2}});
    group->setVisible(false);
    EXPECT_FALSE(group->isVisible());
    EXPECT_FALSE(inspect(findControl(paneWindow(), 5540)).visible);
    EXPECT_FALSE(inspect(findControl(paneWindow(), 5541)).visible);
    group->setVisible(true);
    group->setEnabled(false);
    EXPECT_TRUE(group->isEnabled());
    EXPECT_FALSE(inspect(findControl(paneWindow(), 5540)).enabled);
    EXPECT_FALSE(buttonOf(group, 5541)->isEnabled());
}

TEST_F(RadioDIBButtonTest, ANarrowPlaceSwitchesToTheCompactButtonsForGood) {
    RadioDIBButton* group = makeGroup({{"wnextbtn", 5600, 1, "taskbtn", 0},
                                       {"wnextbtn", 5601, 2, "taskbtn", 0},
                                       {"wnextbtn", 5602, 0, "taskbtn", 77}});
    group->selectButton(5601);
    DIBButton* fullButton = buttonOf(group, 5601);
    // Wide enough: the full buttons stay.
    group->setBounds(0, 0, 3 * (WideWidth + 4), 30);
    EXPECT_EQ(buttonOf(group, 5601), fullButton);

    group->setBounds(0, 0, 250, 30);
    group->validate();
    runUntilIdle();
    EXPECT_NE(buttonOf(group, 5601), fullButton);
    EXPECT_EQ(group->getComponentCount(), 3);
    EXPECT_EQ(group->getWidth(), 3 * (NarrowWidth + 4));
    EXPECT_EQ(lefts(group), (std::vector<int>{0, 64, 128}));
    // The compact buttons took the full buttons' windows' places and ids,
    // and the selection.
    EXPECT_EQ(latched(group), (std::vector<int>{5601}));
    const RECT window = inspect(findControl(paneWindow(), 5601)).windowRect;
    EXPECT_EQ(window.right - window.left, NarrowWidth);
    EXPECT_TRUE(inspect(findControl(paneWindow(), 5601)).visible);

    // For good: a wide place later keeps them.
    DIBButton* compactButton = buttonOf(group, 5601);
    group->setBounds(0, 0, 800, 30);
    EXPECT_EQ(buttonOf(group, 5601), compactButton);

    // A topic only a compact descriptor carries selects its id.
    group->setSelected(MVImmutableTopicIdentifier(77));
    EXPECT_EQ(group->getSelectedId(), 5602);
    EXPECT_EQ(latched(group), (std::vector<int>{5602}));
}

TEST_F(RadioDIBButtonTest, SwitchingWithNothingSelectedIsReportedAfterTheSwitch) {
    RadioDIBButton* group =
        makeGroup({{"wnextbtn", 5600, 1, "taskbtn", 0}, {"wnextbtn", 5601, 2, "taskbtn", 0}});
    DIBButton* fullButton = buttonOf(group, 5600);
    EXPECT_THROW(group->setBounds(0, 0, 100, 30), Exceptions::MavletException);
    EXPECT_NE(buttonOf(group, 5600), fullButton);
    EXPECT_EQ(group->getWidth(), 2 * (NarrowWidth + 4));
}

TEST_F(RadioDIBButtonTest, AButtonWithoutACompactPictureKeepsItsFullOne) {
    RadioDIBButton* group = makeGroup({{"wnextbtn", 5600, 1, "taskbtn", 0}, {"wnextbtn", 5601, 2}});
    group->selectButton(5601);
    DIBButton* plain = buttonOf(group, 5601);
    group->setBounds(0, 0, 100, 30);
    EXPECT_EQ(buttonOf(group, 5601), plain);
    EXPECT_EQ(group->getWidth(), NarrowWidth + WideWidth + 2 * 4);
    EXPECT_EQ(latched(group), (std::vector<int>{5601}));
}

} // namespace
