#pragma once

// "Post to the message loop" for the browser: what the control announces
// after a call has returned (navigation complete, document complete) goes
// through here. The window system installs a poster that puts each task on
// its message queue; until it does, tasks wait in a queue of their own that
// whoever drives the program (a test) runs by hand.

#include <cstddef>
#include <functional>

namespace browser {

using PostedTask = std::function<void()>;
using TaskPoster = std::function<void(PostedTask task)>;

// An empty poster puts the default queue back.
void setTaskPoster(TaskPoster poster);
void postTask(PostedTask task);

// The default queue: runs tasks in order until none is left, tasks posted
// meanwhile included, and answers how many ran.
std::size_t runPostedTasks();
std::size_t pendingPostedTasks();
// Drops what is queued without running it.
void discardPostedTasks();

} // namespace browser
