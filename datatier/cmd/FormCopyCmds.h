#pragma once

#include "core/mvc/MvcMessage.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"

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

// Sent (1174) when a copy of a form was deleted; the copies after it moved
// down by one.
class DeleteCopyCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1174;

    DeleteCopyCmd(const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::TaxFormDescHandle& form, int copy)
        : MvcMessage(kId), m_return(taxReturn), m_form(form), m_copy(copy) {}
    const DataMgmt::TaxReturnHandle& getTaxReturnHandle() const { return m_return; }
    const DataMgmt::TaxFormDescHandle& getTaxFormDescHandle() const { return m_form; }
    int getCopyNumber() const { return m_copy; }

private:
    DataMgmt::TaxReturnHandle m_return;
    DataMgmt::TaxFormDescHandle m_form;
    int m_copy;
};

// Sent (1185) to show a field of a form copy: its definition and the copy,
// counted from 1.
class JumpToFieldCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1185;

    JumpToFieldCmd(const DataMgmt::FormFieldDescHandle& field, int copy)
        : MvcMessage(kId), m_field(field), m_copy(copy) {}
    const DataMgmt::FormFieldDescHandle& jumpToFieldDesc() const { return m_field; }
    int getCopyNumber() const { return m_copy; }

private:
    DataMgmt::FormFieldDescHandle m_field;
    int m_copy;
};

} // namespace CmdMgmt
