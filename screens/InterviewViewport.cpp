#include "screens/InterviewViewport.h"

#include <vector>

#include "core/mvc/MvcNotifyDictionary.h"
#include "datatier/cmd/EditCmd.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "datatier/topics/TopicHandle.h"
#include "datatier/topics/TopicHandleIter.h"
#include "datatier/topics/UserEvents.h"
#include "formpane/FormPaneServices.h"
#include "glyphcontrols/ButtonRackDescriptor.h"
#include "glyphcontrols/DIBLabelButtonRack.h"
#include "glyphcontrols/FieldEdit.h"
#include "glyphs/compilers/CompiledButtonInfo.h"
#include "glyphs/compilers/InterviewGlyphCompiler.h"
#include "glyphs/kinds/FormFieldListBoxGlyph.h"
#include "glyphs/kinds/HyperLinkInfo.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/controllers/MainControllers.h"
#include "screens/GlyphPaneMeasure.h"
#include "screens/errorcheck/ErrorCheckPresentModel.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/controls/DIBLabelButton.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/WebBrowser.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"

namespace UIMgmt {

using ControlMgmt::FieldEdit;
using GlyphMgmt::Glyph;

namespace {

// The data tier's messages the pane follows.
constexpr short EditMessage = 1169;
constexpr short PropertiesMessage = 1175;
constexpr short ImportMessage = 1183;
constexpr short DataTierMessages[] = {EditMessage, PropertiesMessage, ImportMessage};
// The model stops hearing this one while the properties button is handled.
constexpr short PropertiesButtonMessage = 1265;

constexpr int FederalTab = 5502;
constexpr int StateTab = 5503;
// The video stands over the whole pane when painted.
constexpr int VideoWidth = 595;
constexpr int VideoHeight = 273;

// The task rack: five buttons of the "taskbtn" strip, 13 pixels apart.
constexpr unsigned short TaskButtonCount = 5;
constexpr unsigned short TaskButtonGap = 13;
constexpr short TaskPoolType = 0;
constexpr short TaskLeftCap = 14, TaskRightCapStart = 46, TaskStateWidth = 60;
constexpr int TaskFontId = 22;

using MvcMgmt::messageOf;

MvcMgmt::MvcItemListener* asInterviewPane(ControlMgmt::Viewport* viewport) {
    return dynamic_cast<InterviewViewport*>(viewport);
}

// A help link names a help page; a web link has an address in it.
bool isWebLink(const std::string& link) {
    return link.find("http://") != std::string::npos || link.find("www.") != std::string::npos;
}

std::int16_t int16Property(const DataMgmt::TaxReturnHandle& taxReturn, const std::string& key) {
    return taxReturn.propertyExists(key) ? taxReturn.getMVInt16Property(key) : std::int16_t(0);
}

} // namespace

// The instance list.

InterviewMultiInstListBox::InterviewMultiInstListBox(unsigned short id, InterviewViewport* interview)
    : ControlMgmt::InstanceListBox(id, interview), m_interview(interview) {
    setItemListener(this);
}

InterviewMultiInstListBox::~InterviewMultiInstListBox() = default;

void InterviewMultiInstListBox::setReturnAndStatusForm(const DataMgmt::TaxReturnHandle& taxReturn,
                                                       const Primitives::MVImmutableFormIdentifier& statusForm) {
    setReturnAndForm(taxReturn, statusForm);
}

void InterviewMultiInstListBox::setShowStatus(bool show) {
    setShowImportState(show);
}

void InterviewMultiInstListBox::resetContent() {
    ControlMgmt::InstanceListBox::resetContent();
    m_topics.clear();
}

void InterviewMultiInstListBox::fillInstances(const DataMgmt::TaxDataStoreHandle& store) {
    resetContent();
    TopicMgmt::TopicHandleIter instances =
        DataMgmt::TaxDataMgrHandle::getInstance().getTopicInstances(store, Primitives::MVImmutableTopicIdentifier(0));
    for (; !instances.atEOL(); instances.next()) {
        const TopicMgmt::TopicHandle& instance = instances.getTopicHandle();
        // The place of a new instance is the task rack's business ("Add").
        if (instance.isPlaceHolder())
            continue;
        const int index = getCount();
        addString(instance.getTitle());
        m_topics.push_back(std::make_unique<TopicMgmt::TopicHandle>(instance));
        setItemObject(index, m_topics.back().get());
        setItemInstance(static_cast<unsigned short>(index), instance.getInstanceNumber());
    }
}

TopicMgmt::TopicHandle InterviewMultiInstListBox::getInstanceAt(int index) {
    if (index < 0 || index >= getCount())
        return TopicMgmt::TopicHandle();
    const auto* topic = static_cast<TopicMgmt::TopicHandle*>(getItemObject(index));
    return topic != nullptr ? *topic : TopicMgmt::TopicHandle();
}

void InterviewMultiInstListBox::itemSelected(MvcMgmt::MvcItemEvent& event) {
    if (event.getId() == 700 && m_interview != nullptr)
        m_interview->onInstanceSelected();
}

// The pane.

InterviewViewport::InterviewViewport() : m_tabStops(new GlyphMgmt::GlyphTabStops) {
    // The combo boxes lie below the screens and learn here how to tell an
    // interview pane.
    ControlMgmt::ComboBox::setInterviewListenerTest(asInterviewPane);
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewBackground));
    setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary));
    for (short id : DataTierMessages)
        DataMgmt::TaxDataMgrHandle::getInstance().attach(this, messageOf(id));
}

