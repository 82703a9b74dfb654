/*
 * Holds the single UtilitiesMgr in a global pointer: initInstance creates it from the parsed
 * arguments, getInstance lends it out, and freeInstance destroys it.
 */
#include "datatier/utils/UtilitiesMgr.h"

#include <vector>

#include "datatier/base/MavletException.h"

namespace Utils {

UtilitiesMgr* theUtilitiesMgr = nullptr;

void UtilitiesMgr::initInstance(int argc, char** argv, const std::string& /*commandLine*/) {
    if (theUtilitiesMgr != nullptr)
        throw Exceptions::MavletException("UtilitiesMgr has already been initialized.", "UtilitiesMgr",
                                          "initInstance");
    // The argument vector is already split by the platform's rules; the
    // first element is the program itself.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        if (argv[i] != nullptr)
            arguments.emplace_back(argv[i]);
    theUtilitiesMgr = new UtilitiesMgr(Commandline(arguments));
}

UtilitiesMgr& UtilitiesMgr::getInstance() {
    if (theUtilitiesMgr == nullptr)
        throw Exceptions::MavletException("UtilitiesMgr has not been initialized.", "UtilitiesMgr",
                                          "getInstance");
    return *theUtilitiesMgr;
}

void UtilitiesMgr::freeInstance() {
    delete theUtilitiesMgr;
    // Clearing the pointer makes later getInstance calls throw and lets initInstance run again. A
    // repeated freeInstance does nothing, but references taken earlier no longer point to a live
    // object.
    theUtilitiesMgr = nullptr;
}

} // namespace Utils
