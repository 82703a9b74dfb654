// The refund meter, the bubble help over the window's pictures and buttons,
// the window's event listeners and the topic navigator's list.

#include <cstdint>

#include "datatier/base/StringUtils.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/StateFiling.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "datatier/topics/TopicHandleIter.h"
#include "formpane/FormPaneServices.h"
#include "formpane/FormViewport.h"
#include "glyphs/reports/ParagraphReportCompiler.h"
#include "html/elements/FormFieldElementFactory.h"
#include "html/elements/PageLinkElements.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/layout/ContentContainer.h"
#include "mainwindow/layout/MavletLayoutMgr.h"
#include "navigation/MainNavigationViewport.h"
#include "navigation/StateMeterComboBox.h"
#include "navigation/ViewHandler.h"
#include "screens/topicnav/TopicNavigatorViewport.h"
#include "toolkit/controls/BubbleHelpInfo.h"
#include "toolkit/controls/TopicListBox.h"
#include "toolkit/controls/WebBrowser.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"

namespace UIMgmt {

namespace {

constexpr int kInterviewBrowser = 6097;
constexpr int kReportBrowser = 6099;

bool isInside(const MvcMgmt::MvcComponentPtr& component, GraphicsMgmt::Point point) {
    return !component.isNull() && component->getBounds().contains(point);
}

// The navigator's entries hold copies of their topics.
void clearNavigatorList(ControlMgmt::TopicListBox& list) {
    for (int i = 0; i < list.getCount(); ++i)
        delete static_cast<TopicMgmt::TopicHandle*>(list.getItemObject(i));
    list.resetContent();
}

} // namespace

void MainNavigationViewport::updateMeterReturns() {
    if (m_meterCombo != nullptr)
        m_meterCombo->resetContent();
    DataMgmt::TaxDataStoreHandle store = dataStore();
    if (store.isEmpty())
        return;
    int entry = 0;
    for (DataMgmt::TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL(); returns.next()) {
        const DataMgmt::TaxReturnHandle& taxReturn = returns.getTaxReturnHandle();
        if (taxReturn.getType() == DataMgmt::kFederalReturn)
            continue;
        if (m_meterCombo == nullptr) {
            m_meterCombo = new StateMeterComboBox(Main_MeterCombo, this);
            addWithKey(MvcMgmt::MvcComponentPtr(m_meterCombo), Main_MeterCombo);
            m_meterCombo->setSize(40, 90);
            m_meterCombo->setPreferredSize(40, 90);
            m_meterCombo->setMinimumSize(40, 90);
            m_meterCombo->setMaximumSize(40, 90);
        }
        std::string abbreviation = taxReturn.getTaxReturnDescriptor().getAbbreviation();
        Utils::MVStringUtils::toUpperCase(abbreviation);
        m_meterCombo->addString(abbreviation);
        m_meterCombo->setItemData(static_cast<unsigned short>(entry++),
                                  static_cast<unsigned>(taxReturn.getType()));
    }
    if (m_meterCombo == nullptr)
        return;
    const int count = m_meterCombo->getCount();
    if (count == 0) {
        m_meterCombo->setVisible(false);
        m_meterCombo->setEnabled(false);
        setChildVisible(this, Main_StateOwe, false);
        setChildVisible(this, Main_StateRefund, true);
    } else if (count == 1) {
        m_meterCombo->setVisible(false);
        m_meterCombo->setEnabled(false);
        m_meterCombo->setCurSel(0);
        setMeterReturn(0);
    } else {
        m_meterCombo->setVisible(!m_navigationHidden && !isFormPaneShown());
        m_meterCombo->setEnabled(true);
        DataMgmt::TaxReturnHandle federal = federalReturn();
        const int type = federal.isEmpty() || !federal.propertyExists("ui_prop_last_state_tab_return_type")
                             ? 1
                             : federal.getMVInt16Property("ui_prop_last_state_tab_return_type");
        if (type == 1) {
            m_meterCombo->setCurSel(0);
            setMeterReturn(0);
        } else {
            setMeterReturn(selectMeterReturnType(type));
        }
    }
}

void MainNavigationViewport::setMeterReturn(int index) {
    if (m_meterCombo == nullptr || index < 0 || index >= m_meterCombo->getCount())
        return;
    const int type = static_cast<int>(m_meterCombo->getItemData(static_cast<unsigned short>(index)));
    DataMgmt::TaxDataStoreHandle store = dataStore();
    m_stateBalance = store.getTaxReturn(type).taxBalance();
    setChildVisible(this, Main_StateRefund, m_stateBalance <= 0);
    setChildVisible(this, Main_StateOwe, m_stateBalance > 0);
    repaint(nullptr);
}

int MainNavigationViewport::selectMeterReturnType(int returnType) {
    if (m_meterCombo == nullptr)
        return 0;
    for (int i = 0; i < m_meterCombo->getCount(); ++i)
        if (static_cast<int>(m_meterCombo->getItemData(static_cast<unsigned short>(i))) == returnType) {
            m_meterCombo->setCurSel(static_cast<short>(i));
            return i;
        }
    if (m_meterCombo->getCount() > 0)
        m_meterCombo->setCurSel(0);
    return 0;
}

void MainNavigationViewport::updateRefundMeter() {
    DataMgmt::TaxReturnHandle federal = federalReturn();
    if (federal.isEmpty())
        return;
    m_federalBalance = federal.taxBalance();
    if (m_navigationHidden)
        return;
    setChildVisible(this, Main_FederalRefund, m_federalBalance <= 0);
    setChildVisible(this, Main_FederalOwe, m_federalBalance > 0);
    if (m_meterCombo == nullptr || m_meterCombo->getCount() == 0)
        return;
    const int selected = m_meterCombo->getCurSel();
    if (selected < 0)
        return;
    const int type = static_cast<int>(m_meterCombo->getItemData(static_cast<unsigned short>(selected)));
    DataMgmt::TaxDataStoreHandle store = dataStore();
    m_stateBalance = store.getTaxReturn(type).taxBalance();
    setChildVisible(this, Main_StateRefund, m_stateBalance <= 0);
    setChildVisible(this, Main_StateOwe, m_stateBalance > 0);
}

// The amounts beside the meter's pictures: what is owed in red, a refund in
// dark green.
void MainNavigationViewport::paintMeter(GraphicsMgmt::Graphics& graphics) {
    DataMgmt::TaxReturnHandle federal = federalReturn();
    const bool extension = !federal.isEmpty() && federal.isFileExtension();
    graphics.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_ValueFont));

    const bool federalOwes = m_federalBalance > 0;
    const int federalKey = federalOwes ? Main_FederalOwe : Main_FederalRefund;
    paintChild(graphics, federalKey);
    MvcMgmt::MvcComponentPtr federalPicture = getWithKey(federalKey);
    if (!federalPicture.isNull() && federalPicture->isVisible()) {
        const GraphicsMgmt::Rect at = federalPicture->getBounds();
        graphics.setTextColor(GraphicsMgmt::Color(extension     ? GraphicsMgmt::ColorId_Black
                                                  : federalOwes ? GraphicsMgmt::ColorId_Red
                                                                : GraphicsMgmt::ColorId_DarkGreen));
        graphics.drawString(at.left + 77, at.top + 18, federalMeterText());
    }

    const bool hasStates = m_meterCombo != nullptr && m_meterCombo->getCount() > 0;
    const bool stateOwes = hasStates && m_stateBalance > 0;
    const int stateKey = stateOwes ? Main_StateOwe : Main_StateRefund;
    paintChild(graphics, stateKey);
    MvcMgmt::MvcComponentPtr statePicture = getWithKey(stateKey);
    if (!extension && !statePicture.isNull() && statePicture->isVisible()) {
        const GraphicsMgmt::Rect at = statePicture->getBounds();
        // Without a state return there is no figure: what is true of the
        // filer's state stands in black instead.
        graphics.setTextColor(GraphicsMgmt::Color(!hasStates  ? GraphicsMgmt::ColorId_Black
                                                  : stateOwes ? GraphicsMgmt::ColorId_Red
                                                              : GraphicsMgmt::ColorId_DarkGreen));
        graphics.drawString(at.left + 55, at.top + 18, stateMeterText());
    }
    graphics.setTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Black));
    paintChild(graphics, Main_MeterEndCap);
    paintChild(graphics, Main_StepEndCap);
    if (m_meterCombo != nullptr && m_meterCombo->isVisible())
        m_meterCombo->paint(graphics);
}

