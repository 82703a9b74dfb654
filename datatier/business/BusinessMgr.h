#pragma once

// The business-rules object of the installed return types. The application
// makes the platform's one at start-up and installs it; it is deleted when
// the program ends.

namespace BusinessMgmt {

class BusinessMgr {
public:
    BusinessMgr() = default;
    BusinessMgr(const BusinessMgr&) = delete;
    BusinessMgr& operator=(const BusinessMgr&) = delete;
    virtual ~BusinessMgr() = default;

    // Installs the object, which the data tier then owns (a previous one
    // goes).
    static void setInstance(BusinessMgr& manager);
    // The installed object; null before setInstance and after freeInstance.
    static BusinessMgr* getInstance();
    // Deletes the installed object; harmless when there is none.
    static void freeInstance();
};

// The platform's business-rules object.
class WinBusinessMgr : public BusinessMgr {};

} // namespace BusinessMgmt
