#pragma once

#include <array>

#include "core/mvc/MvcObserver.h"
#include "datatier/topics/TopicHandle.h"
#include "toolkit/controls/TopicListBox.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/mvc/MvcController.h"
#include "toolkit/mvc/MvcLayoutMgr.h"
#include "toolkit/mvc/MvcListeners.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace ControlMgmt {
class CheckBox;
class RadioButton;
} // namespace ControlMgmt

namespace UIMgmt {

class MavletPresentationModel;
class NavigationViewport;
class TopicNavigatorViewport;

// The "Take me to ..." window's model. It works on the main window: a topic
// chosen here moves the main window's interview, and its help, search and
// closing go through the main window's model.
class TopicNavigatorModel : public MvcMgmt::MvcPresentationModel, public MvcMgmt::MvcObserver {
public:
    TopicNavigatorModel(MavletPresentationModel* mainModel, NavigationViewport* navigationViewport);
    ~TopicNavigatorModel() override;

    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

    void setNavViewport(TopicNavigatorViewport* viewport) { m_topicNavigatorViewport = viewport; }
    TopicNavigatorViewport* getNavViewport() const { return m_topicNavigatorViewport; }
    NavigationViewport* getNavigationViewport() const { return m_navigationViewport; }
    MavletPresentationModel* getMainModel() const { return m_mainModel; }

    // The interview goes to the topic; a pending Error Check return to its
    // topic is dropped.
    void goToTopic(const TopicMgmt::TopicHandle& topic);
    void goToSelected();
    // Help on the navigator ("TopicNavigator").
    void openHelp();
    void selectFilter(int id);
    // Closes this window through the main window's close-navigator command.
    void close();
    void search();

private:
    NavigationViewport* m_navigationViewport;
    TopicNavigatorViewport* m_topicNavigatorViewport = nullptr;
    MavletPresentationModel* m_mainModel;
};

// The navigator's buttons and filters on its model. Close is the window's
// own.
class TopicController : public MvcMgmt::MvcController {
public:
    MVC_DECLARE_COMMAND_MAP();

    void setPresentationModel(TopicNavigatorModel* model) { m_model = model; }
    void setViewport(TopicNavigatorViewport* viewport) { m_viewport = viewport; }
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

private:
    void onGoTo();
    void onHelp();
    void onSearch();
    void onFilter(unsigned id);

    TopicNavigatorModel* m_model = nullptr;
    TopicNavigatorViewport* m_viewport = nullptr;
};

// Go To at the top right, the topic list on the left, the column of Help,
// Search, legend, filters and keep-open box on the right, Close at the
// bottom right.
class TopicNavigatorLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    static constexpr int PreferredWidth = 505;
    static constexpr int PreferredHeight = 450;
    static constexpr int ColumnWidth = 165;

    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;
};

// The navigator's topic list: a double click or Enter on an entry jumps to
// its topic.
class NavTopicListBox : public ControlMgmt::TopicListBox, public MvcMgmt::MvcItemListener {
public:
    NavTopicListBox(unsigned short id, TopicNavigatorViewport* navigator);

    void itemSelected(MvcMgmt::MvcItemEvent& event) override;
    void requestFocus() override;

private:
    TopicNavigatorViewport* m_navigator;
};

// The content of the "Take me to ..." window: the interview's topics with
// their statuses, narrowed by status, and the jump to the one picked. The
// main window's navigation viewport fills the list and keeps it in step
// with the interview while the window is open.
class TopicNavigatorViewport : public ControlMgmt::Viewport {
public:
    static constexpr int GoToButton = 6056;
    static constexpr int CloseButton = 6057;
    static constexpr int HelpButton = 6058;
    static constexpr int SearchButton = 6020;
    static constexpr int TopicListKey = 6059;
    static constexpr int LegendKey = 6060;
    static constexpr int KeepOpenBoxKey = 6061;
    static constexpr int KeepOpenLabelKey = 6063;
    static constexpr int FirstFilter = 6065;
    static constexpr int LastFilter = 6070;
    static constexpr int TitleHeight = 50;
    static constexpr int BottomHeight = 35;

    TopicNavigatorViewport(NavigationViewport* navigationViewport, TopicNavigatorModel* model);
    // Detaches the list from the main window.
    ~TopicNavigatorViewport() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override;
    void buildContent() override;
    bool onCommand(unsigned id, int code, void* extra) override;
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

    // Creates a bitmap button of fixed size under its id.
    void addButton(int id, const char* bitmap, int width, int height, bool visible);

    // Jumps to the selected entry; nothing when none is selected.
    void goToSelected();
    // Jumps to the entry at the index (a double click or Enter).
    void itemActivated(int index);
    // Lists the topics of the filter button's status (6065: all of them).
    void selectFilter(int id);
    // Back to all topics.
    void selectDefaultTopic();

    NavTopicListBox* getTopicList() const { return m_topicList; }
    bool isKeptOpen() const { return m_keepOpen; }
    // The status the list is narrowed to; -1 for all topics.
    int getFilterStatus() const { return m_filterStatus; }
    ControlMgmt::RadioButton* getFilterButton(int id) const;

    static constexpr const char* Instruction = "Select an Interview topic, then click Go To.";

private:
    // The item's topic, then the window closes unless kept open.
    void jumpTo(int index);

    TopicController* m_controller = nullptr;
    TopicNavigatorLayoutMgr* m_layoutMgr = nullptr;
    NavigationViewport* m_navigationViewport;
    TopicNavigatorModel* m_model;
    NavTopicListBox* m_topicList = nullptr;
    ControlMgmt::CheckBox* m_keepOpenBox = nullptr;
    bool m_keepOpen = false;
    std::array<ControlMgmt::RadioButton*, 6> m_filterButtons{};
    ControlMgmt::RadioButton* m_currentFilterButton = nullptr;
    int m_filterStatus = -1;
    GraphicsMgmt::DIBitmap m_titleBitmap;
    GraphicsMgmt::DIBitmap m_bottomBitmap;
};

} // namespace UIMgmt
