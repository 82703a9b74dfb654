#pragma once

// The e-file state of a return set, as the windows ask it: what was sent
// and what the filing service answered. The answers come from the federal
// return's saved e-file state (efile/EFileTransmission.h); a store that
// was never filed answers 0 everywhere.
//
// Handles are values: copies name the same store. A handle given no store
// asks about the open one.

#include <memory>
#include <string>

#include "datatier/model/TaxDataStoreHandle.h"

namespace EFileMgmt {

class EFileMgrHandle {
public:
    EFileMgrHandle();

    // The store whose e-file state is asked; without one, the open store.
    void setTaxDataStoreHdl(const DataMgmt::TaxDataStoreHandle& store);

    // 0 nothing sent, 1 sent and waiting for the service's answer.
    int getFedTransStatus() const;
    int getStateTransStatus() const;
    int getExtTransStatus() const;
    // 0 none, 1 pending, 2 rejected, 3 accepted.
    int getFedReturnStatus() const;
    int getStateReturnStatus() const;
    int getExtStatus() const;
    // 1 an extension only, 2 the return; 0 before anything was filed.
    int getFilingType() const;
    // What became of what was filed last, in a sentence for the e-file
    // status page: the extension request when only an extension was filed,
    // else the federal return. One never sent is said to be not sent.
    std::string getStatusText() const;
    // The same for the state return: what the service answered when it was
    // filed along with the federal return; otherwise that it was not sent,
    // since the program does not prepare the state's form for filing.
    std::string getStateStatusText() const;
    std::string getFedRejectionMsgs() const;
    std::string getStateRejectionMsgs() const;

private:
    struct State;
    int status(const char* key) const;
    std::string text(const char* key) const;

    std::shared_ptr<State> m_state;
};

} // namespace EFileMgmt
