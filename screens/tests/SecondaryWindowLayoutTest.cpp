// The layouts of the Error Check window and of Forms Central: each centres
// its column in a wider window (the odd pixel of the surplus stays in the
// column), puts the tool bar across the column, the error or form
// container on the left and the help panel in what is left; the return
// tabs stand on the container; in form view the copy row moves the form
// pane down.

#include <string>

#include <gtest/gtest.h>

#include "screens/errorcheck/ErrorCheckControllers.h"
#include "screens/errorcheck/ErrorContainer.h"
#include "screens/formscentral/FormContainer.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace {

using namespace UIMgmt;

// A child with a size and nothing to paint.
class Block : public MvcMgmt::MvcComponent {
public:
    using MvcMgmt::MvcComponent::setBounds;
    void paint(GraphicsMgmt::Graphics&) override {}
    void setBounds(int x, int y, int width, int height) override {
        MvcComponent::setBounds(x, y, width, height);
    }
};

// The window viewport stand-in: a container that paints nothing.
class Box : public MvcMgmt::MvcContainer {
public:
    using MvcMgmt::MvcComponent::setBounds;
    void setBounds(int x, int y, int width, int height) override {
        MvcComponent::setBounds(x, y, width, height);
    }
    void paint(GraphicsMgmt::Graphics&) override {}
};

Block* addBlock(MvcMgmt::MvcContainer& container, int key, int width, int height) {
    auto* block = new Block;
    container.addWithKey(MvcMgmt::MvcComponentPtr(block), key);
    block->setBounds(0, 0, width, height);
    block->setPreferredSize(width, height);
    return block;
}

// "x,y,w,h".
std::string boundsOf(const MvcMgmt::MvcComponent& component) {
    const GraphicsMgmt::Rect r = component.getBounds();
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.getWidth()) + "," +
           std::to_string(r.getHeight());
}
std::string at(const MvcMgmt::MvcComponent& component) {
    const GraphicsMgmt::Rect r = component.getBounds();
    return std::to_string(r.left) + "," + std::to_string(r.top);
}

// Layout managers go before the containers that use them, so each
// container lets go of its manager at the end of a test.
class SecondaryWindowLayoutTest : public controlstest::ControlsTest {
protected:
    void TearDown() override {
        for (MvcMgmt::MvcContainer* container : containers)
            container->setLayout(nullptr);
    }
    void layOut(MvcMgmt::MvcContainer& root, int width, int height) {
        root.setBounds(0, 0, width, height);
        root.invalidate();
        root.validate();
    }

    std::vector<MvcMgmt::MvcContainer*> containers;
};

class ErrorCheckLayoutTest : public SecondaryWindowLayoutTest {
protected:
    void SetUp() override {
        containers = {root, errors};
        root->addWithKey(MvcMgmt::MvcComponentPtr(errors), ErrorCheckKey_ErrorContainer);
        errors->setLayout(&errorLayout);
        toolbar = addBlock(*root, ErrorCheckKey_TopToolbar, 600, 43);
        panel = addBlock(*root, ErrorCheckKey_HelpPanel, 178, 400);
        panel->setMaximumSize(178, -1);
        tabs = addBlock(*root, ErrorCheckKey_Tabs, 296, 40);
        tabs->setVisible(false);
        formPane = addBlock(*errors, ErrorCheckKey_FormPane, 500, 300);
        newCopy = addBlock(*errors, ErrorCheckKey_NewCopy, 108, 31);
        selector = addBlock(*errors, ErrorCheckKey_CopySelector, 100, 20);
        root->setLayout(&layout);
    }

    Box* root = new Box;
    MvcMgmt::MvcComponentPtr rootHandle{root};
    ErrorContainer* errors = new ErrorContainer(nullptr);
    ErrorCheckLayoutMgr layout;
    ErrorLayoutMgr errorLayout;
    Block* toolbar = nullptr;
    Block* panel = nullptr;
    Block* tabs = nullptr;
    Block* formPane = nullptr;
    Block* newCopy = nullptr;
    Block* selector = nullptr;
};