std::string MainNavigationViewport::federalMeterText() const {
    DataMgmt::TaxReturnHandle federal = federalReturn();
    if (!federal.isEmpty() && federal.isFileExtension())
        return " EXTENSION";
    return Utils::makeNumString(m_federalBalance > 0 ? m_federalBalance : -m_federalBalance, 10, 0);
}

std::string MainNavigationViewport::stateMeterText() const {
    if (m_meterCombo != nullptr && m_meterCombo->getCount() > 0)
        return Utils::makeNumString(m_stateBalance > 0 ? m_stateBalance : -m_stateBalance, 10, 0);
    const DataMgmt::TaxDataStoreHandle store = dataStore();
    if (store.isEmpty() || DataMgmt::preparedStateConcernsFiler(store))
        return "";
    return DataMgmt::statesNotPreparedHere(store).front().filing == DataMgmt::FilerState::kNoIncomeTax
               ? "NO TAX"
               : "SEPARATE";
}

void MainNavigationViewport::mousePressed(MvcMgmt::MvcMouseEvent& event) {
    if (isFormPaneShown() || (event.getModifiers() & MvcMgmt::LeftButtonModifier) == 0)
        return;
    const GraphicsMgmt::Point point = event.getPoint();
    if ((isInside(getWithKey(Main_FederalRefund), point) || isInside(getWithKey(Main_StateOwe), point)) &&
        m_model != nullptr)
        m_model->openTaxSummary();
}