InterviewViewport::~InterviewViewport() {
    for (short id : DataTierMessages)
        DataMgmt::TaxDataMgrHandle::getInstance().detach(this, messageOf(id));
    delete m_taskRack;
    delete m_controller;
}

MavletPresentationModel* InterviewViewport::mainModel() const {
    MvcMgmt::MvcPresentationModel* model = getPresentationModel();
    if (auto* main = dynamic_cast<MavletPresentationModel*>(model))
        return main;
    if (auto* errorCheck = dynamic_cast<ErrorCheckPresentModel*>(model))
        return errorCheck->getMainModel();
    return nullptr;
}

DataMgmt::TaxDataStoreHandle InterviewViewport::dataStore() const {
    MavletPresentationModel* main = mainModel();
    return main != nullptr ? main->getTaxDataStore() : DataMgmt::TaxDataStoreHandle();
}

void InterviewViewport::createControllers() {
    auto* main = dynamic_cast<MavletPresentationModel*>(getPresentationModel());
    if (main == nullptr)
        return;
    auto* controller = new TaskBtnRackController;
    controller->setPresentationModel(main);
    controller->setViewport(this);
    delete m_controller;
    m_controller = controller;
}

void InterviewViewport::buildContent() {
    createControllers();
    if (m_editor == nullptr) {
        m_editor = new FieldEdit(EditorId, PropertiesId, this, true);
        m_editor->setDrawFrame(false);
        addWithKey(MvcMgmt::MvcComponentPtr(m_editor), EditorId);

        m_instanceList = new InterviewMultiInstListBox(InstanceListId, this);
        addWithKey(MvcMgmt::MvcComponentPtr(m_instanceList), InstanceListId);
        m_instanceList->setVisible(false);

        m_taskRack = new ControlMgmt::DIBLabelButtonRack(TaskButtonCount, TaskButtonGap, this);
        m_taskRack->createButtonPool(FirstTaskButtonId, TaskButtonCount, TaskPoolType, this, "taskbtn", TaskLeftCap,
                                     TaskRightCapStart, TaskStateWidth, TaskFontId);
        m_taskRack->setTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Default_Btn_Label));

        m_pickList = new ControlMgmt::OwnerDrawnListBox(PickListId, this);
        addWithKey(MvcMgmt::MvcComponentPtr(m_pickList), PickListId);
        m_pickList->setVisible(false);
        m_pickList->setItemListener(this);

        m_browser = new ControlMgmt::WebBrowser(BrowserId, this, this);
        addWithKey(MvcMgmt::MvcComponentPtr(m_browser), BrowserId);
        m_browser->setVisible(false);
    }
    setMouseListener(this);
    setKeyListener(this);
    setFocusListener(this);
    setMouseInside(true);
}

