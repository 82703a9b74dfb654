#pragma once

#include <memory>
#include <string>
#include <vector>

#include "datatier/model/DisplayList.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/topics/TopicHandle.h"
#include "glyphs/tree/FormSyncInfo.h"
#include "glyphs/tree/Glyph.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "glyphs/tree/GlyphTabStops.h"
#include "toolkit/controls/InstanceListBox.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcListeners.h"

namespace ControlMgmt {
class DIBLabelButtonRack;
class FieldEdit;
class OwnerDrawnListBox;
class WebBrowser;
} // namespace ControlMgmt

namespace DataMgmt {
class FormFieldHandle;
class MavletConfiguration;
} // namespace DataMgmt

namespace GlyphMgmt {
class ListBoxGlyph;
}

namespace MvcMgmt {
class MvcContainer;
class MvcController;
} // namespace MvcMgmt

namespace UIMgmt {

class InterviewViewport;
class MavletPresentationModel;

// What a window's container that holds an interview pane's button rack
// offers the pane: the page's title, and a mode the window gives meaning.
class InterviewButtonContainer {
public:
    virtual ~InterviewButtonContainer() = default;
    virtual void setInterviewText(const std::string& text) = 0;
    virtual void setInterviewMode(int mode) = 0;
};

// The list of the instances of a multi-instance interview page (one entry a
// W-2, say). It lists the instances of the interview's current topic, each
// entry carrying its topic; choosing one shows that instance.
class InterviewMultiInstListBox : public ControlMgmt::InstanceListBox, public MvcMgmt::MvcItemListener {
public:
    InterviewMultiInstListBox(unsigned short id, InterviewViewport* interview);
    ~InterviewMultiInstListBox() override;

    // The return and the status form whose review marks the entries show.
    void setReturnAndStatusForm(const DataMgmt::TaxReturnHandle& taxReturn,
                                const Primitives::MVImmutableFormIdentifier& statusForm);
    // Without the marks the list also forgets the return.
    void setShowStatus(bool show);
    // Empties the list (the entries' topics go with it) and fills it with
    // the current topic's instances of the store.
    void fillInstances(const DataMgmt::TaxDataStoreHandle& store);
    void resetContent() override;
    // The topic of the entry, or an empty handle.
    TopicMgmt::TopicHandle getInstanceAt(int index);

