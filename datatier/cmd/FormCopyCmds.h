#pragma once

#include "core/mvc/MvcMessage.h"
#include "datatier/model/TaxFormHandle.h"

namespace CmdMgmt {

// Sent (1172) when a new copy of a form was added at the user's request.
class CreateFormCopyCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1172;

    explicit CreateFormCopyCmd(const DataMgmt::TaxFormHandle& form) : MvcMessage(kId), m_form(form) {}
    const DataMgmt::TaxFormHandle& getTaxFormHandle() const { return m_form; }

private:
    DataMgmt::TaxFormHandle m_form;
};

} // namespace CmdMgmt
