#pragma once

#include <map>
#include <string>
#include <vector>

#include "datatier/audit/AuditReport.h"
#include "datatier/model/DisplayList.h"
#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/compilers/CompiledButtonInfo.h"
#include "glyphs/tree/FormSyncInfo.h"
#include "glyphs/tree/Glyph.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "formpane/CopyComboBox.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/mvc/MvcListeners.h"

namespace ControlMgmt {
class DIBLabelButtonRack;
class RadioDIBButton;
} // namespace ControlMgmt
namespace DataMgmt {
class FormFieldHandle;
class TaxFormHandle;
} // namespace DataMgmt

namespace UIMgmt {

class BtnPanelContainer;
class BtnPanelLayoutMgr;
class ErrorCheckLayoutMgr;
class ErrorCheckPresentModel;
class InterviewViewport;
class ErrorCheckViewport;
class ErrorContainer;
class ErrorController;
class ErrorLayoutMgr;
class FormViewport;
class HelpLinksViewport;
class ToolBarContainer;
class ToolBarLayoutMgr;

// The Error Check window's viewport. It owns every control of the window
// and its state: the return shown, the counts and reports of the last audit
// per return, whether the message list is shown, whether the user walks
// through the messages one by one, and whether the form pane is shown. It
// reacts to the audit result (1220), to a message chosen (16), to its rack
// buttons (1261), to the data tier's requests to show a field (1185) and to
// deleted copies (1174), and to the forms its model opens (1192).
class ErrorCheckNavViewport : public ControlMgmt::Viewport,
                              public MvcMgmt::MvcMouseListener,
                              public CopySelectorOwner {
public:
    ErrorCheckNavViewport();
    ~ErrorCheckNavViewport() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override;
    void buildContent() override;
    bool onCommand(unsigned id, int code, void* extra) override;

    virtual void refreshAudit(short tabId, bool force);
    virtual FormViewport* getFormViewport() const { return m_formPane; }
    virtual BtnPanelContainer* getButtonPanel() const { return m_buttonPanel; }
    virtual void showFormView(bool on);
    virtual void setListVisible(bool on);

    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;
    void bubbleHelpQuery(MvcMgmt::MvcMouseEvent& event) override;

    // Set by the window's view before buildContent.
    void setEFiling(bool inEfiling) { m_inEfiling = inEfiling; }
    void setReturnType(int returnType) { m_currentReturnType = returnType; }

    void addNewCopy(const DataMgmt::TaxFormHandle& form);
    void selectCopy(int index) override;
    void printMessageList();
    DataMgmt::TaxFormHandle* getSelectedCopy() const;
    DataMgmt::FormFieldHandle* getEditedField() const;
    DataMgmt::TaxFormHandle getCurrentForm() const;
    std::string getReturnDisplayName() const;
    AuditMgmt::AuditReportPtr getCurrentAuditReport(bool errors);
    void handleRackButton(const std::string& label);

    int getErrorCount() const { return m_errorCount; }
    int getWarningCount() const { return m_warningCount; }
    int getErrorNumber() const { return m_errorIndex + 1; }
    int getWarningNumber() const { return m_warningIndex + 1; }
    GlyphMgmt::FormAuditSyncInfoPtr getCurrentMessage() const { return m_currentMessage; }
    bool isAtSummary() const { return m_atSummary; }
    bool isFormMode() const;
    bool hasMessages() const { return m_hasMessages; }
    bool isFirstAudit() const { return m_firstAudit; }
    bool isListVisible() const { return m_listVisible; }
    // The height the viewport needs for the summary to show its message
    // list whole (at the list's greatest height); the window opens so tall
    // when the screen has the room.
    int getHeightShowingList();
    bool isWalkingErrors() const { return m_walkingErrors; }
    bool isInEfiling() const { return m_inEfiling; }
    int getCurrentReturnType() const { return m_currentReturnType; }
    int getOpenedReturnType() const { return m_openedReturnType; }
    short getSelectedTabId() const { return m_selectedTabId; }
    const std::vector<short>& getTabIds() const { return m_tabIds; }
    CopyComboBox* getCopySelector() const { return m_copySelector; }
    ErrorContainer* getErrorContainer() const { return m_errorContainer; }
    ErrorCheckViewport* getMessagePane() const { return m_messagePane; }
    ErrorCheckViewport* getCountsPane() const { return m_countsPane; }
    InterviewViewport* getStatusPane() const { return m_statusPane; }
    HelpLinksViewport* getHelpLinks() const { return m_helpLinks; }
    ControlMgmt::DIBLabelButtonRack* getRack() const { return m_rack; }
    ControlMgmt::RadioDIBButton* getReturnTabs() const { return m_returnTabs; }
    ToolBarContainer* getTopToolbar() const { return m_topToolbar; }
    ToolBarContainer* getFormToolbar() const { return m_formToolbar; }

    // The status and help pages (the status pane's and the help panel's),
    // compiled for the current return; the hot spots go to pageHotSpots.
    GlyphMgmt::Glyph* buildCongratulationsPage();
    GlyphMgmt::Glyph* buildStatusPage();
    GlyphMgmt::Glyph* buildHelpPage(bool withMessages);

private:
    // The messages of a click on a rack button and of a form to open.
    static constexpr short MsgRackButton = 1261;
    static constexpr short MsgOpenForm = 1192;

    ErrorCheckPresentModel* model() const;
    MvcMgmt::MvcComponent* child(int key) const;
    void show(int key, bool visible);
    void buildToolbars();
    void buildHelpPanel();
    void buildErrorContainer();
    void buildReturnTabs();
    void buildPanes();
    void addButton(MvcMgmt::MvcContainer& container, unsigned short key, const char* bitmap, int width,
                   int height, const char* tooltip, bool shown);
    void addImage(int key, const char* bitmap);
    void clearCopySelector();
    void setCopyRow(bool shown);
    void setRackButtons(const std::vector<GlyphMgmt::CompiledButtonInfo>& buttons);
    void setSummaryButtons();
    void setCongratulationsButtons();
    void showMessagePanesForCounts(bool anyMessage);
    void runAudit();

    // Message handlers.
    void onAudit(const MvcMgmt::MvcMessagePtr& message);
    void onMessageSelected();
    void onJumpToField(const MvcMgmt::MvcMessagePtr& message);
    void onCopyDeleted(const MvcMgmt::MvcMessagePtr& message);
    // Walking the messages.
    void showMessageAt(int index, bool isError);
    void restoreSummary();

    bool m_inEfiling = false;
    int m_currentReturnType = 1;
    int m_openedReturnType = 1;
    short m_selectedTabId = 5600;
    std::vector<short> m_tabIds;
    std::vector<int> m_tabReturnTypes;
    std::map<int, AuditMgmt::AuditReportPtr> m_errorReports;
    std::map<int, AuditMgmt::AuditReportPtr> m_warningReports;
    std::map<int, int> m_errorCounts;
    std::map<int, int> m_warningCounts;
    int m_errorCount = 0;
    int m_warningCount = 0;
    bool m_walkingErrors = true;
    int m_errorIndex = 0;
    int m_warningIndex = 0;
    bool m_atSummary = true;
    bool m_hasMessages = true;
    bool m_firstAudit = true;
    bool m_listVisible = false;
    GlyphMgmt::FormAuditSyncInfoPtr m_currentMessage;
    DataMgmt::DisplayListPtr m_savedHelpLinks;
    DataMgmt::TaxReturnHandle m_pageReturn;
    GlyphMgmt::GlyphHotSpotsPtr m_pageHotSpots;
    GraphicsMgmt::DIBitmap m_tabStripBackground;
    GraphicsMgmt::DIBitmap m_toolBarBackground;
    GraphicsMgmt::DIBitmap m_copyRowBackground;
    GraphicsMgmt::DIBitmap m_formTitleBackground;

    ErrorController* m_controller = nullptr;
    ErrorCheckLayoutMgr* m_layout = nullptr;
    ErrorLayoutMgr* m_errorLayout = nullptr;
    BtnPanelLayoutMgr* m_buttonPanelLayout = nullptr;
    ToolBarLayoutMgr* m_topToolbarLayout = nullptr;
    ToolBarLayoutMgr* m_formToolbarLayout = nullptr;

    BtnPanelContainer* m_buttonPanel = nullptr;
    HelpLinksViewport* m_helpLinks = nullptr;
    ErrorContainer* m_errorContainer = nullptr;
    ErrorCheckViewport* m_messagePane = nullptr;
    ErrorCheckViewport* m_countsPane = nullptr;
    InterviewViewport* m_statusPane = nullptr;
    FormViewport* m_formPane = nullptr;
    ToolBarContainer* m_topToolbar = nullptr;
    ToolBarContainer* m_formToolbar = nullptr;
    ControlMgmt::RadioDIBButton* m_returnTabs = nullptr;
    ControlMgmt::DIBLabelButtonRack* m_rack = nullptr;
    CopyComboBox* m_copySelector = nullptr;
};

} // namespace UIMgmt