void InterviewViewport::setButtonRackContainer(MvcMgmt::MvcContainer* container) {
    m_buttonContainer = container;
    m_buttonRack = nullptr;
    if (container != nullptr)
        m_buttonRack = dynamic_cast<ControlMgmt::DIBLabelButtonRack*>(container->getWithKey(ButtonRackKey).get());
}

void InterviewViewport::setContainerText(const std::string& text) {
    if (auto* holder = dynamic_cast<InterviewButtonContainer*>(m_buttonContainer))
        holder->setInterviewText(text);
}

int InterviewViewport::setContainerMode(int mode) {
    if (auto* holder = dynamic_cast<InterviewButtonContainer*>(m_buttonContainer))
        holder->setInterviewMode(mode);
    return mode;
}

void InterviewViewport::refreshTopicPage(const DataMgmt::TaxReturnHandle& taxReturn) {
    showTopicPage(m_displayList, taxReturn, false);
}

void InterviewViewport::selectCopy(int copy) {
    if (m_instanceList == nullptr)
        return;
    m_instanceList->setCurSel(copy - 1);
    m_instanceList->scrollToItem(copy - 1);
}

bool InterviewViewport::setPageGlyph(Glyph* page, const GlyphMgmt::GlyphHotSpotsPtr& hotSpots) {
    if (m_editor != nullptr)
        m_editor->closeEditor();
    m_tabStops = GlyphMgmt::GlyphTabStopsPtr(new GlyphMgmt::GlyphTabStops);
    m_hotSpots = hotSpots;
    m_page = GlyphMgmt::GlyphPtr(page);
    // A ready page has no video: a clip of the page before stops, and the
    // new page is drawn instead of the browser.
    if (!m_videoName.empty()) {
        m_videoName.clear();
        clearBrowser();
    }
    if (!getBounds().isEmpty())
        onBoundsChanged(getBounds());
    repaint(nullptr);
    return false;
}

DataMgmt::FormFieldHandle* InterviewViewport::getCurrentField() {
    return m_editor != nullptr ? m_editor->getFormFieldHandle() : nullptr;
}

// The blank page replaces the one shown, so a clip playing there stops and
// its media device closes; the browser is hidden and disabled.
void InterviewViewport::clearBrowser() {
    if (m_browser == nullptr)
        return;
    m_browser->navigate("about:blank");
    m_browser->setVisible(false);
    m_browser->setEnabled(false);
}

void InterviewViewport::notifyObservers(short id) {
    notify(messageOf(id));
}

