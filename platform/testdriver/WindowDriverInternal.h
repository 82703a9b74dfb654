#pragma once

// Shared by the window parts of the test driver. Internal.

namespace win32::user {
class ModalHandler;
}

namespace testdriver {

win32::user::ModalHandler& scriptedModals();
// Forgets the scripted answers and the message boxes shown (between tests).
void forgetAnswers();

// Fails the test, naming the action, when a user could not do it.
bool userCanReach(const char* action, void* hwnd);

} // namespace testdriver
