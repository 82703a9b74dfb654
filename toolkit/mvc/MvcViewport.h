#pragma once

#include "core/mvc/MvcObserver.h"
#include "core/mvc/MvcSubject.h"
#include "toolkit/mvc/MvcContainer.h"
#include "toolkit/mvc/MvcSubjectDictionaries.h"

namespace GraphicsMgmt {
class Rect;
}

namespace MvcMgmt {

class MvcController;
class MvcPresentationModel;

// The view side of a window: a container of the window's controls that
// observes its presentation model and the data tier, and is a subject with
// the behaviour of MvcModel. Its host view assembles it in this order: the
// platform window, setPresentationModel, the model's setViewport, the
// model's addComponent of the viewport, then buildContent.
class MvcViewport : public MvcContainer, public MvcObserver, public MvcSubject {
public:
    MvcViewport() = default;
    // Messages it posted and that are still queued die with it.
    ~MvcViewport() override;

    // Makes the window's controllers and stores the root with setController.
    virtual void createControllers() = 0;
    virtual void setController(MvcController* controller) { m_controller = controller; }
    // Makes the window's containers, controls and layout managers once the
    // viewport has its window.
    virtual void buildContent() = 0;
    // Repaints that part of the window; null for all of it.
    virtual void repaint(const GraphicsMgmt::Rect* area) = 0;
    // Passes the command to the root controller and answers whether it was
    // handled. The base body, for implementations to call, answers false
    // when there is no controller.
    virtual bool onCommand(unsigned id, int code, void* extra) = 0;
    virtual MvcController* getController() const { return m_controller; }
    virtual void setPresentationModel(MvcPresentationModel* model) { m_presentationModel = model; }
    virtual MvcPresentationModel* getPresentationModel() const { return m_presentationModel; }

    MvcNotifyDictionaryPtr removeDictionary(MvcNotifyDictionaryPtr dictionary) override;
    void addDictionary(MvcNotifyDictionaryPtr dictionary) override;
    void setNotifyDictionary(MvcNotifyDictionaryPtr dictionary) override;
    void notify(const MvcMessagePtr& message) override;
    void postNotify(const MvcMessagePtr& message) override;
    void removeObserver(MvcObserver* observer, const MvcMessagePtr& message) override;
    void addObserver(MvcObserver* observer, const MvcMessagePtr& message) override;

private:
    MvcController* m_controller = nullptr;
    MvcPresentationModel* m_presentationModel = nullptr;
    MvcSubjectDictionaries m_dictionaries;
};

} // namespace MvcMgmt
