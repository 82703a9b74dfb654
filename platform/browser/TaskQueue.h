#pragma once

// "Post to the message loop" for the browser: what the control announces
// after a call has returned (navigation complete, document complete) waits
// here until the loop runs it. The window system installs a wake-up that
// puts a message on its queue whenever a task arrives in an empty queue;
// the message runs the tasks. Without a wake-up, whoever drives the program
// (a test) runs them by hand.

#include <cstddef>
#include <functional>

namespace browser {

using PostedTask = std::function<void()>;
using TaskWakeUp = std::function<void()>;

// An empty wake-up removes it.
void setTaskWakeUp(TaskWakeUp wakeUp);
void postTask(PostedTask task);

// Runs tasks in order until none is left, tasks posted meanwhile included,
// and answers how many ran.
std::size_t runPostedTasks();
std::size_t pendingPostedTasks();
// Drops what is queued without running it.
void discardPostedTasks();

} // namespace browser