MvcMgmt::MvcComponent* MainNavigationViewport::componentAt(GraphicsMgmt::Point point) const {
    for (int i = 0; i < getComponentCount(); ++i) {
        MvcMgmt::MvcComponent* child = getComponent(i).get();
        MvcMgmt::MvcComponent* candidate = nullptr;
        if (auto* container = dynamic_cast<MvcMgmt::MvcContainer*>(child))
            candidate = container->getComponentAt(point.x, point.y).get();
        else if (child->contains(point) && child->isVisible())
            candidate = child;
        if (candidate != nullptr && candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

void MainNavigationViewport::bubbleHelpQuery(MvcMgmt::MvcMouseEvent& event) {
    auto* info = reinterpret_cast<BubbleHelpInfo*>(event.getExtra());
    MvcMgmt::MvcComponent* component = componentAt(event.getPoint());
    if (component == nullptr || info == nullptr)
        return;
    const int key = component->getKey();
    if ((key == Main_FederalRefund || key == Main_FederalOwe) && !isFormPaneShown()) {
        info->flags = 2;
        m_bubbleKey = key;
        m_bubbleReturnType = DataMgmt::kFederalReturn;
    } else if ((key == Main_StateRefund || key == Main_StateOwe) && !isFormPaneShown()) {
        m_bubbleKey = key;
        if (m_meterCombo != nullptr && m_meterCombo->getCount() > 0 && m_meterCombo->getCurSel() >= 0) {
            m_bubbleReturnType = static_cast<int>(
                m_meterCombo->getItemData(static_cast<unsigned short>(m_meterCombo->getCurSel())));
            info->flags = 2;
        } else if (const DataMgmt::TaxDataStoreHandle store = dataStore();
                   !store.isEmpty() && !DataMgmt::preparedStateConcernsFiler(store)) {
            // No state return to sum up: the tip says what there is to file.
            m_stateMeterTip =
                DataMgmt::stateFilingSentences(DataMgmt::statesNotPreparedHere(store).front()).front();
            info->text = m_stateMeterTip.c_str();
        }
    }
    if (component->getClientData() != 0)
        info->text = reinterpret_cast<const char*>(component->getClientData());
}

namespace {

constexpr char kTipTitleEnd[] = " Computed Taxes, so far";
constexpr char kTipFooter[] = "For details click Refund/Owe Meter";
// The tip is this many widths of "W" wide; its amounts end two widths before
// its right edge.
constexpr int kTipWidthInW = 33;
constexpr int kTipAmountEndInW = 30;

GraphicsMgmt::Size widthOfW(GraphicsMgmt::Graphics& graphics) {
    graphics.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_ValueFont));
    return graphics.getTextExtent("W");
}

} // namespace

// The meter's tip lists the figures of the return's tax summary so far.
void MainNavigationViewport::bubbleHelpSize(MvcMgmt::MvcMouseEvent& event) {
    auto* info = reinterpret_cast<BubbleHelpInfo*>(event.getExtra());
    GraphicsMgmt::Graphics* graphics = event.getGraphics();
    if (info == nullptr || graphics == nullptr)
        return;
    m_bubbleRows.clear();
    DataMgmt::TaxDataStoreHandle store = dataStore();
    if (!store.isEmpty())
        for (ReportMgmt::TaxSummaryReportIter reports =
                 DataMgmt::TaxDataMgrHandle::getInstance().getTaxSummaryReports(store);
             !reports.atEOL(); reports.next()) {
            const ReportMgmt::TaxSummaryReportPtr report = reports.getTaxSummaryReport();
            if (report->getReturnType() != m_bubbleReturnType)
                continue;
            GlyphReportMgmt::ParagraphReportCompiler::buildTextTable(report->getParagraphs(), m_bubbleRows);
            break;
        }
    const GraphicsMgmt::Size w = widthOfW(*graphics);
    info->size =
        GraphicsMgmt::Size(kTipWidthInW * w.width, (static_cast<int>(m_bubbleRows.size()) + 2) * w.height);
}

// The rows stay until the tip is measured again: a tip painted again (the
// display asks for it whenever the tip is uncovered) shows its figures again.
void MainNavigationViewport::bubbleHelpDraw(MvcMgmt::MvcMouseEvent& event) {
    GraphicsMgmt::Graphics* graphics = event.getGraphics();
    if (graphics == nullptr || isFormPaneShown())
        return;
    const GraphicsMgmt::Size w = widthOfW(*graphics);
    const int margin = w.width / 2;
    const int rowHeight = w.height;
    std::string title = "Federal";
    if (m_bubbleReturnType != DataMgmt::kFederalReturn) {
        DataMgmt::TaxDataStoreHandle store = dataStore();
        if (!store.isEmpty())
            title = store.getTaxReturn(m_bubbleReturnType).getTaxReturnDescriptor().getDisplayName();
    }
    graphics->setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_BoldFont));
    graphics->drawString(margin, 2, title + kTipTitleEnd);
    graphics->setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_NormalFont));
    const int amountEnd = margin + kTipAmountEndInW * w.width;
    int y = 2;
    for (std::size_t r = 0; r < m_bubbleRows.size(); ++r) {
        y = static_cast<int>(r + 1) * rowHeight;
        const std::vector<std::string>& row = m_bubbleRows[r];
        if (row.size() < 2)
            continue;
        graphics->drawString(margin, y, row[0]);
        std::string amount = row[1];
        Utils::removeBlanks(amount);
        graphics->drawString(amountEnd - graphics->getTextExtent(amount).width, y, amount);
    }
    graphics->setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_BoldFont));
    graphics->drawString(margin, y + rowHeight, kTipFooter);
}

