#include "online/review/ReviewDataWriter.h"

#include <utility>

namespace ReviewMgmt {

namespace {

ReviewDataWriter& installed() {
    static ReviewDataWriter writer;
    return writer;
}

} // namespace

void setReviewDataWriter(ReviewDataWriter writer) {
    installed() = std::move(writer);
}

const ReviewDataWriter& getReviewDataWriter() {
    return installed();
}

} // namespace ReviewMgmt
