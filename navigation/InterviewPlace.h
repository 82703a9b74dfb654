#pragma once

#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace UIMgmt {

// The return keeps where the person is in the interview (the tab, the page's
// form copy and instance) as properties written while they move. Moving on
// changes no answer, though: a return that needed no save before the move
// needs none after it, and closing or opening another return asks nothing.
class InterviewPlaceWrites {
public:
    explicit InterviewPlaceWrites(DataMgmt::TaxDataStoreHandle store)
        : m_store(std::move(store)), m_wasSaveNeeded(m_store.isEmpty() || m_store.isSaveNeeded()) {}
    ~InterviewPlaceWrites() {
        if (m_wasSaveNeeded || m_store.isEmpty())
            return;
        for (DataMgmt::TaxReturnHandleIter returns = m_store.getTaxReturns(); !returns.atEOL();
             returns.next()) {
            DataMgmt::TaxReturnHandle taxReturn = returns.getTaxReturnHandle();
            taxReturn.setPropertyIsChanged(false);
        }
    }
    InterviewPlaceWrites(const InterviewPlaceWrites&) = delete;
    InterviewPlaceWrites& operator=(const InterviewPlaceWrites&) = delete;

private:
    DataMgmt::TaxDataStoreHandle m_store;
    bool m_wasSaveNeeded;
};

} // namespace UIMgmt