// The window is closing: the entry being typed goes to the return before
// the save question.
void MainNavigationViewport::windowEvent(MvcMgmt::MvcWindowEvent&) {
    commitPendingEntries();
    for (int i = 0; i < getComponentCount(); ++i) {
        MvcMgmt::MvcWindowEvent event(getComponent(i).get(), 575);
        MvcMgmt::MvcDispatcher::getInstance()->dispatchEvent(event);
    }
}

void MainNavigationViewport::keyPressed(MvcMgmt::MvcKeyEvent& event) {
    if (isFormPaneShown()) {
        if (m_formPane != nullptr)
            m_formPane->keyPressed(event);
        return;
    }
    if (m_viewHandler != nullptr)
        m_viewHandler->keyPressed(event);
}

void MainNavigationViewport::keyReleased(MvcMgmt::MvcKeyEvent& event) {
    if (!isFormPaneShown() && m_viewHandler != nullptr)
        m_viewHandler->keyReleased(event);
}

void MainNavigationViewport::documentComplete(MvcMgmt::MvcBrowserEvent& event) {
    if (m_viewHandler == nullptr)
        return;
    if (event.getControlId() == kInterviewBrowser) {
        m_viewHandler->interviewPageLoaded(HTMLMgmt::documentOf(event.getDocument()));
    } else if (event.getControlId() == kReportBrowser) {
        m_viewHandler->printPageLoaded(HTMLMgmt::documentOf(event.getDocument()));
        if (m_reportBrowser != nullptr)
            m_reportBrowser->print();
    }
}

