// The tab row and the step racks of the main window: one tab per root topic
// of the interview, one rack of step buttons per tab (the State tab's rack
// follows the state return shown).

#include <algorithm>

#include "datatier/base/MavletException.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/topics/TopicHandleIter.h"
#include "datatier/topics/TopicIDIter.h"
#include "glyphcontrols/RadioDIBBtnDescriptor.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/layout/ContentContainer.h"
#include "mainwindow/layout/MavletLayoutMgr.h"
#include "mainwindow/layout/PanelContainers.h"
#include "navigation/InterviewPlace.h"
#include "navigation/MainNavigationViewport.h"
#include "navigation/ViewHandler.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/TopicListBox.h"

namespace UIMgmt {

namespace {

struct Tab {
    short id;
    const char* name;
    const char* bitmap;
    short width;
};

constexpr Tab kTabs[] = {{5501, "Welcome", "navwel", 116},
                         {5502, "Federal", "navfed", 96},
                         {5503, "State", "navstate", 91},
                         {5504, "File", "navfile", 75},
                         {5505, "Plan", "navplan", 109}};

struct StepButton {
    short id;
    const char* bitmap;
    short width;
};

struct Rack {
    int key;
    short tabId;
    std::vector<StepButton> buttons;
};

// The racks built with the window, in the order they are built; each
// latches its first button.
const Rack kRacks[] = {
    {Main_WelcomeSteps, 5501, {{5540, "pnwel", 0}, {5541, "pngetstarted", 116}, {5542, "pnextnsn", 77}}},
    {Main_FederalSteps,
     5502,
     {{5543, "pnpersonal", 74},
      {5544, "pndependents", 96},
      {5545, "pnincome", 68},
      {5546, "pnadjustmnts", 98},
      {5547, "pndeductions", 91},
      {5548, "pncredits", 64},
      {5549, "pntaxes", 56},
      {5550, "pnmisc", 50},
      {5551, "pnfinish", 50}}},
    {Main_FileSteps,
     5504,
     {{5563, "pnfileyourrtn", 121},
      {5564, "pnefiling", 115},
      {5565, "pnpfiling", 113},
      {5566, "pnwrapup", 102},
      {5567, "pncomplete", 74}}},
    {Main_PlanSteps,
     5505,
     {{5568, "pnintro", 96},
      {5569, "pntaxplan", 98},
      {5570, "pnretireplan", 146},
      {5571, "pnedplnnr", 132},
      {5572, "pncomplete", 74}}},
};

// The two racks of the state returns, built on first need.
const std::vector<StepButton> kStateSteps = {{5554, "pnstwel", 79},   {5556, "pnincome", 68},
                                             {5557, "pncredits", 64}, {5558, "pntaxes", 56},
                                             {5559, "pnmisc", 50},    {5560, "pnfinish", 50}};
const std::vector<StepButton> kShortStateSteps = {
    {5555, "pnstwel", 79}, {5562, "pnyourrtn", 83}, {5559, "pnmisc", 50}, {5561, "pnfinish", 50}};

// Which state rack a return type gets: the full one, the short one or none.
int stateRackOf(int type) {
    static const int kShort[] = {4, 11, 20, 34, 38, 41};
    static const int kFull[] = {3,  5,  6,  7,  8,  9,  10, 12, 13, 14, 15, 16, 17,
                                18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                                32, 33, 36, 37, 39, 40, 42, 44, 46, 47, 48, 49, 50};
    if (std::find(std::begin(kShort), std::end(kShort), type) != std::end(kShort))
        return Main_StateStepsOther;
    if (std::find(std::begin(kFull), std::end(kFull), type) != std::end(kFull))
        return Main_StateSteps;
    return 0;
}

std::vector<Primitives::MVImmutableTopicIdentifier> idsOf(TopicMgmt::TopicIDIter topics) {
    std::vector<Primitives::MVImmutableTopicIdentifier> ids;
    for (; !topics.atEOL(); topics.next())
        ids.push_back(topics.getTopicID());
    return ids;
}

} // namespace

void MainNavigationViewport::addTabDescriptor(const std::string& name, const char* bitmap, short id,
                                              short width, short height, int value) {
    auto* descriptor = new ControlMgmt::RadioDIBBtnDescriptor(bitmap, id, width, height, value, true);
    if (!m_tabDescriptors.emplace(name, descriptor).second) {
        delete descriptor;
        throw Exceptions::MavletException("An key with " + name + " already exists.", "NavigationViewport",
                                          "addTabDescriptor");
    }
}

// The tab row shows the tabs whose names the interview lists as root topics,
// in the interview's order; a tab without a root topic keeps its descriptor
// (with the null topic) for selectTab.
void MainNavigationViewport::createTabControl() {
    DescriptorList* descriptors = new DescriptorList;
    std::vector<ControlMgmt::RadioDIBBtnDescriptor*> unused;
    try {
        TopicMgmt::TopicHandleIter roots =
            DataMgmt::TaxDataMgrHandle::getInstance().getRootTopics(dataStore());
        for (const Tab& tab : kTabs)
            addTabDescriptor(tab.name, tab.bitmap, tab.id, tab.width, 34, 0);
        for (; !roots.atEOL(); roots.next()) {
            const TopicMgmt::TopicHandle& root = roots.getTopicHandle();
            const auto found = m_tabDescriptors.find(root.getName());
            if (found == m_tabDescriptors.end())
                throw Exceptions::MavletException("An key with tab name" + root.getName() +
                                                      " does not exist.",
                                                  "NavigationViewport", "createTabControl");
            found->second->setTopicId(root.getRootTopicId());
            descriptors->push_back(found->second);
        }
    } catch (...) {
        for (auto& entry : m_tabDescriptors)
            delete entry.second;
        m_tabDescriptors.clear();
        delete descriptors;
        throw;
    }
    m_unlistedTabs.clear();
    for (auto& entry : m_tabDescriptors)
        if (std::find(descriptors->begin(), descriptors->end(), entry.second) == descriptors->end())
            m_unlistedTabs.emplace_back(entry.second);
    m_tabRack = new ControlMgmt::RadioDIBButton(descriptors, 0, this);
    addWithKey(MvcMgmt::MvcComponentPtr(m_tabRack), Main_TabRack);
    if (m_tabRack->getDescriptors() != nullptr && !m_tabRack->getDescriptors()->empty())
        m_tabRack->selectButton(5501);
    m_currentTabId = 5501;
}

ControlMgmt::RadioDIBButton* MainNavigationViewport::createRack(int key,
                                                                const std::vector<StepButtonSpec>& buttons) {
    auto* descriptors = new DescriptorList;
    for (const StepButtonSpec& button : buttons)
        descriptors->push_back(new ControlMgmt::RadioDIBBtnDescriptor(button.bitmap, button.id, button.width,
                                                                      button.width == 0 ? 0 : 36, 0, true));
    auto* rack = new ControlMgmt::RadioDIBButton(descriptors, 0, this);
    addWithKey(MvcMgmt::MvcComponentPtr(rack), key);
    rack->selectButton(buttons.front().id);
    m_racks[key] = rack;
    return rack;
}

void MainNavigationViewport::assignTopics(ControlMgmt::RadioDIBButton& rack,
                                          const std::vector<Primitives::MVImmutableTopicIdentifier>& topics) {
    DescriptorList* descriptors = rack.getDescriptors();
    if (descriptors == nullptr)
        return;
    std::size_t next = 0;
    for (ControlMgmt::RadioDIBBtnDescriptor* descriptor : *descriptors) {
        if (next >= topics.size())
            break;
        descriptor->setTopicId(topics[next++]);
    }
}

void MainNavigationViewport::createStepPanels() {
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    for (const Rack& spec : kRacks) {
        std::vector<StepButtonSpec> buttons;
        for (const StepButton& button : spec.buttons)
            buttons.push_back({button.id, button.bitmap, button.width});
        ControlMgmt::RadioDIBButton* rack = createRack(spec.key, buttons);
        if (spec.key == Main_WelcomeSteps)
            m_currentRack = rack;
        else
            rack->setVisible(false);
        if (m_tabRack != nullptr)
            assignTopics(*rack,
                         idsOf(dataTier.getChildTopics(dataStore(), m_tabRack->getButtonTopic(spec.tabId))));
    }
}

ControlMgmt::RadioDIBButton* MainNavigationViewport::createStateStepPanel() {
    std::vector<StepButtonSpec> buttons;
    for (const StepButton& button : kStateSteps)
        buttons.push_back({button.id, button.bitmap, button.width});
    return createRack(Main_StateSteps, buttons);
}

ControlMgmt::RadioDIBButton* MainNavigationViewport::createShortStateStepPanel() {
    std::vector<StepButtonSpec> buttons;
    for (const StepButton& button : kShortStateSteps)
        buttons.push_back({button.id, button.bitmap, button.width});
    return createRack(Main_StateStepsOther, buttons);
}

void MainNavigationViewport::showStepPanel(short tabId) {
    if (m_content != nullptr && m_content->isInterviewHidden())
        return;
    if (m_currentRack != nullptr)
        m_currentRack->setVisible(false);
    if (!getWithKey(Main_StateName).isNull())
        removeWithKey(Main_StateName);

    const TopicMgmt::TopicHandle topic = getCurrentTopic();
    switch (tabId) {
    case 5501:
        m_currentRack = getRack(Main_WelcomeSteps);
        break;
    case 5502:
        m_currentRack = getRack(Main_FederalSteps);
        break;
    case 5504:
        m_currentRack = getRack(Main_FileSteps);
        break;
    case 5505:
        m_currentRack = getRack(Main_PlanSteps);
        break;
    case 5503: {
        m_currentRack = nullptr;
        const DataMgmt::TaxReturnHandle taxReturn = topic.isEmpty() ? federalReturn() : topic.getTaxReturn();
        const int type = taxReturn.isEmpty() ? DataMgmt::kFederalReturn : taxReturn.getType();
        if (type != DataMgmt::kFederalReturn) {
            const int rackKey = stateRackOf(type);
            if (rackKey != 0) {
                m_currentRack = getRack(rackKey);
                if (m_currentRack == nullptr)
                    m_currentRack =
                        rackKey == Main_StateSteps ? createStateStepPanel() : createShortStateStepPanel();
                const std::string abbreviation = taxReturn.getTaxReturnDescriptor().getAbbreviation();
                createImage(this, Main_StateName, "pn" + abbreviation + "abbr", true);
            }
        }
        selectMeterReturnType(type);
        if (m_currentRack != nullptr)
            assignTopics(
                *m_currentRack,
                idsOf(DataMgmt::TaxDataMgrHandle::getInstance().getCurrentIndexedTopics(dataStore())));
        break;
    }
    default:
        m_currentRack = nullptr;
        break;
    }
    if (m_currentRack != nullptr)
        m_currentRack->setVisible(topic.isEmpty() || topic.showNavigationItems());
    relayout();
}

// The id is checked before anything changes: an unknown tab leaves the
// current tab and the return's last active tab as they were.
void MainNavigationViewport::selectTab(short tabId, bool showPanel) {
    std::string name;
    for (const Tab& tab : kTabs)
        if (tab.id == tabId)
            name = tab.name;
    const auto found = m_tabDescriptors.find(name);
    if (found == m_tabDescriptors.end())
        throw Exceptions::MavletException("A tab with component-id " + std::to_string(tabId) +
                                              " does not exist.",
                                          "NavigationViewport", "selectTab");
    const InterviewPlaceWrites place(dataStore());
    if (showPanel)
        showStepPanel(tabId);
    m_currentTabId = tabId;
    DataMgmt::TaxReturnHandle federal = federalReturn();
    if (!federal.isEmpty())
        federal.setMVInt16Property("ui_prop_last_active_tab", tabId);
    selectStepTopic(found->second->getTopicId());
}

bool MainNavigationViewport::selectStepTopic(const Primitives::MVImmutableTopicIdentifier& topic) {
    if (m_tabRack != nullptr && topic.getImmutableID() != 0) {
        try {
            m_tabRack->setSelected(topic);
        } catch (const Exceptions::MavletException&) {
            // A tab the interview does not list is not in the row.
        }
    }
    m_currentTopicId = topic;
    if (m_title != nullptr) {
        const GraphicsMgmt::Rect titleBounds = m_title->getBounds();
        repaint(&titleBounds);
    }
    return DataMgmt::TaxDataMgrHandle::getInstance().showTopicById(dataStore(), topic);
}

void MainNavigationViewport::selectStepButton(int buttonId) {
    if (m_currentRack == nullptr)
        return;
    m_currentRack->selectButton(static_cast<short>(buttonId));
    m_stepPicked = true;
    if (m_model != nullptr)
        m_model->updateCommandStates();
    if (m_navigatorList == nullptr || m_model == nullptr)
        return;
    const Primitives::MVImmutableTopicIdentifier picked = m_currentRack->getSelectedTopic();
    const int type = m_model->getCurrentReturn().isEmpty() ? DataMgmt::kFederalReturn
                                                           : m_model->getCurrentReturn().getType();
    for (int i = 0; i < m_navigatorList->getCount(); ++i) {
        auto* topic = static_cast<TopicMgmt::TopicHandle*>(m_navigatorList->getItemObject(i));
        if (topic == nullptr || !(topic->getTopicId() == picked))
            continue;
        const DataMgmt::TaxReturnHandle taxReturn = topic->getTaxReturn();
        if (!taxReturn.isEmpty() && taxReturn.getType() == type) {
            m_navigatorList->setCurSel(i);
            return;
        }
    }
}

void MainNavigationViewport::selectTopicTab(const TopicMgmt::TopicHandle& topic, bool force) {
    if (m_tabRack == nullptr || topic.isEmpty())
        return;
    const Primitives::MVImmutableTopicIdentifier root = topic.getRootTopicId();
    if (force || !(m_tabRack->getSelectedTopic() == root)) {
        m_currentTopicId = root;
        try {
            m_tabRack->setSelected(root);
        } catch (const Exceptions::MavletException&) {
            return;
        }
        const short tabId = m_tabRack->getSelectedId();
        showStepPanel(tabId);
        DataMgmt::TaxReturnHandle federal = federalReturn();
        if (!federal.isEmpty())
            federal.setMVInt16Property("ui_prop_last_active_tab", tabId);
        m_currentTabId = tabId;
    } else if (m_currentTabId == 5503) {
        showStepPanel(5503);
    }
}

void MainNavigationViewport::selectStepTopicButton(const Primitives::MVImmutableTopicIdentifier& topic) {
    if (m_currentRack == nullptr || topic.getImmutableID() == 0)
        return;
    try {
        m_currentRack->setSelected(topic);
    } catch (const Exceptions::MavletException&) {
        // A topic no step button stands for leaves the rack as it is.
    }
}

std::string MainNavigationViewport::getCurrentTabName() const {
    for (const Tab& tab : kTabs)
        if (tab.id == m_currentTabId)
            return tab.name;
    return "";
}

} // namespace UIMgmt
