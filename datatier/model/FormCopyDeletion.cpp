// Deleting a copy of a form: from Forms Central, the form pane and the
// interview's lists of instances.

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/CmdIds.h"
#include "datatier/cmd/FormCopyCmds.h"
#include "datatier/model/Calculation.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"

namespace DataMgmt {

bool TaxReturn::removeCopy(int formId, int copy) {
    std::vector<TaxFormPtr>& copies = m_copies[formId];
    if (copy < 1 || static_cast<std::size_t>(copy) > copies.size())
        throw Exceptions::MavletException("An key with id " + std::to_string(formId) + "." +
                                              std::to_string(copy) + " does not exist.",
                                          "TaxReturn", "removeCopy");
    copies[static_cast<std::size_t>(copy - 1)]->markDeleted();
    // A form kept for each spouse knows whose it is by its copy: the
    // taxpayer's is copy 1, the spouse's copy 2. Deleting the taxpayer's
    // leaves an empty copy 1 in its place, so that the spouse's figures stay
    // the spouse's.
    const TaxFormDescPtr& desc = getFormDesc(formId);
    if (desc->get().selfSpouse && copy == 1 && copies.size() > 1) {
        copies[0] = TaxFormPtr(new TaxForm(desc, 1, m_state));
        m_state->dataChanged = true;
        m_state->calcNeeded = true;
        return false;
    }
    copies.erase(copies.begin() + (copy - 1));
    for (std::size_t i = static_cast<std::size_t>(copy - 1); i < copies.size(); ++i)
        copies[i]->setCopy(static_cast<int>(i) + 1);
    m_state->dataChanged = true;
    m_state->calcNeeded = true;
    return true;
}

void TaxDataMgrHandle::deleteFormCopy(const TaxReturnHandle& taxReturn, const TaxFormDescHandle& form,
                                      int copy) {
    TaxReturn& body = taxReturn.body("deleteFormCopy");
    if (form.isEmpty())
        throw Exceptions::MavletException("There is no form to delete a copy of.", "TaxDataMgrHandle",
                                          "deleteFormCopy");
    const int formId = form.getBody()->getID();
    const int count = static_cast<int>(body.getCopies(formId).size());
    if (copy == -1) {
        if (count != 1)
            return;
        copy = 1;
    }
    const bool laterCopiesMoved = body.removeCopy(formId, copy);
    // The recent forms list forgets the copy and, when the later copies moved
    // down, renumbers their entries with them.
    TaxDataMgr& manager = TaxDataMgr::getInstance();
    if (UIBridgeMgmt::UserInterface* ui = manager.getUserInterfaceHandle()) {
        Primitives::MVImmutableFormIdentifier removed(formId, false);
        ui->removeRecentFormCopy(taxReturn.getType(), removed, static_cast<std::int16_t>(copy),
                                 laterCopiesMoved);
    }
    // The figures are up to date when the observers hear of the deletion.
    const TaxDataStoreHandle store = taxReturn.getTaxDataStoreHandle();
    Calculation::calculate(store.body("deleteFormCopy"));
    store.getBody()->getState()->calcNeeded = false;
    manager.send(MvcMgmt::MvcMessagePtr(new CmdMgmt::DeleteCopyCmd(taxReturn, form, copy)));
    manager.send(CmdMgmt::kMsg_Recalculate);
}

} // namespace DataMgmt
