#include "platform/browser/TaskQueue.h"

#include <deque>

namespace browser {

namespace {

TaskPoster& poster() {
    static TaskPoster installed;
    return installed;
}

std::deque<PostedTask>& queue() {
    static std::deque<PostedTask> tasks;
    return tasks;
}

} // namespace

void setTaskPoster(TaskPoster newPoster) {
    poster() = std::move(newPoster);
}

void postTask(PostedTask task) {
    if (poster())
        poster()(std::move(task));
    else
        queue().push_back(std::move(task));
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
    // Tasks may hold references whose release posts nothing, but move them
    // out first so that the queue is consistent while they go.
    std::deque<PostedTask> dropped;
    dropped.swap(queue());
}

} // namespace browser
