#include "datatier/model/TaxDataStoreHandle.h"

#include <map>

#include "datatier/base/MavletException.h"
#include "datatier/model/HandleErrors.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxReturnHandle.h"

namespace DataMgmt {

struct TaxDataStoreHandle::ReturnCache {
    std::map<TaxReturnType, TaxReturnHandle> handles;
};

TaxDataStoreHandle::TaxDataStoreHandle() = default;

TaxDataStoreHandle::TaxDataStoreHandle(const TaxDataStorePtr& body) : m_body(body) {}

TaxDataStoreHandle::TaxDataStoreHandle(const TaxDataStoreHandle& other) : m_body(other.m_body) {}

TaxDataStoreHandle& TaxDataStoreHandle::operator=(const TaxDataStoreHandle& other) {
    if (m_body.get() != other.m_body.get()) {
        m_body = other.m_body;
        m_returns.reset();
    }
    return *this;
}

TaxDataStoreHandle::~TaxDataStoreHandle() = default;

TaxDataStore& TaxDataStoreHandle::body(const char* method) const {
    if (m_body.isNull())
        throwEmptyHandle("TaxDataStoreHandle", method);
    return *m_body;
}

TaxReturnHandle& TaxDataStoreHandle::getTaxReturn(TaxReturnType type) {
    const TaxReturnPtr taxReturn = body("getTaxReturn").findReturn(type);
    if (taxReturn.isNull())
        throw Exceptions::MavletException("An key with id " + std::to_string(type) + " does not exist.",
                                          "TaxDataStoreHandle", "getTaxReturn");
    if (!m_returns)
        m_returns = std::make_unique<ReturnCache>();
    TaxReturnHandle& handle = m_returns->handles[type];
    if (handle.getBody().get() != taxReturn.get())
        handle = TaxReturnHandle(*this, taxReturn);
    return handle;
}

TaxReturnHandleIter TaxDataStoreHandle::getTaxReturns() const {
    std::vector<TaxReturnHandle> returns;
    for (const TaxReturnPtr& taxReturn : body("getTaxReturns").getReturns())
        returns.emplace_back(*this, taxReturn);
    return TaxReturnHandleIter(std::move(returns));
}

TaxReturnHandle TaxDataStoreHandle::createTaxReturn(TaxReturnType type) {
    return TaxReturnHandle(*this, body("createTaxReturn").createReturn(type));
}

bool TaxDataStoreHandle::isCalcNeeded() const {
    return body("isCalcNeeded").getState()->calcNeeded;
}

bool TaxDataStoreHandle::isSaveNeeded() const {
    return body("isSaveNeeded").getState()->isSaveNeeded();
}

std::string TaxDataStoreHandle::idToString(int stringId) const {
    return body("idToString").getStringPool().findString(stringId);
}

void TaxDataStoreHandle::recalc(bool /*all*/, bool topics) {
    body("recalc");
    TaxDataMgr::getInstance().recalc(*this, topics);
}

} // namespace DataMgmt