void MainNavigationViewport::elementClicked(MvcMgmt::MvcBrowserEvent& event) {
    const HTMLMgmt::HtmlElementPtr element = HTMLMgmt::elementOf(event.getElement());
    if (element.isNull() || m_viewHandler == nullptr)
        return;
    if (HTMLMgmt::MVButtonElement::isButton(element)) {
        HTMLMgmt::MVButtonElementPtr button(new HTMLMgmt::MVButtonElement(element));
        if (button->isEnabled())
            m_viewHandler->buttonClicked(button->getButtonId());
        return;
    }
    if (HTMLMgmt::MVAnchorElement::isVideoLink(element)) {
        HTMLMgmt::MVAnchorElementPtr anchor(new HTMLMgmt::MVAnchorElement(element));
        m_viewHandler->anchorClicked(anchor);
        event.setHandled(true);
        return;
    }
    if (HTMLMgmt::isMacroSpan(element) && HTMLMgmt::isInVideoLink(element)) {
        HTMLMgmt::MVAnchorElementPtr anchor(new HTMLMgmt::MVAnchorElement(element->getParentElement()));
        m_viewHandler->anchorClicked(anchor);
        event.setHandled(true);
        return;
    }
    HTMLMgmt::MVFormFieldElementPtr field =
        HTMLMgmt::FormFieldElementFactory::getInstance().createFormFieldElement(element);
    if (!field.isNull())
        m_viewHandler->fieldClicked(field);
}

void MainNavigationViewport::focusOut(MvcMgmt::MvcBrowserEvent& event) {
    if (m_viewHandler != nullptr)
        m_viewHandler->focusMoved(HTMLMgmt::elementOf(event.getElement()),
                                  HTMLMgmt::elementOf(event.getToElement()));
}

void MainNavigationViewport::beforeDeactivate(MvcMgmt::MvcBrowserEvent& event) {
    if (m_viewHandler != nullptr)
        event.setHandled(m_viewHandler->beforeDeactivate(HTMLMgmt::elementOf(event.getElement())));
}

void MainNavigationViewport::contextMenuRequested(MvcMgmt::MvcBrowserEvent& event) {
    const HTMLMgmt::HtmlElementPtr element = HTMLMgmt::elementOf(event.getElement());
    if (!element.isNull() &&
        !HTMLMgmt::FormFieldElementFactory::getInstance().createFormFieldElement(element).isNull())
        return;
    FormPaneServices::getInstance().showContextMenu(
        true, this, GraphicsMgmt::Point(event.getClientX(), event.getClientY()));
}

