#pragma once

#include <string>

#include "datatier/base/MavletException.h"

namespace PersistanceMgmt {

// A file of the program's own that was changed since it was written: its
// check value does not match, it is cut short, or it holds what its format
// does not allow. The text names the file as damaged.
class DamagedFile : public Exceptions::MavletException {
public:
    DamagedFile(std::string text, std::string className, std::string methodName)
        : MavletException(std::move(text), std::move(className), std::move(methodName)) {}
};

} // namespace PersistanceMgmt