    void itemSelected(MvcMgmt::MvcItemEvent& event) override;

private:
    InterviewViewport* m_interview;
    // The entries' topics, owned here: the list's window may be gone when
    // the list is.
    std::vector<std::unique_ptr<TopicMgmt::TopicHandle>> m_topics;
};

// An interview page drawn by the glyph engine instead of the browser: the
// data tier's display list of a topic compiled into a page whose fields are
// edited in place, with what the page asks for beside it: the list of the
// topic's instances and a rack of task buttons, a pick list of one field's
// values, the page's buttons in the rack of the window that owns the pane,
// a video, links to help and to web pages, and the form and field the page
// belongs to. The Error Check window shows its status pages in one.
//
// The pane is its own mouse, key and focus listener and the item listener
// of its pick list; it tells its own observers when the editor was placed
// on a field (3), when an instance page filled its list and task rack (11)
// and when a page with a form link was shown (15). The combo boxes placed
// in an enabled pane hand their selection (event 700) to it.
class InterviewViewport : public ControlMgmt::Viewport,
                          public MvcMgmt::MvcMouseListener,
                          public MvcMgmt::MvcKeyListener,
                          public MvcMgmt::MvcFocusListener,
                          public MvcMgmt::MvcItemListener {
public:
    // Control ids and child keys.
    static constexpr unsigned short EditorId = 6052;
    static constexpr unsigned short PropertiesId = 6053;
    static constexpr unsigned short InstanceListId = 6054;
    static constexpr unsigned short PickListId = 6055;
    static constexpr unsigned short BrowserId = 6097;
    static constexpr unsigned short ButtonRackKey = 6011;
    static constexpr short FirstTaskButtonId = 5050;
    // What the pane tells its observers.
    static constexpr short EditorPlacedNotice = 3;
    static constexpr short InstancesShownNotice = 11;
    static constexpr short FormLinkShownNotice = 15;

    // Follows the data tier's edits (1169), field properties (1175) and
    // imports (1183) until destroyed.
    InterviewViewport();
    ~InterviewViewport() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override;
    void buildContent() override;
    bool onCommand(unsigned id, int code, void* extra) override;
    void requestFocus() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;

    void mousePressed(MvcMgmt::MvcMouseEvent& event) override;
    void mouseMoved(MvcMgmt::MvcMouseEvent& event) override;
    void keyPressed(MvcMgmt::MvcKeyEvent& event) override;
    void focusGained(MvcMgmt::MvcFocusEvent& event) override;
    void itemSelected(MvcMgmt::MvcItemEvent& event) override;
    void itemChanged(MvcMgmt::MvcItemEvent& event) override;

    // The owning window's container that holds the page's button rack (its
    // child 6011) and shows the page's title.
    virtual void setButtonRackContainer(MvcMgmt::MvcContainer* container);
    // Compiles and shows the topic's page; a null list empties the pane.
    // Answers whether the page has a field.
    virtual bool showTopicPage(const DataMgmt::DisplayListPtr& list, const DataMgmt::TaxReturnHandle& taxReturn,
                               bool keepRackLayout);
    // Shows a page compiled elsewhere. Answers false.
    virtual bool setPageGlyph(GlyphMgmt::Glyph* page, const GlyphMgmt::GlyphHotSpotsPtr& hotSpots);
    // The page shown again from the same display list.
    virtual void refreshTopicPage(const DataMgmt::TaxReturnHandle& taxReturn);
    // Selects the instance (from 1) in the instance list.
    virtual void selectCopy(int copy);
    virtual void setContainerText(const std::string& text);
    virtual int setContainerMode(int mode);
    // Enables each button of the window's rack (of the task rack) whose
    // event the interview can take now.
    virtual void updateRackButtons(const DataMgmt::TaxReturnHandle& taxReturn);
    virtual void updateTaskButtons(const DataMgmt::TaxReturnHandle& taxReturn);
    // The field the editor is on, null when it is closed.
    virtual DataMgmt::FormFieldHandle* getCurrentField();
    virtual GlyphMgmt::GlyphPtr getGlyph() const { return m_page; }

    // The pane leaves the window's rack buttons as the window sets them.
    void setFixedRackButtons(bool fixed) { m_fixedRackButtons = fixed; }
    // An instance chosen in the instance list: the interview begins it.
    void onInstanceSelected();

    bool hasFields() const { return m_hasFields; }
    ControlMgmt::FieldEdit* getFieldEdit() const { return m_editor; }
    InterviewMultiInstListBox* getInstanceList() const { return m_instanceList; }
    ControlMgmt::DIBLabelButtonRack* getTaskRack() const { return m_taskRack; }
    ControlMgmt::OwnerDrawnListBox* getPickList() const { return m_pickList; }
    ControlMgmt::WebBrowser* getBrowser() const { return m_browser; }
    ControlMgmt::DIBLabelButtonRack* getButtonRack() const { return m_buttonRack; }
    GlyphMgmt::FormSyncInfoPtr getFormSyncInfo() const { return m_formSync; }
    std::string getVideoName() const { return m_videoName; }

private:
    // The main window's model: the pane's model, or the one behind the
    // Error Check window's model; null for any other window.
    MavletPresentationModel* mainModel() const;
    DataMgmt::TaxDataStoreHandle dataStore() const;
    // Places the editor on the current tab stop; false when the value left
    // was refused.
    bool placeEditor(int move);
    // Commits the open entry and closes the editor; false when refused.
    bool commitAndClose();
    void colourEditor();
    void notifyObservers(short id);
    void clearBrowser();
    void relayout();
    void showEditorAtFirstField();
    void followLink(const std::string& link);
    void tabForward();
    void tabBackward();
    void updateButtons(ControlMgmt::DIBLabelButtonRack* rack, const DataMgmt::TaxReturnHandle& taxReturn);

    GlyphMgmt::GlyphPtr m_page;
    ControlMgmt::FieldEdit* m_editor = nullptr;
    GlyphMgmt::ListBoxGlyph* m_instanceListGlyph = nullptr;
    InterviewMultiInstListBox* m_instanceList = nullptr;
    GlyphMgmt::Glyph* m_taskRackGlyph = nullptr;
    ControlMgmt::DIBLabelButtonRack* m_taskRack = nullptr;
    GlyphMgmt::ListBoxGlyph* m_pickListGlyph = nullptr;
    ControlMgmt::OwnerDrawnListBox* m_pickList = nullptr;
    ControlMgmt::WebBrowser* m_browser = nullptr;
    std::string m_videoName;
    GlyphMgmt::GlyphTabStopsPtr m_tabStops;
    GlyphMgmt::GlyphHotSpotsPtr m_hotSpots;
    GlyphMgmt::FormSyncInfoPtr m_formSync;
    DataMgmt::DisplayListPtr m_displayList;
    bool m_fixedRackButtons = false;
    ControlMgmt::DIBLabelButtonRack* m_buttonRack = nullptr;
    MvcMgmt::MvcContainer* m_buttonContainer = nullptr;
    DataMgmt::MavletConfiguration* m_configuration = nullptr;
    bool m_hasFields = false;
    MvcMgmt::MvcController* m_controller = nullptr;
};

} // namespace UIMgmt