void MainNavigationViewport::attachTopicNavigator(ControlMgmt::TopicListBox* list,
                                                  ControlMgmt::Viewport* navigator) {
    if (list == nullptr) {
        if (m_navigatorList != nullptr)
            clearNavigatorList(*m_navigatorList);
        m_navigatorList = nullptr;
        m_navigator = nullptr;
        return;
    }
    m_navigatorList = list;
    m_navigator = navigator;
    // The statuses as the answers now make them: an entry on the page
    // shown can make a topic of its tab needed (a W-2's withholding, the
    // direct deposit of a refund) before the page is left.
    const TopicMgmt::TopicHandle current = getCurrentTopic();
    if (!current.isEmpty())
        current.resetTopicsIfNecessary(true);
    fillNavigatorList(-1, true);
    m_stepPicked = false;
}

// The navigable topics, the one to select (or, failing that, the topic
// shown or a topic related to it) selected.
void MainNavigationViewport::fillNavigatorList(int status, bool useTopicToSelect) {
    if (m_navigatorList == nullptr)
        return;
    const TopicMgmt::TopicHandle current = getCurrentTopic();
    int selected = -1;
    int fallback = -1;
    int index = 0;
    for (TopicMgmt::TopicHandleIter topics =
             DataMgmt::TaxDataMgrHandle::getInstance().getNavigableTopics(dataStore());
         !topics.atEOL(); topics.next()) {
        const TopicMgmt::TopicHandle& topic = topics.getTopicHandle();
        if (status != -1 && static_cast<int>(topic.getStatus()) != status &&
            !(topic.getRootTopicId() == topic.getTopicId()))
            continue;
        m_navigatorList->addString(topic.getTitle());
        m_navigatorList->setItemObject(index, new TopicMgmt::TopicHandle(topic));
        if (useTopicToSelect && m_topicToSelect.getImmutableID() != 0) {
            if (topic.getTopicId() == m_topicToSelect && selected < 0)
                selected = index;
        } else if (!current.isEmpty()) {
            if (current.isSameTopicInstance(topic)) {
                if (selected < 0)
                    selected = index;
            } else if (current.isInstanceOfSameTopic(topic)) {
                fallback = index;
            }
        }
        ++index;
    }
    if (useTopicToSelect)
        m_topicToSelect = Primitives::MVImmutableTopicIdentifier();
    if (selected < 0)
        selected = fallback;
    if (selected >= 0)
        m_navigatorList->setCurSel(selected);
}

void MainNavigationViewport::refreshTopicNavigator() {
    if (m_navigatorList == nullptr)
        return;
    m_navigatorList->setRedraw(false);
    clearNavigatorList(*m_navigatorList);
    fillNavigatorList(-1, true);
    if (auto* navigator = dynamic_cast<TopicNavigatorViewport*>(m_navigator))
        navigator->selectDefaultTopic();
    m_navigatorList->setRedraw(true);
    m_navigatorList->repaint(nullptr);
}

void MainNavigationViewport::filterTopicNavigator(int status) {
    if (m_navigatorList == nullptr)
        return;
    m_navigatorList->setRedraw(false);
    clearNavigatorList(*m_navigatorList);
    fillNavigatorList(status, false);
    m_navigatorList->setRedraw(true);
    m_navigatorList->repaint(nullptr);
}

void MainNavigationViewport::setNavigatorCurrentTopic(const TopicMgmt::TopicHandle& topic) {
    if (m_navigatorList == nullptr)
        return;
    // Back to all topics, so that the interview's topic is in the list.
    if (auto* navigator = dynamic_cast<TopicNavigatorViewport*>(m_navigator))
        navigator->selectDefaultTopic();
    if (m_navigatorList != nullptr)
        m_navigatorList->setCurrentTopic(topic);
}

void MainNavigationViewport::setNavigatorTopic(const Primitives::MVImmutableTopicIdentifier& topic) {
    m_topicToSelect = topic;
}

void MainNavigationViewport::closeNavigator() {
    if (m_model != nullptr)
        m_model->closeNavigator();
}

} // namespace UIMgmt