bool InterviewViewport::showTopicPage(const DataMgmt::DisplayListPtr& list, const DataMgmt::TaxReturnHandle& taxReturn,
                                      bool keepRackLayout) {
    if (list.isNull()) {
        if (m_editor != nullptr)
            m_editor->closeEditor();
        m_page = GlyphMgmt::GlyphPtr();
        if (!m_videoName.empty()) {
            m_videoName.clear();
            clearBrowser();
        }
        setContainerText(" ");
        if (m_buttonRack != nullptr)
            m_buttonRack->setVisible(false);
        m_hasFields = false;
        repaint(nullptr);
        return false;
    }
    if (m_editor != nullptr)
        m_editor->closeEditor();
    m_displayList = list;

    // The topic's instance, or the form copy when that is further on.
    std::int16_t instance = int16Property(taxReturn, "ui_prop_interview_instance");
    if (instance != 0 && taxReturn.propertyExists("ui_prop_form_copy") &&
        taxReturn.getMVInt16Property("ui_prop_form_copy") > instance)
        instance = taxReturn.getMVInt16Property("ui_prop_form_copy");

    GlyphMgmt::InterviewGlyphCompiler compiler(list.get(), taxReturn, instance);
    GlyphMgmt::GlyphPtr page(compiler.compileInterview());
    setContainerText(compiler.getTitle());

    clearBrowser();

    // A multi-instance page: the list of the instances and the task rack.
    m_instanceListGlyph = compiler.getListBox();
    m_taskRackGlyph = nullptr;
    if (m_instanceListGlyph != nullptr && m_instanceList != nullptr) {
        DataMgmt::TaxDataStoreHandle store = dataStore();
        bool federalTab = false;
        if (!store.isEmpty()) {
            const DataMgmt::TaxReturnHandle federal = store.getTaxReturn(DataMgmt::kFederalReturn);
            federalTab = !federal.isEmpty() && int16Property(federal, "ui_prop_last_active_tab") == FederalTab;
        }
        if (federalTab) {
            m_instanceList->setReturnAndStatusForm(
                taxReturn,
                Primitives::MVImmutableFormIdentifier(int16Property(taxReturn, "ui_prop_interview_status_form_id"),
                                                      false));
            m_instanceList->setShowStatus(true);
        } else {
            m_instanceList->setShowStatus(false);
        }
        m_instanceList->resetContent();
        if (!store.isEmpty())
            m_instanceList->fillInstances(store);
        m_instanceList->setVisible(true);
        m_instanceListGlyph->setPaintSuppressed(true);

        const std::vector<GlyphMgmt::CompiledButtonInfo> tasks = compiler.getTaskButtons();
        m_taskRack->setButtons(static_cast<unsigned short>(tasks.size()), tasks);
        m_taskRackGlyph = compiler.getTaskButtonRack();
        if (m_taskRackGlyph != nullptr) {
            m_taskRackGlyph->setVisible(false);
            const GraphicsMgmt::Size size = m_taskRack->getPreferredSize();
            m_taskRackGlyph->setSize(size.width, size.height);
        }
        m_taskRack->updateButtons();
        notifyObservers(InstancesShownNotice);
    } else {
        m_instanceListGlyph = nullptr;
        if (m_instanceList != nullptr)
            m_instanceList->setVisible(false);
        if (m_taskRack != nullptr && m_taskRack->getButtonCount() > 0)
            m_taskRack->setVisible(false);
    }

    // A pick list of one field's values.
    m_pickListGlyph = compiler.getFieldListBox();
    if (m_pickListGlyph != nullptr && m_pickList != nullptr) {
        auto* fieldList = static_cast<GlyphMgmt::FormFieldListBoxGlyph*>(m_pickListGlyph);
        fieldList->setPaintSuppressed(true);
        m_pickList->resetContent();
        for (int index = 0; index < fieldList->getItemCount(); ++index)
            m_pickList->addString(fieldList->getItem(index));
        m_pickList->setCurSel(fieldList->getSelectedIndex());
        const Primitives::StringPtr value = fieldList->getFormFieldHandle().getData(false);
        if (!value.isNull() && !value->empty())
            for (int index = 0; index < fieldList->getItemCount(); ++index)
                if (fieldList->getItem(index) == *value)
                    m_pickList->setCurSel(index);
        m_pickList->setVisible(true);
    } else if (m_pickList != nullptr) {
        m_pickList->setVisible(false);
    }

    m_formSync = compiler.getFormSyncInfo();

    // The page's buttons: BACK first, NEXT last unless the page has its own
    // way on.
    std::vector<GlyphMgmt::CompiledButtonInfo> buttons = compiler.getPageButtons();
    if ((buttons.size() < 2 && !compiler.isForceNoNext()) || compiler.isForceAddNext())
        buttons.emplace_back("NEXT", "NEXT", static_cast<std::int16_t>(TopicMgmt::kUserEvent_NEXT.getImmutableID()),
                             std::int16_t(-1), 2, 3);
    buttons.insert(buttons.begin(),
                   GlyphMgmt::CompiledButtonInfo("BACK", "BACK",
                                                 static_cast<std::int16_t>(TopicMgmt::kUserEvent_BACK.getImmutableID()),
                                                 std::int16_t(-1), 1, 1));
    if (m_buttonRack != nullptr) {
        m_buttonRack->setButtons(static_cast<unsigned short>(buttons.size()), buttons);
        if (!keepRackLayout) {
            m_buttonRack->invalidate();
            m_buttonRack->validate();
            m_buttonRack->updateButtons();
            m_buttonRack->clearFocus();
        }
    }
    if (!m_fixedRackButtons)
        updateRackButtons(taxReturn);
    updateTaskButtons(taxReturn);

    m_tabStops = compiler.getTabStops().isNull() ? GlyphMgmt::GlyphTabStopsPtr(new GlyphMgmt::GlyphTabStops)
                                                 : compiler.getTabStops();
    m_hotSpots = compiler.getHotSpots();
    m_page = page;
    GlyphMgmt::MultimediaGlyph* video = compiler.getMultimediaGlyph();
    m_videoName = video != nullptr ? video->getMediaName() : std::string();
    if (!getBounds().isEmpty())
        onBoundsChanged(getBounds());

    // A video plays in the browser over the page.
    // The configuration is read the first time a page has a video: panes
    // that show none work without it.
    if (!m_videoName.empty() && m_configuration == nullptr)
        m_configuration = &DataMgmt::MavletConfiguration::getInstance();
    if (!m_videoName.empty() && m_configuration->isVideoSupported() && m_browser != nullptr) {
        IOMgmt::FileNamePtr clip =
            FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getMediaFile(m_videoName);
        m_browser->setVisible(true);
        m_browser->setEnabled(true);
        m_browser->navigate(clip->getURLName());
        m_browser->requestFocus();
    }

    if (m_editor != nullptr && m_tabStops->getFirst() != nullptr) {
        m_editor->setAutoDropDown(false);
        placeEditor(FieldEdit::ByProgram);
        m_editor->requestFocus();
        m_editor->setAutoDropDown(true);
        m_hasFields = true;
    } else {
        if (m_editor != nullptr)
            m_editor->setVisible(false);
        m_hasFields = false;
        if (m_buttonRack != nullptr)
            m_buttonRack->focusDefaultButton();
    }
    if (!m_formSync.isNull())
        notifyObservers(FormLinkShownNotice);
    repaint(nullptr);
    return m_hasFields;
}

