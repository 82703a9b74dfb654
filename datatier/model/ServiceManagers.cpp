#include "datatier/model/TaxDataMgrHandle.h"

// The import and review services live with the program, which installs them
// once at start-up and withdraws them at shut-down; the data manager only
// points at them, so freeing and remaking the manager does not lose them.

namespace DataMgmt {

namespace {

ImportMgmt::ImportMgr* theImportManager = nullptr;
ReviewMgmt::ReviewMgr* theReviewManager = nullptr;

} // namespace

void TaxDataMgrHandle::setImportManager(ImportMgmt::ImportMgr* importManager) {
    theImportManager = importManager;
}

ImportMgmt::ImportMgr* TaxDataMgrHandle::getImportManager() const {
    return theImportManager;
}

void TaxDataMgrHandle::setReviewManager(ReviewMgmt::ReviewMgr* reviewManager) {
    theReviewManager = reviewManager;
}

ReviewMgmt::ReviewMgr* TaxDataMgrHandle::getReviewManager() const {
    return theReviewManager;
}

} // namespace DataMgmt
