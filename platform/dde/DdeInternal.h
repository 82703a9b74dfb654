#pragma once

// Shared by the client and the server. Internal.

#include <string>
#include <string_view>

namespace win32::dde {

// The runtime folder, made the user's alone when needed; "" when it is not
// (another owner, or it cannot be made).
std::string privateRuntimeFolder();

// True when the process at the other end of a connected socket runs as this
// user.
bool peerIsThisUser(int socket);

// Folds ASCII letters.
std::string lowerCase(std::string_view text);

} // namespace win32::dde
