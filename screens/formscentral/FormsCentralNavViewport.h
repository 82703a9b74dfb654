/*
 * Declares the parts of Forms Central that face the window: a controller that maps commands to
 * handlers, and a viewport that builds the controls and shows their state. Control also runs back
 * from the model, which calls the viewport to change tab, print legend, help links and copies, and
 * reads the copy selector and form pane through its getters. Both classes hold plain pointers that
 * start as null, so the controller's model and viewport must be set before its commands can work
 * through them.
 */
#pragma once

#include <string>
#include <vector>

#include "datatier/model/DisplayList.h"
#include "datatier/model/TaxFormHandle.h"
#include "formpane/CopyComboBox.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/mvc/MvcController.h"
#include "toolkit/mvc/MvcListeners.h"

namespace ControlMgmt {
class RadioButton;
class RadioDIBButton;
} // namespace ControlMgmt
namespace DataMgmt {
class FormFieldHandle;
// The forward declaration is enough to declare a function returning this handle by value, but code
// that calls getShownFormDescriptor must include the full definition.
class TaxFormDescHandle;
} // namespace DataMgmt

namespace UIMgmt {

class BtnPanelContainer;
class BtnPanelLayoutMgr;
class FormContainer;
class FormLayoutMgr;
class FormsCentralLayoutMgr;
class FormsCentralNavViewport;
class FormsCentralPresentModel;
class FormViewport;
class HelpLinksViewport;
class ToolBarContainer;
class ToolBarLayoutMgr;

// Forms Central's root controller: its toolbar, tabs, radio buttons and
// side buttons and the menu commands that reach the window go to its
// model. "Close Forms Central" (6024) never reaches it: the view takes it.
class FormsController : public MvcMgmt::MvcController {
public:
    // Messages that reach the controller are dropped on purpose of this empty body; the viewport
    // and the model have update methods of their own for messages.
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}
    // Only stores the pointer: the controller neither registers itself with the model nor
    // refreshes anything here.
    virtual void setPresentationModel(FormsCentralPresentModel* model) { m_model = model; }
    virtual void setViewport(FormsCentralNavViewport* viewport) { m_viewport = viewport; }

    MVC_DECLARE_COMMAND_MAP();

private:
    void openSelectedForm();
    void closeForm();
    void showMiniWorksheets();
    void hideMiniWorksheets();
    void recalcAll();
    void printSelectedForm();
    void openCalculator();
    void newFormCopy();
    void deleteSelectedFormCopy();
    void openRapidFind();
    void showFormHelp();
    void showAllForms();
    void showFormsWithData();
    // Takes the command id, so one handler can serve several tabs. The model's method of the same
    // name narrows the id to a short and passes it to the viewport.
    void selectListTab(unsigned id);
    void showRecentForms();
    void cut();
    void copy();
    void paste();
    void recalc();
    void addItemizedList();
    void openItemizedList();
    void moveItemizedList();
    void toggleTentative();
    void overrideEntry();
    void jumpToRelated();
    void openHelpMenu(unsigned id);
    void toggleMiniWorksheets();

    FormsCentralPresentModel* m_model = nullptr;
    FormsCentralNavViewport* m_viewport = nullptr;
};