void InterviewViewport::colourEditor() {
    if (m_editor == nullptr || !m_editor->hasFocus())
        return;
    m_editor->setBackgroundColor(GraphicsMgmt::Color(m_editor->isEditBoxKind() ? GraphicsMgmt::ColorId_FieldSelection
                                                                               : GraphicsMgmt::ColorId_White));
    m_editor->refreshEditor();
}

bool InterviewViewport::placeEditor(int move) {
    if (m_editor == nullptr)
        return true;
    Glyph* current = m_tabStops->getCurrent();
    if (current == nullptr)
        return true;
    Glyph* on = m_editor->beginEdit(current, move, false);
    if (on != nullptr && on != current)
        m_tabStops->setCurrent(on);
    m_editor->requestFocus();
    colourEditor();
    notifyObservers(EditorPlacedNotice);
    return m_editor->isValueAccepted();
}

bool InterviewViewport::commitAndClose() {
    if (m_editor == nullptr)
        return true;
    if (m_editor->commitEdit(FieldEdit::ByProgram) != nullptr) {
        m_editor->activateEditor();
        m_editor->requestFocus();
        return false;
    }
    if (!m_editor->isValueAccepted()) {
        m_editor->activateEditor();
        m_editor->requestFocus();
        return false;
    }
    m_editor->closeEditor();
    return true;
}

void InterviewViewport::relayout() {
    onBoundsChanged(getBounds());
}

