// What interview pages ask the data manager about the interview: the page
// buttons available now, the instances a page lists and the list of last
// year's return files.

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/topics/Interview.h"
#include "datatier/topics/TopicHandleIter.h"
#include "datatier/topics/UserEvents.h"

namespace DataMgmt {

namespace {

using TopicMgmt::Interview;
using TopicMgmt::Topic;

// The interview of a store that has one under way; null otherwise.
Interview* interviewUnderWay(const TaxDataStoreHandle& store) {
    if (store.isEmpty() || !store.getBody()->getInterview() || !store.getBody()->getInterview()->hasCurrent())
        return nullptr;
    return store.getBody()->getInterview().get();
}

// The page that lists instances which the topic on show belongs to.
Topic* listOf(const Interview& interview) {
    Topic* current = interview.getCurrentTopic();
    if (current->get().instances != TopicMgmt::kInstances_None)
        return current->getParent();
    return Interview::repeatingChild(*current) != nullptr ? current : nullptr;
}

constexpr int kEventYes = 101, kEventNo = 102;

} // namespace

bool TaxDataMgrHandle::isPageButtonEnabled(const TaxDataStoreHandle& store,
                                           const Primitives::MVImmutableIdentifier& event) const {
    // Without an interview under way nothing restricts a page's buttons.
    const Interview* interview = interviewUnderWay(store);
    if (interview == nullptr)
        return true;
    Topic* topic = nullptr;
    int instance = 0;
    if (event == TopicMgmt::kUserEvent_NEXT)
        return interview->nextPage(store, topic, instance);
    if (event == TopicMgmt::kUserEvent_BACK)
        return interview->previousPage(store, topic, instance);
    if (event == TopicMgmt::kUserEvent_ADD || event == TopicMgmt::kUserEvent_EDIT ||
        event == TopicMgmt::kUserEvent_DELETE) {
        const Topic* list = listOf(*interview);
        const Topic* repeating = list == nullptr ? nullptr : Interview::repeatingChild(*list);
        if (repeating == nullptr || !interview->applies(store, *repeating))
            return false;
        const int count = static_cast<int>(interview->getInstances(store, *repeating).size());
        return event == TopicMgmt::kUserEvent_ADD ? count < interview->getMaxInstances(store, *repeating)
                                                  : count > 0;
    }
    const int id = event.getImmutableID();
    if (id == kEventYes || id == kEventNo) {
        const Topic::Definition& page = interview->getCurrentTopic()->get();
        return (id == kEventYes ? page.yes : page.no).kind != Topic::Action::kNone;
    }
    return true;
}

TopicMgmt::TopicHandleIter
TaxDataMgrHandle::getTopicInstances(const TaxDataStoreHandle& store,
                                    const Primitives::MVImmutableTopicIdentifier& topic) const {
    const Interview* interview = interviewUnderWay(store);
    if (interview == nullptr)
        return TopicMgmt::TopicHandleIter();
    const Topic* list = topic.isValid() ? interview->find(topic.getImmutableID()) : listOf(*interview);
    if (list != nullptr && list->get().instances != TopicMgmt::kInstances_None)
        list = list->getParent();
    if (list == nullptr)
        return TopicMgmt::TopicHandleIter();
    return TopicMgmt::TopicHandleIter(interview->getInstanceHandles(store, *list));
}

void TaxDataMgrHandle::getFileListSettings(const TaxDataStoreHandle&, bool& selectFirst, std::string& pattern,
                                           std::string& propertyKey, std::vector<std::string>& folders,
                                           std::vector<std::string>& emptyTexts) const {
    selectFirst = false;
    pattern = "\\*.m05|*.tax2005";
    propertyKey = "ui_prop_lly_file";
    folders.clear();
    // Last year's returns are looked for where this program keeps its returns.
    const IOMgmt::FileNamePtr returns =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getReturnFolder();
    if (!returns.isNull())
        folders.push_back(returns->getDisplayName(-1));
    emptyTexts = {"No returns found."};
}

} // namespace DataMgmt
