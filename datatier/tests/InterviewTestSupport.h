#pragma once

// The fixture of the interview's tests: a new return on the installed
// interview, a recorder of the interview's announcements, and the user's
// moves.

#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/topics/TopicHandle.h"

namespace datatiertest {

// What one ChangeTopicStateCmd (1268) said.
struct Announcement {
    std::string path;
    std::string title;
    int instance = 0;
    bool pathModified = false;
    bool hierarchyModified = false;
    bool stateAdded = false;
    int eventToSend = 0;
    int stateType = 0;
    TopicMgmt::TopicHandle topic;
};

// Records the interview's announcements and every other message of the ids
// it was made for, in order.
class InterviewRecorder : public MvcMgmt::MvcObserver {
public:
    explicit InterviewRecorder(std::vector<short> otherIds = {});
    ~InterviewRecorder() override;
    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;

    std::vector<Announcement> shown;
    std::vector<short> ids; // every message seen, 1268 included
    std::vector<MvcMgmt::MvcMessagePtr> messages;

private:
    std::vector<short> m_ids;
};

class InterviewTest : public StoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The path of the topic shown last ("" before any).
    std::string path() const;
    void next();
    void back();
    void event(int id);
    // A user event on an instance of the page's list; index 0 is the first
    // entry of the list (the place-holder when there is one).
    void onInstance(int id, int index);
    std::vector<TopicMgmt::TopicHandle> instances();
    // Types a value into a field of the federal return as a page would.
    void enter(int form, int copy, int field, const std::string& text);
    std::string value(int form, int copy, int field);
    // Walks on with NEXT until the path is shown; fails after too many pages.
    void nextUntil(const std::string& wanted);
    TopicMgmt::TopicHandle topicWithPath(const std::string& wanted);

    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
    // Made after the data manager, which the set-up makes afresh.
    std::unique_ptr<InterviewRecorder> recorder;
};

} // namespace datatiertest