void InterviewViewport::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    Viewport::onBoundsChanged(bounds);
    auto* page = dynamic_cast<GlyphMgmt::TopLevelGlyph*>(m_page.get());
    if (page == nullptr)
        return;
    {
        GraphicsMgmt::Graphics graphics = getGraphics();
        GraphicsMgmt::Size size = page->measure(graphics, getWidth() - MeasureMargin);
        graphics.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_KBFont));
        size.height -= graphics.getTextExtent(" ").height;
        if (size.width < 0)
            size.width = FallbackExtent;
        if (size.height < 0)
            size.height = FallbackExtent;
        const int vertical = getVerticalScrollPosition();
        setScrollSize(size);
        setVerticalScrollPosition(vertical, false);
        setHorizontalScrollPosition(0, false);
    }
    if (m_instanceListGlyph != nullptr && m_taskRackGlyph != nullptr && m_taskRack != nullptr) {
        const GraphicsMgmt::Rect rack = m_taskRackGlyph->getBounds();
        m_taskRack->setBounds(rack.left, rack.top, rack.right - rack.left, rack.bottom - rack.top);
        m_taskRack->invalidate();
        m_taskRack->validate();
    }
    Glyph* listGlyph = m_pickListGlyph != nullptr ? m_pickListGlyph : m_instanceListGlyph;
    ControlMgmt::ListBox* listControl =
        m_pickListGlyph != nullptr ? static_cast<ControlMgmt::ListBox*>(m_pickList) : m_instanceList;
    if (listGlyph != nullptr && listControl != nullptr) {
        const GraphicsMgmt::Rect box = listGlyph->getBounds();
        listControl->setBounds(box.left, box.top, box.right - box.left, box.bottom - box.top);
    }
    if (!m_videoName.empty() && m_browser != nullptr)
        m_browser->setBounds(0, 0, getWidth(), getHeight());
    if (m_editor != nullptr)
        m_editor->activateEditor();
}

void InterviewViewport::paint(GraphicsMgmt::Graphics& graphics) {
    if (!m_videoName.empty() && m_browser != nullptr && m_browser->isVisible()) {
        m_browser->setBounds(0, 0, VideoWidth, VideoHeight);
        return;
    }
    if (!m_page.isNull())
        m_page->paint(graphics);
    // Only an open editor: a pane showing a page without fields never
    // takes the focus from the window's other panes.
    if (m_editor == nullptr || m_editor->getGlyph() == nullptr)
        return;
    if (m_editor->isComboBoxKind())
        m_editor->refreshEditor();
    else if (m_editor->isEditBoxKind())
        m_editor->requestFocus();
}

void InterviewViewport::tabForward() {
    if (m_tabStops->getNext() != nullptr) {
        placeEditor(FieldEdit::Forward);
        return;
    }
    if (m_buttonRack == nullptr) {
        // Nowhere further: the entry is taken and the editor stays where it
        // is. (Left as it was, the entry would be dropped with the page.)
        if (m_editor != nullptr && m_editor->getGlyph() != nullptr) {
            m_tabStops->setCurrent(m_editor->getGlyph());
            placeEditor(FieldEdit::Forward);
        }
        return;
    }
    // Past the last field the keyboard goes to the rack, last button first.
    Glyph* last = m_tabStops->getLast();
    if (last != nullptr && m_editor != nullptr && m_editor->getGlyph() != nullptr) {
        if (!commitAndClose()) {
            m_tabStops->setCurrent(m_editor->getGlyph());
            colourEditor();
            return;
        }
        m_editor->setVisible(false);
    }
    if (m_buttonRack->focusPreviousButton())
        return;
    if (m_tabStops->getFirst() != nullptr) {
        placeEditor(FieldEdit::Forward);
        return;
    }
    m_buttonRack->clearFocus();
    m_buttonRack->focusPreviousButton();
}