// The column is 800 wide: the margin is half the surplus, rounded down.
TEST_F(ErrorCheckLayoutTest, TheColumnIsCentredWithTheErrorsLeftAndTheHelpPanelRight) {
    const struct {
        int width;
        const char* toolbar;
        const char* errors;
        const char* panel;
    } cases[] = {
        {700, "0,4,700,43", "0,47,622,522", "622,50,78,519"},
        {800, "0,4,800,43", "0,47,622,522", "622,50,178,519"},
        {801, "0,4,801,43", "0,47,622,522", "622,50,179,519"},
        {803, "1,4,801,43", "1,47,622,522", "623,50,179,519"},
        {1000, "100,4,800,43", "100,47,622,522", "722,50,178,519"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        layOut(*root, c.width, 570);
        EXPECT_EQ(boundsOf(*toolbar), c.toolbar);
        EXPECT_EQ(boundsOf(*errors), c.errors);
        EXPECT_EQ(boundsOf(*panel), c.panel);
    }
}

TEST_F(ErrorCheckLayoutTest, TheReturnTabsStandOnTheErrorContainer) {
    tabs->setVisible(true);
    layOut(*root, 1000, 570);
    EXPECT_EQ(boundsOf(*errors), "100,87,622,482");
    EXPECT_EQ(boundsOf(*tabs), "100,47,617,40");
    EXPECT_EQ(boundsOf(*panel), "722,50,178,519") << "the panel starts where it does without tabs";
}

// In form view the copy row (new copy button, copy selector) sits under
// the title band and the form pane below it; without the row the pane
// moves up.
TEST_F(ErrorCheckLayoutTest, TheCopyRowMovesTheFormPaneDownInFormView) {
    errors->setFormMode(true);
    errorLayout.setCopyRowShown(true);
    layOut(*root, 800, 570);
    // The container is at 0,47 with 3 pixels inset on the left and bottom.
    EXPECT_EQ(at(*newCopy), "21,58");
    EXPECT_EQ(at(*selector), "152,69");
    EXPECT_EQ(boundsOf(*formPane), "23,125,599,441");

    newCopy->setVisible(false);
    errorLayout.setCopyRowShown(false);
    layOut(*root, 800, 570);
    EXPECT_EQ(at(*selector), "26,72") << "the selector alone moves to the left edge";
    EXPECT_EQ(boundsOf(*formPane), "23,79,599,487");
}

class FormsCentralLayoutTest : public SecondaryWindowLayoutTest {
protected:
    void SetUp() override {
        containers = {root, forms};
        root->addWithKey(MvcMgmt::MvcComponentPtr(forms), FormsCentralKey_FormContainer);
        forms->setLayout(&formLayout);
        layout.setFormLayoutMgr(&formLayout);
        toolbar = addBlock(*root, FormsCentralKey_Toolbar, 700, 43);
        panel = addBlock(*root, FormsCentralKey_HelpPanel, 165, 400);
        tabs = addBlock(*root, FormsCentralKey_Tabs, 296, 40);
        tabs->setVisible(false);
        list = addBlock(*forms, FormsCentralKey_FormsList, 622, 200);
        showAll = addBlock(*forms, FormsCentralKey_ShowAll, 110, 16);
        withData = addBlock(*forms, FormsCentralKey_ShowWithData, 150, 16);
        icon = addBlock(*forms, FormsCentralKey_PrintIcon, 16, 15);
        formPane = addBlock(*forms, FormsCentralKey_FormPane, 500, 300);
        formPane->setVisible(false);
        newCopy = addBlock(*forms, FormsCentralKey_NewCopy, 108, 43);
        selector = addBlock(*forms, FormsCentralKey_CopySelector, 100, 20);
        root->setLayout(&layout);
    }

    Box* root = new Box;
    MvcMgmt::MvcComponentPtr rootHandle{root};
    FormContainer* forms = new FormContainer;
    FormsCentralLayoutMgr layout;
    FormLayoutMgr formLayout;
    Block* toolbar = nullptr;
    Block* panel = nullptr;
    Block* tabs = nullptr;
    Block* list = nullptr;
    Block* showAll = nullptr;
    Block* withData = nullptr;
    Block* icon = nullptr;
    Block* formPane = nullptr;
    Block* newCopy = nullptr;
    Block* selector = nullptr;
};

// The column is 788 wide; an odd surplus leaves the column 789 wide.
TEST_F(FormsCentralLayoutTest, TheColumnIsCentredWithTheFormsLeftAndTheHelpPanelRight) {
    const struct {
        int width;
        const char* toolbar;
        const char* forms;
        const char* panel;
    } cases[] = {
        {700, "0,5,700,43", "0,95,535,474", "535,98,165,471"},
        {788, "0,5,788,43", "0,95,623,474", "623,98,165,471"},
        {789, "0,5,789,43", "0,95,624,474", "624,98,165,471"},
        {1000, "106,5,788,43", "106,95,623,474", "729,98,165,471"},
        {1001, "106,5,789,43", "106,95,624,474", "730,98,165,471"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        layOut(*root, c.width, 570);
        EXPECT_EQ(boundsOf(*toolbar), c.toolbar);
        EXPECT_EQ(boundsOf(*forms), c.forms);
        EXPECT_EQ(boundsOf(*panel), c.panel);
    }
}

// The list under its header row and radio buttons; the print legend takes
// room under it; the tabs stand on the container and the panel keeps its
// place.
TEST_F(FormsCentralLayoutTest, TheListMakesRoomForThePrintLegendAndTheTabs) {
    layOut(*root, 788, 570);
    EXPECT_EQ(at(*showAll), "323,108");
    EXPECT_EQ(at(*withData), "448,108");
    EXPECT_EQ(boundsOf(*list), "13,160,600,396");

    forms->setPrintLegendShown(true);
    layOut(*root, 788, 570);
    EXPECT_EQ(at(*icon), "19,546");
    EXPECT_EQ(boundsOf(*list), "13,160,600,381");

    tabs->setVisible(true);
    layOut(*root, 788, 570);
    EXPECT_EQ(boundsOf(*forms), "0,135,623,434");
    EXPECT_EQ(boundsOf(*tabs), "0,95,623,40");
    EXPECT_EQ(boundsOf(*panel), "623,98,165,471");
}

TEST_F(FormsCentralLayoutTest, TheCopyRowMovesTheFormPaneDownInFormView) {
    formPane->setVisible(true);
    list->setVisible(false);
    layout.setCopyRowShown(true);
    layOut(*root, 788, 570);
    EXPECT_EQ(boundsOf(*forms), "0,50,623,519");
    EXPECT_EQ(boundsOf(*panel), "623,98,165,471");
    EXPECT_TRUE(formLayout.isCopyRowShown()) << "the form container's layout is told";
    EXPECT_EQ(at(*newCopy), "13,52");
    EXPECT_EQ(at(*selector), "136,63");
    EXPECT_EQ(boundsOf(*formPane), "23,125,600,441");

    layout.setCopyRowShown(false);
    newCopy->setVisible(false);
    layOut(*root, 788, 570);
    EXPECT_EQ(at(*selector), "18,63");
    EXPECT_EQ(boundsOf(*formPane), "23,79,600,487");
    EXPECT_EQ(boundsOf(*panel), "623,52,165,517");
}

} // namespace
