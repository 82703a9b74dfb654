#include "datatier/topics/Interview.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>

#include "datatier/cmd/ChangeTopicStateCmd.h"
#include "datatier/cmd/CmdIds.h"
#include "datatier/cmd/InterviewCmds.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/Calculation.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/DisplayListBuilder.h"
#include "datatier/model/Formatter.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/RecentReturns.h"
#include "datatier/printing/FormPrinting.h"
#include "datatier/reports/ReportBuilder.h"
#include "datatier/topics/InterviewFields.h"

namespace TopicMgmt {

using DataMgmt::TaxDataStoreHandle;

namespace {

const char* const kCurrentTopicPath = "CURRENT_TOPIC_PATH";
// The return's mark of moving on past the pages of a program update.
const char* const kUpdateStatusFields = "ui_prop_update_status_fields";
// A page's report that is a chart: "chart:" and the chart's name.
constexpr char kChartReport[] = "chart:";

// The report pane's page of a chart page: the chart alone, in a paragraph
// of its own.
DataMgmt::DisplayListPtr chartPage(const std::string& chart) {
    DataMgmt::DisplayListBuilder page;
    page.mark('P');
    page.item('g').putText(4, chart);
    return page.build();
}

const Topic& rootOf(const Topic& topic) {
    const Topic* root = &topic;
    while (root->getParent() != nullptr)
        root = root->getParent();
    return *root;
}

bool isUnder(const Topic& topic, const Topic& ancestor) {
    for (const Topic* t = &topic; t != nullptr; t = t->getParent())
        if (t == &ancestor)
            return true;
    return false;
}

bool returnExists(const TaxDataStoreHandle& store, int type) {
    return !store.getBody()->findReturn(type).isNull();
}

// Whether the return files a copy of the form with the IRS.
bool files(const TaxDataStoreHandle& store, int form) {
    const DataMgmt::TaxFormDescPtr* desc = store.getBody()->getCatalog()->findFormDesc(form);
    const DataMgmt::TaxReturnPtr taxReturn =
        desc == nullptr ? DataMgmt::TaxReturnPtr() : store.getBody()->findReturn((*desc)->get().returnType);
    if (taxReturn.isNull())
        return false;
    const DataMgmt::TaxReturnHandle handle(store, taxReturn);
    for (const DataMgmt::TaxFormPtr& copy : taxReturn->getCopies(form))
        if (DataPrintMgmt::isFiled(DataMgmt::TaxFormHandle(handle, copy)))
            return true;
    return false;
}

// How a test reads a field: a topic's own tests read the form's first copy,
// an answer's the copy and row of the topic's instance.
using FieldReader = std::function<std::string(const Topic::FieldRef&)>;

bool holds(const TaxDataStoreHandle& store, const Topic::Condition& condition, const FieldReader& read) {
    bool result = false;
    switch (condition.kind) {
    case Topic::Condition::kFieldSet:
        result = !read(condition.field).empty();
        break;
    case Topic::Condition::kFieldIn: {
        const std::string value = read(condition.field);
        result = std::find(condition.values.begin(), condition.values.end(), value) != condition.values.end();
        break;
    }
    case Topic::Condition::kDateFrom: {
        const int day = DataMgmt::Formatter::dayNumber(read(condition.field));
        result = day != 0 && day >= condition.day;
        break;
    }
    case Topic::Condition::kFiled:
        result = files(store, condition.field.form);
        break;
    case Topic::Condition::kReturnExists:
        result = returnExists(store, condition.field.form);
        break;
    case Topic::Condition::kEntered:
        // Asked of a topic only (Interview::holdsFor).
        break;
    case Topic::Condition::kUpdated: {
        // Updated since the last run, or moving on past the update's pages.
        const DataMgmt::MavletConfiguration* configuration = DataMgmt::findConfiguration();
        result = configuration != nullptr && configuration->updateStatus();
        for (const DataMgmt::TaxReturnPtr& taxReturn : store.getBody()->getReturns())
            result = result || (taxReturn->getProperties().propertyExists(kUpdateStatusFields) &&
                                taxReturn->getProperties().getMVInt8Property(kUpdateStatusFields) != 0);
        break;
    }
    }
    return condition.negated ? !result : result;
}

// Statuses of several topics as one: the topics that apply all complete,
// all not started, or in progress between; not applicable when none applies.
TopicStatus combined(const std::vector<TopicStatus>& statuses) {
    bool any = false, allDone = true, noneStarted = true;
    for (TopicStatus status : statuses) {
        if (status == kTopicStatus_NotApplicable)
            continue;
        any = true;
        allDone = allDone && (status == kTopicStatus_Complete || status == kTopicStatus_Reviewed);
        noneStarted = noneStarted && status == kTopicStatus_NotStarted;
    }
    if (!any)
        return kTopicStatus_NotApplicable;
    if (allDone)
        return kTopicStatus_Complete;
    return noneStarted ? kTopicStatus_NotStarted : kTopicStatus_InProgress;
}

// What each return comes to: its refund or balance due.
std::vector<std::int32_t> balancesOf(const DataMgmt::TaxDataStore& store) {
    std::vector<std::int32_t> balances;
    for (const DataMgmt::TaxReturnPtr& taxReturn : store.getReturns())
        balances.push_back(DataMgmt::Calculation::taxBalance(*taxReturn));
    return balances;
}

} // namespace

Interview::Interview(const TopicTreePtr& tree) : m_tree(tree), m_topics(tree->makeTopics()) {
    for (std::size_t i = 0; i < m_topics.size(); ++i)
        m_index[m_topics[i]->get().id] = i;
}

Topic* Interview::find(int topicId) const {
    const auto found = m_index.find(topicId);
    return found == m_index.end() ? nullptr : m_topics[found->second].get();
}

const TopicPtr& Interview::pointerTo(const Topic& topic) const {
    return m_topics[m_index.at(topic.get().id)];
}

// --- The return's answers.

bool Interview::applies(const TaxDataStoreHandle& store, const Topic& topic) const {
    for (const Topic* t = &topic; t != nullptr; t = t->getParent()) {
        if (!returnExists(store, t->get().returnType))
            return false;
        for (const Topic::Condition& condition : t->get().conditions)
            if (!holdsFor(store, *t, condition))
                return false;
    }
    return true;
}

bool Interview::holdsFor(const TaxDataStoreHandle& store, const Topic& topic,
                         const Topic::Condition& condition) const {
    const FieldReader read = [&store](const Topic::FieldRef& field) {
        return fieldValue(store, field.form, 1, field.field);
    };
    const auto one = [&](const Topic::Condition& test) {
        if (test.kind == Topic::Condition::kEntered)
            return hasEntries(store, topic) != test.negated;
        return holds(store, test, read);
    };
    return one(condition) || std::any_of(condition.alternatives.begin(), condition.alternatives.end(), one);
}

bool Interview::hasEntries(const TaxDataStoreHandle& store, const Topic& topic) const {
    if (const Topic* repeating = repeatingChild(topic);
        repeating != nullptr && !getInstances(store, *repeating).empty())
        return true;
    for (const Topic::FieldRef& field : m_tree->getPageFields(topic.get().page))
        if (isEntry(store, field) && !fieldValue(store, field.form, 1, field.field).empty())
            return true;
    return false;
}

Topic* Interview::repeatingChild(const Topic& topic) {
    for (Topic* child : topic.getChildren())
        if (child->get().instances != kInstances_None)
            return child;
    return nullptr;
}

std::vector<int> Interview::getInstances(const TaxDataStoreHandle& store, const Topic& repeating) const {
    std::vector<int> instances;
    const Topic::Definition& definition = repeating.get();
    const DataMgmt::TaxReturnPtr taxReturn = store.getBody()->findReturn(definition.returnType);
    if (taxReturn.isNull())
        return instances;
    if (definition.instances == kInstances_Copies) {
        const int count = static_cast<int>(taxReturn->getCopies(definition.relatedForm).size());
        for (int copy = 1; copy <= count; ++copy)
            instances.push_back(copy);
        return instances;
    }
    const int most = getMaxInstances(store, repeating);
    for (int row = 1; row <= most; ++row)
        if (instanceHasAnswers(store, repeating, row, m_tree->getPageFields(definition.page)))
            instances.push_back(row);
    return instances;
}

int Interview::getMaxInstances(const TaxDataStoreHandle& store, const Topic& repeating) const {
    const DataMgmt::TaxFormDescPtr* form =
        store.getBody()->getCatalog()->findFormDesc(repeating.get().relatedForm);
    if (form == nullptr)
        return 0;
    const int copies = (*form)->getMaxCopies();
    return repeating.get().instances == kInstances_Rows ? copies * repeating.get().rowsPerFormCopy : copies;
}

TopicHandle Interview::makeHandle(const TaxDataStoreHandle& store, const Topic& topic, int instance) const {
    const Topic::Definition& definition = topic.get();
    DataMgmt::TaxFormHandle formCopy;
    const DataMgmt::TaxReturnPtr taxReturn = store.getBody()->findReturn(definition.returnType);
    if (definition.relatedForm != 0 && !taxReturn.isNull()) {
        int copy = 1, line = 0;
        if (definition.instances != kInstances_None)
            TopicHandle(pointerTo(topic), instance).mapInstanceToFormCopyAndLine(instance, copy, line);
        const DataMgmt::TaxFormPtr body = taxReturn->findCopy(definition.relatedForm, copy);
        if (!body.isNull())
            formCopy = DataMgmt::TaxFormHandle(DataMgmt::TaxReturnHandle(store, taxReturn), body);
    }
    return TopicHandle(pointerTo(topic), instance, formCopy, false, store);
}

TopicHandle Interview::makePlaceHolder(const TaxDataStoreHandle& store, const Topic& repeating) const {
    const std::vector<int> instances = getInstances(store, repeating);
    return TopicHandle(pointerTo(repeating), static_cast<int>(instances.size()) + 1,
                       DataMgmt::TaxFormHandle(), true, store);
}

std::vector<TopicHandle> Interview::getInstanceHandles(const TaxDataStoreHandle& store,
                                                       const Topic& list) const {
    std::vector<TopicHandle> handles;
    const Topic* repeating = repeatingChild(list);
    if (repeating == nullptr || !applies(store, *repeating))
        return handles;
    const std::vector<int> instances = getInstances(store, *repeating);
    if (static_cast<int>(instances.size()) < getMaxInstances(store, *repeating))
        handles.push_back(makePlaceHolder(store, *repeating));
    for (int instance : instances)
        handles.push_back(makeHandle(store, *repeating, instance));
    return handles;
}

std::vector<TopicHandle> Interview::getNavigableTopics(const TaxDataStoreHandle& store) const {
    std::vector<TopicHandle> handles;
    for (const TopicPtr& topic : m_topics) {
        bool present = true;
        for (const Topic* t = topic.get(); t != nullptr && present; t = t->getParent())
            present = returnExists(store, t->get().returnType);
        if (!present)
            continue;
        if (topic->get().instances != kInstances_None) {
            for (int instance : getInstances(store, *topic))
                handles.push_back(makeHandle(store, *topic, instance));
            continue;
        }
        // A tab with a topic under way is marked for attention.
        const bool attention = topic->getParent() == nullptr && topic->getStatus() == kTopicStatus_InProgress;
        handles.push_back(makeHandle(store, *topic, attention ? -1 : 1));
    }
    return handles;
}

// --- Where the interview is.

TopicHandle Interview::getCurrent(const TaxDataStoreHandle& store) const {
    return m_current == nullptr ? TopicHandle() : makeHandle(store, *m_current, m_currentInstance);
}

void Interview::restore(const TaxDataStoreHandle& store) {
    m_current = nullptr;
    const DataMgmt::TaxReturnPtr federal = store.getBody()->findReturn(DataMgmt::kFederalReturn);
    std::string path;
    if (!federal.isNull() && federal->getProperties().propertyExists(kCurrentTopicPath))
        path = federal->getProperties().getStringProperty(kCurrentTopicPath);

    // Follow the names of the path down the outline.
    const Topic* parent = nullptr;
    Topic* found = nullptr;
    int instance = 1;
    std::size_t at = 0;
    while (at < path.size() && path[at] == '/') {
        const std::size_t end = path.find_first_of("/#", at + 1);
        const std::string part =
            path.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        const std::size_t semicolon = part.find(';');
        const std::string name = part.substr(0, semicolon);
        instance = semicolon == std::string::npos ? 1 : std::atoi(part.c_str() + semicolon + 1);
        found = nullptr;
        for (const TopicPtr& topic : m_topics)
            if (topic->getParent() == parent && topic->get().name == name)
                found = topic.get();
        if (found == nullptr || end == std::string::npos)
            break;
        parent = found;
        at = end;
    }

    if (found != nullptr && applies(store, *found) && !found->get().page.empty()) {
        if (found->get().instances == kInstances_None) {
            m_current = found;
            m_currentInstance = 1;
        } else {
            const std::vector<int> instances = getInstances(store, *found);
            if (std::find(instances.begin(), instances.end(), instance) != instances.end()) {
                m_current = found;
                m_currentInstance = instance;
            } else if (pageFor(store, *found->getParent()) != nullptr) {
                m_current = pageFor(store, *found->getParent());
                m_currentInstance = 1;
            }
        }
    }
    if (m_current == nullptr) {
        const std::vector<Topic*> pages = walk(store);
        if (!pages.empty())
            m_current = pages.front();
        m_currentInstance = 1;
    }
}

std::vector<Topic*> Interview::walk(const TaxDataStoreHandle& store) const {
    std::vector<Topic*> pages;
    for (const TopicPtr& topic : m_topics)
        if (!topic->get().page.empty() && topic->get().instances == kInstances_None && applies(store, *topic))
            pages.push_back(topic.get());
    return pages;
}

bool Interview::nextPage(const TaxDataStoreHandle& store, Topic*& topic, int& instance) const {
    const std::vector<Topic*> pages = walk(store);
    instance = 1;
    if (m_current == nullptr) {
        topic = pages.empty() ? nullptr : pages.front();
        return topic != nullptr;
    }
    if (m_current->get().instances != kInstances_None) {
        topic = pageFor(store, *m_current->getParent());
        if (topic != nullptr)
            return true;
    }
    const std::size_t here = m_index.at(m_current->get().id);
    for (Topic* page : pages)
        if (m_index.at(page->get().id) > here) {
            topic = page;
            return true;
        }
    return false;
}

bool Interview::previousPage(const TaxDataStoreHandle& store, Topic*& topic, int& instance) const {
    const std::vector<Topic*> pages = walk(store);
    instance = 1;
    if (m_current == nullptr)
        return false;
    if (m_current->get().instances != kInstances_None) {
        topic = pageFor(store, *m_current->getParent());
        if (topic != nullptr)
            return true;
    }
    const std::size_t here = m_index.at(m_current->get().id);
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        if (m_index.at((*page)->get().id) < here) {
            topic = *page;
            return true;
        }
    return false;
}

Topic* Interview::pageFor(const TaxDataStoreHandle& store, Topic& topic) const {
    if (!applies(store, topic))
        return nullptr;
    if (topic.get().instances != kInstances_None)
        return topic.getParent() == nullptr ? nullptr : pageFor(store, *topic.getParent());
    if (!topic.get().page.empty())
        return &topic;
    if (topic.getParent() == nullptr) {
        const auto last = m_lastUnderRoot.find(topic.get().id);
        if (last != m_lastUnderRoot.end() && last->second.first->get().instances == kInstances_None &&
            applies(store, *last->second.first))
            return last->second.first;
    }
    for (Topic* page : walk(store))
        if (isUnder(*page, topic))
            return page;
    return nullptr;
}

void Interview::show(const TaxDataStoreHandle& store, Topic& topic, int instance,
                     const Primitives::MVImmutableIdentifier& eventToSend, bool forcePage) {
    const bool balanceChanged = prepareForms(store, topic, instance);
    m_current = &topic;
    m_currentInstance = instance;
    m_lastUnderRoot[rootOf(topic).get().id] = {&topic, instance};

    // The path is kept in the topic's return and, for the next start, in the
    // federal return; neither makes the return need a save.
    const std::string path = pathOf(topic, instance);
    for (int type : {topic.get().returnType, DataMgmt::kFederalReturn}) {
        const DataMgmt::TaxReturnPtr taxReturn = store.getBody()->findReturn(type);
        if (!taxReturn.isNull())
            taxReturn->getProperties().setStringPropertyQuietly(kCurrentTopicPath, path);
    }

    const bool pathModified =
        forcePage || !m_announced || m_lastTopic != &topic || m_lastInstance != instance;
    std::vector<std::pair<int, int>> navigable = navigableSignature(store);
    const bool hierarchyModified = m_announced && navigable != m_lastNavigable;
    std::set<int> returnTypes;
    for (const DataMgmt::TaxReturnPtr& taxReturn : store.getBody()->getReturns())
        returnTypes.insert(taxReturn->getDesc()->id);
    bool stateAdded = false;
    for (int type : returnTypes)
        stateAdded = stateAdded ||
                     (m_announced && type != DataMgmt::kFederalReturn && m_lastReturnTypes.count(type) == 0);

    m_announced = true;
    m_lastTopic = &topic;
    m_lastInstance = instance;
    m_lastNavigable = std::move(navigable);
    m_lastReturnTypes = std::move(returnTypes);

    DataMgmt::TaxDataMgr& manager = DataMgmt::TaxDataMgr::getInstance();
    manager.send(MvcMgmt::MvcMessagePtr(new CmdMgmt::ChangeTopicStateCmd(
        makeHandle(store, topic, instance), TopicPathHandle(path, stateTypeOf(topic)), pathModified,
        hierarchyModified, eventToSend, stateAdded)));
    if (balanceChanged)
        manager.send(CmdMgmt::kMsg_Recalculate);
    // A page with a report of its own hands it over for printing; a page
    // with a chart has it shown in its report pane.
    const std::string& report = topic.get().report;
    if (report == "summary")
        manager.send(MvcMgmt::MvcMessagePtr(
            new CmdMgmt::OpenSpecialFormatReportCmd(CmdMgmt::OpenSpecialFormatReportCmd::kMarkupReport,
                                                    DataMgmt::DisplayListPtr(), summaryMarkup(store))));
    else if (report == "checklist")
        manager.send(MvcMgmt::MvcMessagePtr(new CmdMgmt::OpenFilingChecklistCmd(
            ReportMgmt::buildFilingChecklist(store, DataMgmt::kFederalReturn, ReportMgmt::kFilingMethodPaper)
                ->getParagraphs())));
    else if (report.rfind(kChartReport, 0) == 0)
        manager.send(MvcMgmt::MvcMessagePtr(new CmdMgmt::OpenSpecialFormatReportCmd(
            CmdMgmt::OpenSpecialFormatReportCmd::kDisplayListReport,
            chartPage(report.substr(std::size(kChartReport) - 1)), std::string())));
}

void Interview::showCurrent(const TaxDataStoreHandle& store,
                            const Primitives::MVImmutableIdentifier& eventToSend, bool forcePage) {
    if (m_current != nullptr)
        show(store, *m_current, m_currentInstance, eventToSend, forcePage);
}

std::string Interview::pathOf(const Topic& topic, int instance) const {
    std::vector<const Topic*> chain;
    for (const Topic* t = &topic; t != nullptr; t = t->getParent())
        chain.push_back(t);
    std::string path;
    for (auto t = chain.rbegin(); t != chain.rend(); ++t)
        path += "/" + (*t)->get().name + ";" + std::to_string(*t == &topic ? instance : 1);
    return path + "#";
}

int Interview::stateTypeOf(const Topic& topic) {
    if (topic.get().stateType >= 0)
        return topic.get().stateType;
    return topic.get().relatedForm != 0 ? 1 : 0;
}

bool Interview::prepareForms(const TaxDataStoreHandle& store, const Topic& topic, int instance) const {
    std::vector<Topic::FieldRef> fields = m_tree->getPageFields(topic.get().page);
    if (topic.get().relatedForm != 0)
        fields.push_back({topic.get().relatedForm, 0});
    // The copies of a form whose instances are copies are made only by
    // adding an instance, on the list's page as on the instance's.
    const Topic* repeating = topic.get().instances != kInstances_None ? &topic : repeatingChild(topic);
    const int instanceForm = repeating != nullptr && repeating->get().instances == kInstances_Copies
                                 ? repeating->get().relatedForm
                                 : 0;
    DataMgmt::TaxDataStore& body = *store.getBody();
    DataMgmt::StoreState& state = *body.getState();
    const DataMgmt::StoreState before = state;
    bool added = false;
    for (const Topic::FieldRef& field : fields) {
        const int copy = copyOfField(store, topic, instance, field);
        if (copy < 1 || field.form == instanceForm)
            continue;
        const DataMgmt::TaxFormDescPtr& form = *store.getBody()->getCatalog()->findFormDesc(field.form);
        const DataMgmt::TaxReturnPtr taxReturn = store.getBody()->findReturn(form->get().returnType);
        while (static_cast<int>(taxReturn->getCopies(field.form).size()) < copy &&
               static_cast<int>(taxReturn->getCopies(field.form).size()) < form->getMaxCopies()) {
            taxReturn->addCopy(field.form);
            added = true;
        }
    }
    if (!added)
        return false;
    const std::vector<std::int32_t> balances = balancesOf(body);
    DataMgmt::Calculation::calculate(body);
    // Empty copies made for a page, and their figured lines, are no change
    // of the user's; a copy that changes what the return comes to is.
    state = before;
    if (balancesOf(body) == balances)
        return false;
    state.dataChanged = true;
    return true;
}

std::vector<std::pair<int, int>> Interview::navigableSignature(const TaxDataStoreHandle& store) const {
    std::vector<std::pair<int, int>> signature;
    for (const TopicPtr& topic : m_topics) {
        if (!applies(store, *topic))
            continue;
        if (topic->get().instances == kInstances_None) {
            signature.emplace_back(topic->get().id, 1);
            continue;
        }
        for (int instance : getInstances(store, *topic))
            signature.emplace_back(topic->get().id, instance);
    }
    return signature;
}

// --- Statuses.

void Interview::evaluate(const TaxDataStoreHandle& store, const Topic* scope) {
    for (auto topic = m_topics.rbegin(); topic != m_topics.rend(); ++topic)
        if (scope == nullptr || isUnder(**topic, *scope))
            evaluateTopic(store, **topic);
    if (scope != nullptr)
        for (Topic* above = scope->getParent(); above != nullptr; above = above->getParent())
            evaluateTopic(store, *above);
}

void Interview::markVisited(const TaxDataStoreHandle& store, const Topic& topic, int instance) {
    m_visited.insert({topic.get().id, instance});
    evaluate(store, &topic);
}

bool Interview::wasVisited(const Topic& topic, int instance) const {
    return m_visited.count({topic.get().id, instance}) != 0;
}

TopicStatus Interview::pageStatus(const TaxDataStoreHandle& store, const Topic& topic, int instance) const {
    const Topic::Definition& definition = topic.get();
    const bool visited = wasVisited(topic, instance);
    if (definition.instances != kInstances_None && visited && isImported(store, topic, instance))
        return kTopicStatus_Reviewed;

    int answered = 0;
    for (const Topic::FieldRef& field : m_tree->getPageFields(definition.page))
        if (isEntry(store, field) &&
            !fieldValue(store, field.form, copyOfField(store, topic, instance, field),
                        mappedField(store, topic, instance, field))
                 .empty())
            ++answered;
    if (definition.required.empty())
        return visited || answered > 0 ? kTopicStatus_Complete : kTopicStatus_NotStarted;
    const FieldReader read = [&](const Topic::FieldRef& field) {
        return fieldValue(store, field.form, copyOfField(store, topic, instance, field),
                          mappedField(store, topic, instance, field));
    };
    bool complete = true;
    for (const Topic::Answer& answer : definition.required) {
        const bool asked =
            std::all_of(answer.when.begin(), answer.when.end(),
                        [&](const Topic::Condition& test) { return holds(store, test, read); });
        complete =
            complete &&
            (!asked || std::any_of(answer.anyOf.begin(), answer.anyOf.end(),
                                   [&](const Topic::FieldRef& field) { return !read(field).empty(); }));
    }
    if (complete)
        return kTopicStatus_Complete;
    return visited || answered > 0 ? kTopicStatus_InProgress : kTopicStatus_NotStarted;
}

TopicStatus Interview::evaluateTopic(const TaxDataStoreHandle& store, Topic& topic) {
    const Topic::Definition& definition = topic.get();
    topic.clearInstanceStatuses();
    if (!applies(store, topic)) {
        topic.setStatus(kTopicStatus_NotApplicable);
        return kTopicStatus_NotApplicable;
    }
    std::vector<TopicStatus> parts;
    if (definition.instances != kInstances_None) {
        for (int instance : getInstances(store, topic)) {
            const TopicStatus status = pageStatus(store, topic, instance);
            topic.setStatus(instance, status);
            parts.push_back(status);
        }
        const TopicStatus status = parts.empty() ? kTopicStatus_NotStarted : combined(parts);
        topic.setStatus(status);
        return status;
    }
    if (!definition.page.empty()) {
        // A list's own page is done once seen; its instances count besides.
        parts.push_back(repeatingChild(topic) != nullptr
                            ? (wasVisited(topic, 1) ? kTopicStatus_Complete : kTopicStatus_NotStarted)
                            : pageStatus(store, topic, 1));
    }
    for (const Topic* child : topic.getChildren()) {
        if (child->get().instances != kInstances_None && applies(store, *child)) {
            for (int instance : getInstances(store, *child))
                parts.push_back(child->getStatus(instance));
            continue;
        }
        parts.push_back(child->getStatus());
    }
    const TopicStatus status = combined(parts);
    topic.setStatus(status);
    return status;
}

} // namespace TopicMgmt
