#pragma once

#include <functional>
#include <string>

namespace DataMgmt {
class TaxDataStoreHandle;
}

namespace ReviewMgmt {

// Writes the print-data file of a store for the review service (the
// pages for filing with their values), with the review's user and password
// identities, to the given path; false when nothing was written. The
// printing subsystem supplies it: the application installs it at start-up.
using ReviewDataWriter = std::function<bool(DataMgmt::TaxDataStoreHandle& store, const std::string& userGuid,
                                            const std::string& passwordGuid, const std::string& path)>;

void setReviewDataWriter(ReviewDataWriter writer);
// The installed writer; empty until one is installed.
const ReviewDataWriter& getReviewDataWriter();

} // namespace ReviewMgmt
