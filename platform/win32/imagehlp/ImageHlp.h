#pragma once

#include "platform/win32/base/WinTypes.h"

// Makes every missing folder of a Windows path up to its last "\" (or "/");
// what follows it is a file name and is not made. TRUE when all of them
// exist afterwards; FALSE when one cannot be made or is a file.
BOOL MakeSureDirectoryPathExists(LPCSTR path);