void InterviewViewport::tabBackward() {
    if (m_editor != nullptr && m_editor->getGlyph() != nullptr) {
        if (m_tabStops->getPrevious() != nullptr) {
            placeEditor(FieldEdit::Backward);
            return;
        }
        m_tabStops->setCurrent(m_editor->getGlyph());
        if (m_buttonRack == nullptr) {
            // As at the last field: the entry is taken in place.
            placeEditor(FieldEdit::Backward);
            return;
        }
        if (!commitAndClose()) {
            m_tabStops->setCurrent(m_editor->getGlyph());
            colourEditor();
            return;
        }
        m_editor->setVisible(false);
    }
    if (m_buttonRack == nullptr)
        return;
    if (m_buttonRack->focusNextButton())
        return;
    if (m_tabStops->getLast() != nullptr) {
        placeEditor(FieldEdit::Forward);
        return;
    }
    m_buttonRack->clearFocus();
    m_buttonRack->focusNextButton();
}

void InterviewViewport::keyPressed(MvcMgmt::MvcKeyEvent& event) {
    const int key = event.getKeyCode();
    if (key == MvcMgmt::KeyEnter || key == MvcMgmt::KeyTab)
        tabForward();
    else if (key == MvcMgmt::KeyShiftTab)
        tabBackward();
}

void InterviewViewport::followLink(const std::string& link) {
    MavletPresentationModel* main = dynamic_cast<MavletPresentationModel*>(getPresentationModel());
    if (main == nullptr)
        return;
    if (isWebLink(link)) {
        main->showURL(link);
        return;
    }
    DataMgmt::TaxDataStoreHandle store = main->getTaxDataStore();
    const DataMgmt::TaxReturnHandle federal = store.getTaxReturn(DataMgmt::kFederalReturn);
    DataMgmt::TaxReturnHandle target = federal;
    if (int16Property(federal, "ui_prop_last_active_tab") == StateTab)
        target = store.getTaxReturn(int16Property(federal, "ui_prop_last_state_tab_return_type"));
    main->followHelpLink(target, link);
}

void InterviewViewport::mousePressed(MvcMgmt::MvcMouseEvent& event) {
    if (m_page.isNull())
        return;
    const bool rightButton = (event.getModifiers() & MvcMgmt::RightButtonModifier) != 0;
    if (rightButton) {
        FormPaneServices::getInstance().showContextMenu(true, this, event.getPoint());
        return;
    }
    if (!event.isLeftButtonDown())
        return;
    Glyph* hit = m_page->getGlyphAt(event.getPoint());
    if (hit == nullptr)
        return;
    if (m_tabStops->setCurrent(hit) != nullptr) {
        placeEditor(FieldEdit::ByClick);
        if (m_buttonRack != nullptr)
            m_buttonRack->clearFocus();
        return;
    }
    if (m_hotSpots.isNull())
        return;
    const GlyphMgmt::HyperLinkInfoPtr info = m_hotSpots->getHyperLinkInfo(hit);
    if (!info.isNull())
        followLink(info->getLink());
}

void InterviewViewport::mouseMoved(MvcMgmt::MvcMouseEvent& event) {
    if (m_page.isNull() || m_hotSpots.isNull())
        return;
    setCursor(m_hotSpots->getHotSpotId(m_page->getGlyphAt(event.getPoint())));
}

void InterviewViewport::itemSelected(MvcMgmt::MvcItemEvent&) {
    if (m_editor == nullptr || !m_editor->isComboBoxKind())
        return;
    m_editor->setModified();
    m_editor->commitEdit(FieldEdit::ByProgram);
}

void InterviewViewport::itemChanged(MvcMgmt::MvcItemEvent&) {
    if (m_pickList == nullptr || !m_pickList->isVisible() || m_pickListGlyph == nullptr)
        return;
    const int selected = m_pickList->getCurSel();
    if (selected < 0)
        return;
    auto* fieldList = static_cast<GlyphMgmt::FormFieldListBoxGlyph*>(m_pickListGlyph);
    DataMgmt::TaxDataMgrHandle::getInstance().editFormField(fieldList->getFormFieldHandle(),
                                                            m_pickList->getString(selected));
}

