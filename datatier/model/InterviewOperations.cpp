// The interview operations of TaxDataMgrHandle: starting the interview,
// moving it by the user's events, showing topics, the instances of
// repeating topics, and what the main window asks about the outline.

#include <algorithm>
#include <memory>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/InterviewCmds.h"
#include "datatier/cmd/MainWindowCmds.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/PagePrintEvents.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/review/ReviewMgr.h"
#include "datatier/topics/Interview.h"
#include "datatier/topics/InterviewFields.h"
#include "datatier/topics/TopicHandleIter.h"
#include "datatier/topics/TopicIDIter.h"
#include "datatier/topics/TopicPath.h"
#include "datatier/topics/UserEvents.h"

namespace DataMgmt {

using TopicMgmt::Interview;
using TopicMgmt::Topic;
using TopicMgmt::TopicHandle;

namespace {

// Page events of the installed interview (beyond TopicMgmt::kUserEvent_*).
enum PageEvent {
    kEvent_Yes = 101,
    kEvent_No = 102,
    kEvent_PrintPage = 110,
    kEvent_PrintReport = 111,
    kEvent_PrintReturn = 112,
    kEvent_InvestmentReport = 113,
    kEvent_SpouseForms = 114,
    kEvent_TakeMeTo = 115,
    kEvent_ErrorCheck = 116,
    kEvent_EFile = 117,
    kEvent_CheckSavings = 118,
    kEvent_Transmit = 119,
    // Auto Entry of Forms 1098, 1099 and W-2 from a partner institution.
    kEvent_AutoEntry1098 = 120,
    kEvent_AutoEntry1099 = 121,
    kEvent_AutoEntryW2 = 122,
    kEvent_RetirementReport = 123,
    // The maker's online services: state availability, a Rindle IRA, a
    // free financial plan and the survey.
    kEvent_StateAvailability = 124,
    kEvent_RindleIRA = 125,
    kEvent_FinancialPlan = 126,
    kEvent_Survey = 127,
};

// The data commands that show a topic of the interview.
enum DataCommand {
    kCommand_FilingOptions = 1251,
    kCommand_EFileStatus = 1260,
    kCommand_FileRejectedAgain = 1281
};

// The report kinds the page events ask for.
constexpr int kRetirementReport = 9;
constexpr int kInvestmentReport = 10;
constexpr int kSpouseFormsReport = 11;

// Message type of an information box with OK.

TaxDataMgr& manager() {
    return TaxDataMgr::getInstance();
}

const Primitives::MVImmutableIdentifier kNoEvent;

// The store's interview, made on first use and placed where the store left
// off; null for an empty store.
Interview* interviewOf(const TaxDataStoreHandle& store) {
    if (store.isEmpty())
        return nullptr;
    TaxDataStore& body = store.body("interview");
    if (!body.getInterview())
        body.setInterview(std::make_shared<Interview>(manager().getTopicTree()));
    Interview& interview = *body.getInterview();
    if (!interview.hasCurrent()) {
        interview.restore(store);
        interview.evaluate(store);
    }
    return &interview;
}

// The page that lists instances which the topic on show belongs to: the
// topic itself, or the list above an instance.
Topic* currentList(const Interview& interview) {
    Topic* current = interview.getCurrentTopic();
    if (current == nullptr)
        return nullptr;
    if (current->get().instances != TopicMgmt::kInstances_None)
        return current->getParent();
    return Interview::repeatingChild(*current) != nullptr ? current : nullptr;
}

void tellUser(const std::string& text) {
    UIBridgeMgmt::UserInterface* ui = manager().getUserInterfaceHandle();
    if (ui == nullptr)
        return;
    unsigned char answer = 0;
    ui->displayMessage(text, UIBridgeMgmt::UserInterface::InformationMessage, 1, answer, 0, "");
}

// NEXT and BACK: the statuses are brought up to date, those of the page
// left and those of every topic its answers bear on (the answers of one
// page can make another needed, as a W-2's withholding makes a refund to
// deposit).
void move(const TaxDataStoreHandle& store, Interview& interview, bool forward) {
    if (interview.hasCurrent())
        interview.evaluate(store);
    Topic* topic = nullptr;
    int instance = 1;
    if (forward ? interview.nextPage(store, topic, instance) : interview.previousPage(store, topic, instance))
        interview.show(store, *topic, instance, kNoEvent, false);
}

bool showTopic(const TaxDataStoreHandle& store, Interview& interview, Topic& topic, int instance) {
    if (topic.get().instances != TopicMgmt::kInstances_None && interview.applies(store, topic)) {
        const std::vector<int> instances = interview.getInstances(store, topic);
        if (std::find(instances.begin(), instances.end(), instance) != instances.end()) {
            interview.show(store, topic, instance, kNoEvent, false);
            return true;
        }
    }
    Topic* page = interview.pageFor(store, topic);
    if (page == nullptr)
        return false;
    interview.show(store, *page, 1, kNoEvent, false);
    return true;
}

// Adds an instance to the list's repeating topic and shows it.
void addInstance(const TaxDataStoreHandle& store, Interview& interview, Topic& list) {
    Topic* repeating = Interview::repeatingChild(list);
    if (repeating == nullptr || !interview.applies(store, *repeating))
        return;
    const Topic::Definition& definition = repeating->get();
    const std::vector<int> instances = interview.getInstances(store, *repeating);
    if (static_cast<int>(instances.size()) >= interview.getMaxInstances(store, *repeating)) {
        tellUser("You already have the maximum number of copies of this form.");
        return;
    }
    TaxDataStoreHandle target = store;
    TaxReturnHandle& taxReturn = target.getTaxReturn(definition.returnType);
    const Primitives::MVImmutableFormIdentifier form(definition.relatedForm, false);
    int instance = 1;
    if (definition.instances == TopicMgmt::kInstances_Copies) {
        instance = static_cast<int>(instances.size()) + 1;
        taxReturn.getOrCreateForm(form, instance);
        target.getBody()->getState()->dataChanged = true;
    } else {
        while (std::find(instances.begin(), instances.end(), instance) != instances.end())
            ++instance;
    }
    for (const auto& [field, value] : definition.presets)
        taxReturn.setFieldValue(Primitives::MVImmutableFormIdentifier(field.form, false),
                                TopicMgmt::mappedField(store, *repeating, instance, field),
                                TopicMgmt::copyOfField(store, *repeating, instance, field), value, false);
    interview.show(store, *repeating, instance, kNoEvent, false);
}

// Removes an instance: its form copy, or its row (the rows after it move up).
void deleteInstance(const TaxDataStoreHandle& store, Interview& interview, Topic& repeating, int instance) {
    const std::vector<int> instances = interview.getInstances(store, repeating);
    if (std::find(instances.begin(), instances.end(), instance) == instances.end())
        return;
    const Topic::Definition& definition = repeating.get();
    TaxDataStoreHandle target = store;
    TaxReturnHandle& taxReturn = target.getTaxReturn(definition.returnType);
    if (definition.instances == TopicMgmt::kInstances_Copies) {
        TaxDataMgrHandle::getInstance().deleteFormCopy(
            taxReturn,
            taxReturn.getTaxFormDescriptor(
                Primitives::MVImmutableFormIdentifier(definition.relatedForm, false)),
            instance);
    } else {
        const int most = interview.getMaxInstances(store, repeating);
        const TaxForm& form = *taxReturn.body("deleteInstance").findCopy(definition.relatedForm, 1);
        for (int row = instance; row <= most; ++row)
            for (const Topic::FieldRef& field : manager().getTopicTree()->getPageFields(definition.page)) {
                if (field.form != definition.relatedForm)
                    continue;
                const FormFieldPtr to = form.findField(TopicMgmt::mappedField(store, repeating, row, field));
                const FormFieldPtr from =
                    row < most ? form.findField(TopicMgmt::mappedField(store, repeating, row + 1, field))
                               : FormFieldPtr();
                if (!to.isNull())
                    to->setValue(from.isNull() ? "" : from->getValue());
            }
        store.getBody()->getState()->dataChanged = true;
        manager().recalc(store);
    }
    Topic* list = repeating.getParent();
    interview.evaluate(store, list);
    Topic* page = interview.pageFor(store, *list);
    if (page != nullptr)
        interview.show(store, *page, 1, kNoEvent, true);
}

// What a page's Yes or No button does.
void runAction(const TaxDataStoreHandle& store, Interview& interview, const Topic::Action& action) {
    switch (action.kind) {
    case Topic::Action::kNone:
        return;
    case Topic::Action::kNext:
    case Topic::Action::kBack:
        move(store, interview, action.kind == Topic::Action::kNext);
        return;
    case Topic::Action::kAddReturn:
        if (store.getBody()->findReturn(action.value).isNull()) {
            TaxDataStoreHandle target = store;
            target.createTaxReturn(action.value);
            manager().recalc(store);
        }
        for (const TopicMgmt::TopicPtr& topic : interview.getTopics())
            if (topic->get().returnType == action.value && !topic->get().page.empty() &&
                interview.pageFor(store, *topic) == topic.get()) {
                interview.show(store, *topic, 1, kNoEvent, false);
                return;
            }
        return;
    case Topic::Action::kShowTopic:
        if (Topic* topic = interview.find(action.value))
            showTopic(store, interview, *topic, 1);
        return;
    }
}

std::vector<TopicHandle> rootHandles(const TaxDataStoreHandle& store) {
    std::vector<TopicHandle> roots;
    if (Interview* interview = interviewOf(store)) {
        for (const TopicMgmt::TopicPtr& topic : interview->getTopics())
            if (topic->getParent() == nullptr)
                roots.push_back(interview->makeHandle(store, *topic, 1));
        return roots;
    }
    // Before there is a store the tabs still name their topics.
    for (const TopicMgmt::TopicPtr& topic : manager().getTopicTree()->makeTopics())
        if (topic->getParent() == nullptr)
            roots.emplace_back(topic, 1);
    return roots;
}

// A topic of the store's outline, or of the installed one before there is a store.
std::vector<TopicMgmt::TopicPtr> outline(const TaxDataStoreHandle& store) {
    if (Interview* interview = interviewOf(store))
        return interview->getTopics();
    return manager().getTopicTree()->makeTopics();
}

} // namespace

const TopicMgmt::TopicTreePtr& TaxDataMgr::getTopicTree() {
    if (m_topicTree.isNull())
        m_topicTree = TopicMgmt::TopicTree::load(
            *FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getInterviewFile(
                "topics.txt"));
    return m_topicTree;
}

void TaxDataMgrHandle::startInterview(const TaxDataStoreHandle& store) {
    if (Interview* interview = interviewOf(store))
        interview->showCurrent(store, kNoEvent, false);
}

void TaxDataMgrHandle::refreshInterview(const TaxDataStoreHandle& store) {
    startInterview(store);
}

void TaxDataMgrHandle::changeInterviewState(const TaxDataStoreHandle& store,
                                            const Primitives::MVImmutableIdentifier& event) {
    Interview* interview = interviewOf(store);
    if (interview == nullptr || !interview->hasCurrent())
        return;
    const Topic& current = *interview->getCurrentTopic();
    const int id = event.getImmutableID();
    if (event == TopicMgmt::kUserEvent_NEXT || event == TopicMgmt::kUserEvent_BACK) {
        move(store, *interview, event == TopicMgmt::kUserEvent_NEXT);
    } else if (event == TopicMgmt::kUserEvent_BEGIN) {
        interview->showCurrent(store, kNoEvent, true);
    } else if (event == TopicMgmt::kUserEvent_ADD) {
        if (Topic* list = currentList(*interview))
            addInstance(store, *interview, *list);
    } else if (event == TopicMgmt::kUserEvent_CREATE_NEW_RETURN) {
        interview->showCurrent(store, TopicMgmt::kUserEvent_CREATE_NEW_RETURN, false);
    } else if (id == kEvent_Yes || id == kEvent_No) {
        runAction(store, *interview, id == kEvent_Yes ? current.get().yes : current.get().no);
    } else if (id == kEvent_PrintPage) {
        manager().send(CmdMgmt::kMsg_PrintPage);
    } else if (id == kEvent_PrintReport) {
        manager().send(CmdMgmt::kMsg_PrintReport);
    } else if (id == kEvent_PrintReturn) {
        manager().send(CmdMgmt::kMsg_PrintReturn);
    } else if (id == kEvent_InvestmentReport) {
        manager().send(MvcMgmt::MvcMessagePtr(new CmdMgmt::RequestInvestmentCmd(store, kInvestmentReport)));
    } else if (id == kEvent_RetirementReport) {
        manager().send(MvcMgmt::MvcMessagePtr(new CmdMgmt::RequestInvestmentCmd(store, kRetirementReport)));
    } else if (id == kEvent_SpouseForms) {
        manager().send(
            MvcMgmt::MvcMessagePtr(new CmdMgmt::DisplaySpouseFormsReportCmd(store, kSpouseFormsReport)));
    } else if (id == kEvent_TakeMeTo) {
        manager().send(MvcMgmt::MvcMessagePtr(new CmdMgmt::LaunchRWTCmd(current.get().id)));
    } else if (id == kEvent_ErrorCheck || id == kEvent_EFile) {
        // The File tab's own check, where the interview ends: the reminder
        // that a check run before the interview is finished may not be
        // complete is for the check asked for anywhere else.
        showErrorCheck(false, id == kEvent_EFile);
    } else if (id == kEvent_CheckSavings) {
        // The interview's own audit: its savings messages for the page.
        auditAll(store, false, true);
    } else if (id == kEvent_Transmit) {
        transmitEFile(store);
    } else if (id == kEvent_StateAvailability) {
        checkStateAvailability(store);
    } else if (id == kEvent_RindleIRA) {
        applyForRindleIRA(store);
    } else if (id == kEvent_FinancialPlan) {
        requestFinancialPlan(store);
    } else if (id == kEvent_Survey) {
        sendSurvey(store);
    } else if (runPagePrintEvent(store, id, current.get().relatedForm, interview->getCurrentInstance())) {
        // printed or opened through the user interface
    } else if (id >= kEvent_AutoEntry1098 && id <= kEvent_AutoEntryW2) {
        TaxDataStoreHandle(store).importData(601 + id - kEvent_AutoEntry1098, IOMgmt::FileNamePtr());
    }
    // EDIT and DELETE need an instance; the other events name nothing the interview does.
}

void TaxDataMgrHandle::changeInstanceState(const TaxDataStoreHandle& store,
                                           const Primitives::MVImmutableIdentifier& event,
                                           const TopicMgmt::TopicHandle& instance) {
    Interview* interview = interviewOf(store);
    if (interview == nullptr || !interview->hasCurrent())
        return;
    Topic* repeating = instance.isEmpty() ? nullptr : interview->find(instance.getTopicId().getImmutableID());
    if (repeating != nullptr && repeating->get().instances == TopicMgmt::kInstances_None)
        repeating = nullptr;
    const bool placeHolder = repeating != nullptr && instance.isPlaceHolder();

    if (event == TopicMgmt::kUserEvent_ADD || (event == TopicMgmt::kUserEvent_BEGIN && placeHolder)) {
        Topic* list = repeating != nullptr ? repeating->getParent() : currentList(*interview);
        if (list != nullptr)
            addInstance(store, *interview, *list);
    } else if (event == TopicMgmt::kUserEvent_EDIT || event == TopicMgmt::kUserEvent_BEGIN) {
        if (repeating != nullptr && !placeHolder)
            showTopic(store, *interview, *repeating, instance.getInstanceNumber());
        else if (event == TopicMgmt::kUserEvent_BEGIN)
            changeInterviewState(store, event);
    } else if (event == TopicMgmt::kUserEvent_DELETE) {
        if (repeating != nullptr && !placeHolder)
            deleteInstance(store, *interview, *repeating, instance.getInstanceNumber());
    } else {
        changeInterviewState(store, event);
    }
}

void TaxDataMgrHandle::setInterviewTopic(const TaxDataStoreHandle& store,
                                         const TopicMgmt::TopicHandle& topic) {
    Interview* interview = interviewOf(store);
    if (interview == nullptr || topic.isEmpty())
        return;
    if (Topic* found = interview->find(topic.getTopicId().getImmutableID()))
        showTopic(store, *interview, *found, topic.getInstanceNumber());
}

bool TaxDataMgrHandle::showTopicById(const TaxDataStoreHandle& store,
                                     const Primitives::MVImmutableTopicIdentifier& topic) {
    Interview* interview = interviewOf(store);
    if (interview == nullptr)
        return false;
    Topic* found = interview->find(topic.getImmutableID());
    return found != nullptr && showTopic(store, *interview, *found, 1);
}

TopicMgmt::TopicHandleIter TaxDataMgrHandle::getRootTopics(const TaxDataStoreHandle& store) const {
    return TopicMgmt::TopicHandleIter(rootHandles(store));
}

TopicMgmt::TopicIDIter
TaxDataMgrHandle::getChildTopics(const TaxDataStoreHandle& store,
                                 const Primitives::MVImmutableTopicIdentifier& topic) const {
    std::vector<Primitives::MVImmutableTopicIdentifier> ids;
    for (const TopicMgmt::TopicPtr& candidate : outline(store)) {
        if (candidate->get().id != topic.getImmutableID())
            continue;
        // A tab's steps are its step topics; any other topic's, all below it.
        const bool root = candidate->getParent() == nullptr;
        for (const Topic* child : candidate->getChildren())
            if (!root || child->get().step)
                ids.emplace_back(child->get().id);
        break;
    }
    return TopicMgmt::TopicIDIter(std::move(ids));
}

TopicMgmt::TopicIDIter TaxDataMgrHandle::getCurrentIndexedTopics(const TaxDataStoreHandle& store) const {
    std::vector<Primitives::MVImmutableTopicIdentifier> ids;
    const Interview* interview = interviewOf(store);
    if (interview == nullptr || !interview->hasCurrent())
        return TopicMgmt::TopicIDIter();
    const int type = interview->getCurrentTopic()->get().returnType;
    if (type == kFederalReturn)
        return TopicMgmt::TopicIDIter();
    for (const TopicMgmt::TopicPtr& topic : interview->getTopics())
        if (topic->get().step && topic->get().returnType == type)
            ids.emplace_back(topic->get().id);
    return TopicMgmt::TopicIDIter(std::move(ids));
}

TopicMgmt::TopicHandleIter TaxDataMgrHandle::getNavigableTopics(const TaxDataStoreHandle& store) const {
    const Interview* interview = interviewOf(store);
    if (interview == nullptr)
        return TopicMgmt::TopicHandleIter();
    return TopicMgmt::TopicHandleIter(interview->getNavigableTopics(store));
}

void TaxDataMgrHandle::getTopicPageURL(const TaxDataStoreHandle& store, const TopicMgmt::TopicPathHandle&,
                                       const TopicMgmt::TopicHandle& topic, std::string& url) const {
    url.clear();
    Interview* interview = interviewOf(store);
    if (interview == nullptr)
        return;
    Topic* shown =
        topic.isEmpty() ? interview->getCurrentTopic() : interview->find(topic.getTopicId().getImmutableID());
    if (shown != nullptr && shown->get().page.empty())
        shown = interview->pageFor(store, *shown);
    if (shown == nullptr)
        return;
    url = FileNameMgmt::FileNameDictionaryMgr::getInstance()
              .getFileNameDictionary()
              .getInterviewFile(shown->get().page)
              ->getURLName();
}

// Marks every value of a loaded last-year return as last year's (import/LoadLastYearRequests.cpp).
void markLastYearValues(const TaxDataStoreHandle& store);

void TaxDataMgrHandle::runDataCommand(const TaxDataStoreHandle& store, int id) {
    if (id == kCommand_FinishLastYearLoad) {
        markLastYearValues(store);
        return;
    }
    if (id == CmdMgmt::ProfessionalReviewCmd::kId) {
        ReviewMgmt::ReviewMgr* reviews = getReviewManager();
        const ReviewMgmt::ReviewInitiatorPtr initiator =
            reviews == nullptr ? ReviewMgmt::ReviewInitiatorPtr() : reviews->createReviewInitiator();
        if (!initiator.isNull() && reviews->checkReturnBeforeReview())
            manager().send(MvcMgmt::MvcMessagePtr(new CmdMgmt::ProfessionalReviewCmd(initiator)));
        return;
    }
    if (id != kCommand_FilingOptions && id != kCommand_EFileStatus && id != kCommand_FileRejectedAgain)
        return;
    Interview* interview = interviewOf(store);
    if (interview == nullptr)
        return;
    if (id == kCommand_FileRejectedAgain)
        manager().send(CmdMgmt::kMsg_FilingRejectedAgain);
    for (const TopicMgmt::TopicPtr& topic : interview->getTopics())
        if (topic->get().command == id) {
            showTopic(store, *interview, *topic, 1);
            return;
        }
}

} // namespace DataMgmt
