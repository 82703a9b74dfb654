// The mouse hook chain of the user-interface thread.

#include "platform/win32/user/Hooks.h"

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
};

struct HookChain {
    std::vector<Hook> hooks;    // newest first
    std::vector<HHOOK> running; // the hooks being called, innermost last
    std::uintptr_t nextHandle = 0x40000;
};

HookChain& chain() {
    static HookChain c;
    return c;
}

bool isMouseMessage(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONUP);
}

// Calls the hook after `after` (the first one with none); 0 at the end of
// the chain, or when `after` is no longer installed.
LRESULT callAfter(HHOOK after, int code, WPARAM wParam, LPARAM lParam) {
    const auto& hooks = chain().hooks;
    auto it = hooks.begin();
    if (after) {
        it = std::find_if(hooks.begin(), hooks.end(), [after](const Hook& h) { return h.handle == after; });
        if (it != hooks.end())
            ++it;
    }
    if (it == hooks.end())
        return 0;
    const Hook hook = *it;
    chain().running.push_back(hook.handle);
    struct Pop {
        ~Pop() { chain().running.pop_back(); }
    } pop;
    return hook.proc(code, wParam, lParam);
}

} // namespace

namespace win32::user {

bool callMouseHooks(const MSG& msg) {
    if (chain().hooks.empty() || !isMouseMessage(msg.message))
        return false;
    const bool nonClient = msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONUP;
    MOUSEHOOKSTRUCT info{msg.pt, msg.hwnd, nonClient ? static_cast<UINT>(msg.wParam) : HTCLIENT, 0};
    return callAfter(nullptr, HC_ACTION, msg.message, reinterpret_cast<LPARAM>(&info)) != 0;
}

int installedHookCount() {
    return static_cast<int>(chain().hooks.size());
}

void resetHooks() {
    chain().hooks.clear();
}

} // namespace win32::user

DWORD GetCurrentThreadId() {
    static const DWORD id = static_cast<DWORD>(::syscall(SYS_gettid));
    return id;
}

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
    if (idHook != WH_MOUSE || !proc || (threadId != 0 && threadId != GetCurrentThreadId())) {
        SetLastError(ERROR_INVALID_HOOK_FILTER);
        return nullptr;
    }
    HHOOK handle = reinterpret_cast<HHOOK>(chain().nextHandle);
    chain().nextHandle += 4;
    chain().hooks.insert(chain().hooks.begin(), Hook{handle, proc});
    return handle;
}

// The chain knows which hook is running, so the handle given is not needed
// (a hook that passes NULL still reaches the next one).
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    const auto& running = chain().running;
    return callAfter(running.empty() ? hook : running.back(), code, wParam, lParam);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& hooks = chain().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [hook](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end()) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    hooks.erase(it);
    return TRUE;
}
