/*
 * Creates the folders leading to a file by expanding the path to a full Windows path, then
 * checking and creating one prefix at a time, stopping at the first failure.
 */
#include "platform/win32/imagehlp/ImageHlp.h"

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"

#include <string>

BOOL MakeSureDirectoryPathExists(LPCSTR path) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string text = path;
    const std::size_t last = text.find_last_of("\\/");
    // A bare file name has no folder to make; the last error stays untouched.
    if (last == std::string::npos)
        return TRUE;
    const auto folder = win32::fullWindowsPath(text.substr(0, last + 1));
    if (!folder)
        return FALSE;
    // Each folder from the top down: "C:\a", "C:\a\b", ...
    for (std::size_t separator = folder->find('\\'); separator != std::string::npos;) {
        // Without a further separator this becomes npos, so the step is the whole path and the
        // loop ends after it.
        separator = folder->find('\\', separator + 1);
        const std::string step = folder->substr(0, separator);
        const DWORD attributes = GetFileAttributesA(step.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            if (!CreateDirectoryA(step.c_str(), nullptr))
                return FALSE;
        } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return FALSE;
        }
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