// Forms Central's viewport: a list of the forms of the return chosen by the
// return tabs (all forms, or those with data and their print marks), or one
// form shown in the form pane with its copy selector. It follows the data
// tier's jumps to fields (1185) and deleted copies (1174), and its model's
// closed (1168) and opened (1192) forms.
class FormsCentralNavViewport : public ControlMgmt::Viewport,
                                public MvcMgmt::MvcMouseListener,
                                public CopySelectorOwner {
public:
    FormsCentralNavViewport();
    ~FormsCentralNavViewport() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override;
    void buildContent() override;
    bool onCommand(unsigned id, int code, void* extra) override;

    virtual void showHelpLinks(const DataMgmt::DisplayListPtr& list);
    // Tab ids are shorts here while commands carry unsigned ids, so an id must not exceed 32767 to
    // survive the model's cast; the initial 5600 fits.
    virtual void selectListTab(short tabId);
    // The model's openForm calls this first, with showAll true, then sets its own current return
    // and searches the list for the form's row.
    virtual void selectReturnByType(int returnType, bool showAll);
    // The model passes false after listing all forms and true after listing those with data, so
    // the legend matches the print marks in the rows.
    virtual void setPrintLegendShown(bool shown);

    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;
    void bubbleHelpQuery(MvcMgmt::MvcMouseEvent& event) override;
    // Hands the index on unchanged, so a choice made through the CopySelectorOwner interface and a
    // direct call to onCopySelected take the same path.
    void selectCopy(int index) override { onCopySelected(index); }

    // The model calls this when the data tier reports a created copy, but only for a copy that the
    // model itself has just asked for.
    void addNewCopy(const DataMgmt::TaxFormHandle& form);
    void onCopySelected(int index);
    void updateRecentFormsButton();
    // The model takes this as its test for form mode: when true, help is looked up for the current
    // field or form, and RapidFind ends the field edit before it opens.
    bool isFormPaneVisible() const;
    // May be null, in which case the model's help falls back from the field to the form in the
    // pane.
    DataMgmt::FormFieldHandle* getCurrentField() const;
    // The handle can be empty; the model then gives up creating a copy.
    DataMgmt::TaxFormDescHandle getShownFormDescriptor() const;

    FormContainer* getFormContainer() const { return m_formContainer; }
    // Callers must allow for null and for a selector without entries, as the model does before it
    // prints or deletes a copy.
    CopyComboBox* getCopyComboBox() const { return m_copyComboBox; }
    FormViewport* getFormViewport() const { return m_formViewport; }
    HelpLinksViewport* getHelpLinks() const { return m_helpLinks; }
    ToolBarContainer* getToolBar() const { return m_toolBar; }
    ControlMgmt::RadioDIBButton* getReturnTabs() const { return m_returnTabs; }
    ControlMgmt::RadioButton* getShowAllRadio() const { return m_showAllRadio; }
    ControlMgmt::RadioButton* getWithDataRadio() const { return m_withDataRadio; }
    short getSelectedTabId() const { return m_selectedTabId; }
    int getSelectedReturnType() const { return m_selectedReturnType; }
    const std::vector<short>& getTabIds() const { return m_tabIds; }
    FormsCentralLayoutMgr* getLayoutMgr() const { return m_layoutMgr; }

private:
    FormsCentralPresentModel* model() const;
    MvcMgmt::MvcComponent* toolButton(int id) const;
    void buildToolBar();
    void buildReturnTabs();
    void createButton(MvcMgmt::MvcContainer& container, unsigned short id, const char* bitmap, int width,
                      int height, const char* tooltip, bool visible);
    void addImage(MvcMgmt::MvcContainer& container, int key, const char* bitmap, bool visible);
    void repaintWindow();
    void emptyCopySelector();
    void setCopyRow(bool shown);
    bool isWithDataChecked() const;

    // Message handlers.
    void onJumpToField(const MvcMgmt::MvcMessagePtr& message);
    void onCopyDeleted(const MvcMgmt::MvcMessagePtr& message);
    void onFormClosed();

    // The pointers below start as null, and the getters hand them out unchecked, so a caller that
    // can run before the controls exist has to test them.
    FormsController* m_controller = nullptr;
    FormsCentralLayoutMgr* m_layoutMgr = nullptr;
    FormLayoutMgr* m_formLayoutMgr = nullptr;
    ToolBarLayoutMgr* m_toolBarLayoutMgr = nullptr;
    BtnPanelLayoutMgr* m_btnPanelLayoutMgr = nullptr;
    BtnPanelContainer* m_btnPanel = nullptr;
    HelpLinksViewport* m_helpLinks = nullptr;
    FormViewport* m_formViewport = nullptr;
    FormContainer* m_formContainer = nullptr;
    CopyComboBox* m_copyComboBox = nullptr;
    ToolBarContainer* m_toolBar = nullptr;
    std::vector<short> m_tabIds;
    std::vector<int> m_tabReturnTypes;
    ControlMgmt::RadioDIBButton* m_returnTabs = nullptr;
    short m_selectedTabId = 5600;
    int m_selectedReturnType = 1;
    ControlMgmt::RadioButton* m_showAllRadio = nullptr;
    ControlMgmt::RadioButton* m_withDataRadio = nullptr;
    // Held by value, so these bitmaps are destroyed with the viewport and must not be used by
    // anything that outlives it.
    GraphicsMgmt::DIBitmap m_toolBarBackground;
    GraphicsMgmt::DIBitmap m_titleBandBackground;
    GraphicsMgmt::DIBitmap m_formTitleBackground;
    GraphicsMgmt::DIBitmap m_tabStripBackground;
};

} // namespace UIMgmt
