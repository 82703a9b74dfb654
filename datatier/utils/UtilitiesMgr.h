#pragma once

#include <string>

#include "datatier/utils/Commandline.h"
#include "datatier/utils/Installation.h"

namespace Utils {

// The command line and the installation, set up once at start-up.
class UtilitiesMgr {
public:
    // Must run before any option is asked; a second call throws.
    static void initInstance(int argc, char** argv, const std::string& commandLine);
    // Throws until initInstance ran.
    static UtilitiesMgr& getInstance();
    static void freeInstance();

    Commandline& getCommandline() { return m_commandline; }
    Installation& getInstallation() { return m_installation; }

private:
    explicit UtilitiesMgr(const Commandline& commandline) : m_commandline(commandline) {}

    Commandline m_commandline;
    Installation m_installation;
};

// The instance, null before initInstance and after freeInstance.
extern UtilitiesMgr* theUtilitiesMgr;

} // namespace Utils
