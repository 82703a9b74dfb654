#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datatier/model/TaxFormHandle.h"
#include "formpane/CopyComboBox.h"
#include "glyphcontrols/RadioDIBBtnDescriptor.h"
#include "glyphcontrols/RadioDIBButton.h"
#include "mainwindow/NavigationViewport.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/mvc/MvcListeners.h"

namespace ControlMgmt {
class DIBButton;
class Image;
class RadioDIBBtnDescriptor;
class WebBrowser2;
} // namespace ControlMgmt
namespace HTMLMgmt {
class HTMLMgmtTempStorage;
}
namespace CmdMgmt {
class JumpToFieldCmd;
}
namespace UIMgmt {

class ContentLayoutMgr;
class ErrorCheckViewport;
class HelpLinksViewport;
class MainBtnPanelContainer;
class MainBtnPanelLayoutMgr;
class MavletLayoutMgr;
class MavletPresentationModel;
class StateMeterComboBox;
class TabController;
class TitleContainer;
class ToolBarContainer;
class ToolBarLayoutMgr;
class ViewHandler;

// The whole content of the main window: the title with the logo, the form
// tool bar, the tab row and the step racks, the refund meter, the button
// panel with the help links, and the content area with the interview
// browser, the form pane and the error-check and report panes. It builds
// them, routes the window's commands to its controllers, switches between
// the interview and the form alone, follows the data tier's and the main
// model's messages, and paints the frame around its children.
class MainNavigationViewport : public ControlMgmt::Viewport,
                               public MvcMgmt::MvcMouseListener,
                               public MvcMgmt::MvcWindowListener,
                               public MvcMgmt::MvcKeyListener,
                               public MvcMgmt::MvcBrowserListener,
                               public CopySelectorOwner,
                               public NavigationViewport {
public:
    // The tabs: their ids and names, in the order of the tab row.
    static constexpr short TabIds[] = {5501, 5502, 5503, 5504, 5505};

    MainNavigationViewport();
    MainNavigationViewport(const MainNavigationViewport&) = delete;
    MainNavigationViewport& operator=(const MainNavigationViewport&) = delete;
    ~MainNavigationViewport() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override;
    void buildContent() override;
    bool onCommand(unsigned id, int code, void* extra) override;
    // The data tier's jumps (1185), meter refreshes (1201) and deleted
    // copies (1174), and the main model's messages.
    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;

    // Tabs and steps.
    void selectTab(short tabId, bool showPanel) override;
    bool selectStepTopic(const Primitives::MVImmutableTopicIdentifier& topic) override;
    void selectStepButton(int buttonId) override;
    void showStepPanel(short tabId) override;
    short getCurrentTabId() const override { return m_currentTabId; }
    std::string getCurrentTabName() const override;
    std::string getCurrentHelpTopicTag() const override;
    ContentContainer* getContentContainer() override { return m_content; }
    MainBtnPanelContainer* getMainButtonPanel() const { return m_buttonPanel; }
    // The "Hide the form" and "Show the form" buttons after the form pane
    // was shown or hidden.
    virtual void updateInterviewToggleButtons(bool formPaneShown, bool showButtonAllowed);
    virtual void setHideButtonSuppressed(bool suppressed) { m_hideButtonSuppressed = suppressed; }
    void jumpToField(bool formMode, MvcMgmt::MvcMessage* jumpCommand, bool keep) override;
    virtual void setFormPaneReplaced(bool hideFormProperty, bool hasForm, bool replaced);
    virtual bool forwardButtonRackCommand(int buttonId);

    // Tabs and steps for each new interview page: the tab of the topic's
    // root (always when forced) and the step of its indexed topic.
    void selectTopicTab(const TopicMgmt::TopicHandle& topic, bool force);
    void selectStepTopicButton(const Primitives::MVImmutableTopicIdentifier& topic);

    // The model's view of the window.
    MvcMgmt::MvcObserver* getDataObserver() override { return this; }
    TopicMgmt::TopicHandle getCurrentTopic() const override;
    CopyComboBox* getCopyComboBox() override { return m_copyCombo; }
    FormViewport* getFormViewport() override { return m_formPane; }
    ControlMgmt::Viewport* getReportViewport() const { return m_reportPane; }
    ErrorCheckViewport* getErrorCheckViewport() const { return m_errorPane; }
    ControlMgmt::WebBrowser2* getInterviewBrowser() const { return m_interviewBrowser; }
    ControlMgmt::WebBrowser2* getReportBrowser() const { return m_reportBrowser; }
    HelpLinksViewport* getHelpLinksViewport() const { return m_helpLinks; }
    ViewHandler* getViewHandler() const { return m_viewHandler.get(); }
    DataMgmt::FormFieldHandle getCurrentField() const override;
    bool isFormPaneShown() const override;
    bool commitFormPaneEdit() override;
    // Stores what is being typed in the interview page's field and in the
    // form pane before the window moves away from them; false when the
    // return refuses the entry (its field keeps the focus).
    bool commitPendingEntries();
    void setInterviewFormHidden(bool hidden) override;
    // Shows or hides the navigation: the topic button, the tabs, the step
    // rack, the meter pictures and the meter's return choice.
    void setNavigationVisible(bool visible);
    bool isNavigationHidden() const { return m_navigationHidden; }
    bool isFormMode() const { return m_formMode; }

    // Form copies.
    DataMgmt::TaxFormHandle getDisplayedForm() const override;
    int getFormCopyCount() const override;
    DataMgmt::TaxFormHandle getSelectedFormCopy() const override;
    void showCreatedFormCopy(const DataMgmt::TaxFormHandle& form) override;
    // The copy selector's entry the user picked.
    void copySelected(int index);
    void selectCopy(int index) override { copySelected(index); }
    // Empties the copy selector (its entries own their forms); the window
    // does so before its controls go.
    void releaseFormCopies() { clearCopies(); }

    // The refund meter.
    void updateRefundMeter() override;
    void updateMeterReturns() override;
    void setMeterReturn(int index);
    // Selects the meter entry of that return type and answers its index (0
    // when none matches or there is no return choice).
    int selectMeterReturnType(int returnType);
    int getFederalBalance() const { return m_federalBalance; }
    int getStateBalance() const { return m_stateBalance; }
    // What the federal meter shows beside its picture: the refund or the
    // amount owed, or " EXTENSION".
    std::string federalMeterText() const;
    // What the state meter shows beside its picture: the state return's
    // figure, or while the store holds none, no figure but what is true of
    // the filer's state ("NO TAX", "SEPARATE"), or nothing.
    std::string stateMeterText() const;
    StateMeterComboBox* getMeterComboBox() const { return m_meterCombo; }

    // The topic navigator.
    void attachTopicNavigator(ControlMgmt::TopicListBox* list, ControlMgmt::Viewport* navigator) override;
    void refreshTopicNavigator() override;
    void filterTopicNavigator(int status) override;
    void setNavigatorCurrentTopic(const TopicMgmt::TopicHandle& topic);
    void setNavigatorTopic(const Primitives::MVImmutableTopicIdentifier& topic) override;
    void closeNavigator() override;

    // Listeners of the window's events.
    void mousePressed(MvcMgmt::MvcMouseEvent& event) override;
    void bubbleHelpQuery(MvcMgmt::MvcMouseEvent& event) override;
    void bubbleHelpSize(MvcMgmt::MvcMouseEvent& event) override;
    void bubbleHelpDraw(MvcMgmt::MvcMouseEvent& event) override;
    void windowEvent(MvcMgmt::MvcWindowEvent& event) override;
    void keyPressed(MvcMgmt::MvcKeyEvent& event) override;
    void keyReleased(MvcMgmt::MvcKeyEvent& event) override;
    void documentComplete(MvcMgmt::MvcBrowserEvent& event) override;
    void elementClicked(MvcMgmt::MvcBrowserEvent& event) override;
    void focusOut(MvcMgmt::MvcBrowserEvent& event) override;
    void beforeDeactivate(MvcMgmt::MvcBrowserEvent& event) override;
    void contextMenuRequested(MvcMgmt::MvcBrowserEvent& event) override;

    // The rack now shown (null when none) and the racks by key.
    ControlMgmt::RadioDIBButton* getCurrentRack() const { return m_currentRack; }
    ControlMgmt::RadioDIBButton* getTabRack() const { return m_tabRack; }
    ControlMgmt::RadioDIBButton* getRack(int key) const;
    bool isStepPicked() const { return m_stepPicked; }

private:
    using DescriptorList = ControlMgmt::RadioDIBButton::DescriptorList;

    MavletPresentationModel* mainModel() const { return m_model; }
    DataMgmt::TaxDataStoreHandle dataStore() const;
    DataMgmt::TaxReturnHandle federalReturn() const;

    // Building the window.
    ControlMgmt::DIBButton* createButton(MvcMgmt::MvcContainer* parent, int key, const char* bitmap,
                                         int width, int height, const char* tooltip, bool visible,
                                         bool transparent);
    ControlMgmt::Image* createImage(MvcMgmt::MvcContainer* parent, int key, const std::string& bitmap,
                                    bool visible);
    ControlMgmt::Image* createTitleImage(TitleContainer* title, int key, const char* bitmap);
    void createToolBar();
    void createTabControl();
    void addTabDescriptor(const std::string& name, const char* bitmap, short id, short width, short height,
                          int value);
    void createStepPanels();
    struct StepButtonSpec {
        short id;
        const char* bitmap;
        short width;
    };
    ControlMgmt::RadioDIBButton* createRack(int key, const std::vector<StepButtonSpec>& buttons);
    ControlMgmt::RadioDIBButton* createStateStepPanel();
    ControlMgmt::RadioDIBButton* createShortStateStepPanel();
    static void assignTopics(ControlMgmt::RadioDIBButton& rack,
                             const std::vector<Primitives::MVImmutableTopicIdentifier>& topics);

    // Form mode and copies.
    void clearCopies();
    void fillCopies(const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::TaxFormDescHandle& form,
                    int selectedCopy);
    void fillFormModeCopies(const DataMgmt::TaxReturnHandle& taxReturn,
                            const DataMgmt::TaxFormDescHandle& form, int jumpCopy);
    void setSubtitleOf(const DataMgmt::TaxFormDescHandle& form);
    void showHelpLinksOf(const DataMgmt::TaxFormDescHandle& form, const DataMgmt::TaxReturnHandle& taxReturn);
    void onCopyDeleted(MvcMgmt::MvcMessage& message);
    void onJumpToField(CmdMgmt::JumpToFieldCmd& jump);
    void relayout();
    void setChildVisible(MvcMgmt::MvcContainer* container, int key, bool visible);
    bool isChildVisible(int key) const;

    // The meter and its tip.
    MvcMgmt::MvcComponent* componentAt(GraphicsMgmt::Point point) const;
    void fillNavigatorList(int status, bool useTopicToSelect);
    void paintMeter(GraphicsMgmt::Graphics& graphics);
    void paintBand(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::DIBitmap& bitmap, int leftKey,
                   int rightKey);
    void paintChild(GraphicsMgmt::Graphics& graphics, int key);

    MavletPresentationModel* m_model = nullptr;
    TabController* m_rootController = nullptr;
    std::unique_ptr<ViewHandler> m_viewHandler;
    MavletLayoutMgr* m_layout = nullptr;
    MainBtnPanelLayoutMgr* m_buttonPanelLayout = nullptr;
    ContentLayoutMgr* m_contentLayout = nullptr;
    ToolBarLayoutMgr* m_toolBarLayout = nullptr;

    TitleContainer* m_title = nullptr;
    ToolBarContainer* m_toolBar = nullptr;
    MainBtnPanelContainer* m_buttonPanel = nullptr;
    ContentContainer* m_content = nullptr;
    HelpLinksViewport* m_helpLinks = nullptr;
    FormViewport* m_formPane = nullptr;
    ErrorCheckViewport* m_errorPane = nullptr;
    ControlMgmt::Viewport* m_reportPane = nullptr;
    ControlMgmt::WebBrowser2* m_interviewBrowser = nullptr;
    ControlMgmt::WebBrowser2* m_reportBrowser = nullptr;
    CopyComboBox* m_copyCombo = nullptr;
    StateMeterComboBox* m_meterCombo = nullptr;
    ControlMgmt::RadioDIBButton* m_tabRack = nullptr;
    std::map<int, ControlMgmt::RadioDIBButton*> m_racks;
    ControlMgmt::RadioDIBButton* m_currentRack = nullptr;
    // The tabs' descriptors by name; they belong to the tab rack.
    std::map<std::string, ControlMgmt::RadioDIBBtnDescriptor*> m_tabDescriptors;
    // The descriptors of tabs the interview does not list: no rack holds them.
    std::vector<std::unique_ptr<ControlMgmt::RadioDIBBtnDescriptor>> m_unlistedTabs;
    ControlMgmt::TopicListBox* m_navigatorList = nullptr;
    ControlMgmt::Viewport* m_navigator = nullptr;

    GraphicsMgmt::DIBitmap m_stepBackground;
    GraphicsMgmt::DIBitmap m_bottomBackground;
    GraphicsMgmt::DIBitmap m_toolBarBackground;
    std::unique_ptr<HTMLMgmt::HTMLMgmtTempStorage> m_tempStorage;

    short m_currentTabId = 5501;
    Primitives::MVImmutableTopicIdentifier m_currentTopicId;
    Primitives::MVImmutableTopicIdentifier m_topicToSelect;
    bool m_stepPicked = false;
    std::int32_t m_federalBalance = 0;
    std::int32_t m_stateBalance = 0;
    bool m_formMode = false;
    bool m_navigationHidden = false;
    bool m_hideButtonSuppressed = false;
    bool m_formPaneReplaced = false;
    bool m_building = false;
    bool m_smallScreen = false;

    int m_bubbleKey = 0;
    int m_bubbleReturnType = 1;
    // The state meter's tip while the store holds no state return: what the
    // program tells of the filer's state (it stays valid while the tip shows).
    std::string m_stateMeterTip;
    // The rows of the meter tip being shown: label and amount.
    std::vector<std::vector<std::string>> m_bubbleRows;
};

} // namespace UIMgmt
