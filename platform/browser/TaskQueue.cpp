#include "platform/browser/TaskQueue.h"

#include <deque>

namespace browser {

namespace {

TaskWakeUp& wakeUp() {
    static TaskWakeUp installed;
    return installed;
}

std::deque<PostedTask>& queue() {
    static std::deque<PostedTask> tasks;
    return tasks;
}

} // namespace

void setTaskWakeUp(TaskWakeUp newWakeUp) {
    wakeUp() = std::move(newWakeUp);
    if (wakeUp() && !queue().empty())
        wakeUp()();
}

void postTask(PostedTask task) {
    const bool wasEmpty = queue().empty();
    queue().push_back(std::move(task));
    if (wasEmpty && wakeUp())
        wakeUp()();
}

std::size_t runPostedTasks() {
    std::size_t count = 0;
    while (!queue().empty()) {
        PostedTask task = std::move(queue().front());
        queue().pop_front();
        task();
        ++count;
    }
    return count;
}

std::size_t pendingPostedTasks() {
    return queue().size();
}

void discardPostedTasks() {
    // Tasks hold references whose release may post nothing more, but move
    // them out first so that the queue is consistent while they go.
    std::deque<PostedTask> dropped;
    dropped.swap(queue());
}

} // namespace browser