void InterviewViewport::onInstanceSelected() {
    MavletPresentationModel* main = mainModel();
    if (main == nullptr || m_instanceList == nullptr || m_instanceList->getCount() == 0)
        return;
    int selected = m_instanceList->getCurSel();
    if (selected < 0)
        selected = 0;
    DataMgmt::TaxDataMgrHandle::getInstance().changeInstanceState(main->getTaxDataStore(), TopicMgmt::kUserEvent_BEGIN,
                                                                  m_instanceList->getInstanceAt(selected));
}

bool InterviewViewport::onCommand(unsigned id, int code, void* extra) {
    if (id == EditorId)
        return m_editor != nullptr && m_editor->onCommand(id, code, extra);
    if (id == PropertiesId) {
        if (m_editor == nullptr || !placeEditor(FieldEdit::Forward))
            return false;
        MvcMgmt::MvcPresentationModel* model = getPresentationModel();
        DataMgmt::TaxDataMgrHandle& data = DataMgmt::TaxDataMgrHandle::getInstance();
        auto* observer = dynamic_cast<MvcMgmt::MvcObserver*>(model);
        if (observer != nullptr)
            data.detach(observer, messageOf(PropertiesButtonMessage));
        const bool handled = m_editor->onCommand(id, code, extra);
        if (observer != nullptr)
            data.attach(observer, messageOf(PropertiesButtonMessage));
        return handled;
    }
    return m_controller != nullptr && m_controller->onCmdMsg(id, code, extra);
}

void InterviewViewport::updateButtons(ControlMgmt::DIBLabelButtonRack* rack, const DataMgmt::TaxReturnHandle& taxReturn) {
    if (rack == nullptr || taxReturn.isEmpty())
        return;
    const DataMgmt::TaxDataStoreHandle store = taxReturn.getTaxDataStoreHandle();
    DataMgmt::TaxDataMgrHandle& data = DataMgmt::TaxDataMgrHandle::getInstance();
    const auto& places = rack->getButtons();
    for (unsigned short index = 0; index < rack->getButtonCount() && index < places.size(); ++index) {
        ControlMgmt::ButtonRackDescriptor* place = places[index];
        if (place == nullptr || place->getButton() == nullptr)
            continue;
        place->getButton()->setEnabled(
            data.isPageButtonEnabled(store, Primitives::MVImmutableIdentifier(place->getItemId())));
    }
}

void InterviewViewport::updateRackButtons(const DataMgmt::TaxReturnHandle& taxReturn) {
    updateButtons(m_buttonRack, taxReturn);
}

void InterviewViewport::updateTaskButtons(const DataMgmt::TaxReturnHandle& taxReturn) {
    updateButtons(m_taskRack, taxReturn);
}

void InterviewViewport::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    switch (message->getId()) {
    case EditMessage: {
        const auto* edit = dynamic_cast<const CmdMgmt::EditCmd*>(message.get());
        if (edit != nullptr && edit->getEditStatus() == 0) {
            relayout();
            repaint(nullptr);
        }
        return;
    }
    case PropertiesMessage: {
        const auto* properties = dynamic_cast<const CmdMgmt::EditFieldPropertiesCmd*>(message.get());
        if (properties != nullptr && properties->getCompletionStatus() == 0)
            repaint(nullptr);
        return;
    }
    case ImportMessage:
        repaint(nullptr);
        return;
    default:
        return;
    }
}

void InterviewViewport::requestFocus() {
    Viewport::requestFocus();
    if (m_editor != nullptr && m_editor->getGlyph() != nullptr)
        m_editor->requestFocus();
}

void InterviewViewport::focusGained(MvcMgmt::MvcFocusEvent&) {
    if (m_editor != nullptr && m_editor->getGlyph() != nullptr)
        m_editor->requestFocus();
}

} // namespace UIMgmt
