#include "datatier/persistence/ReturnAdmission.h"

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/DataBodies.h"
#include "datatier/utils/Installation.h"

namespace PersistanceMgmt::ReturnAdmission {

int wantedTaxYear(Purpose purpose) {
    const int taxYear = Utils::Installation().getTaxYear();
    return purpose == Purpose::LastYearsReturn ? taxYear - 1 : taxYear;
}

void requireTaxYear(const DataMgmt::TaxDataStore& store, Purpose purpose, const std::string& path) {
    const int wanted = wantedTaxYear(purpose);
    const int found = store.getFile().taxYear;
    if (found == wanted)
        return;
    const std::string year = std::to_string(found);
    std::string text;
    if (purpose == Purpose::LastYearsReturn) {
        text = "The return file " + path + " holds a " + year + " return, not last year's (" +
               std::to_string(wanted) + ") return.";
    } else {
        text = "The return file " + path + " holds a " + year + " return, and this program prepares " +
               std::to_string(wanted) + " returns.";
        if (found == wanted - 1)
            text += " To start your " + std::to_string(wanted) +
                    " return from it, choose Import Last Year's Tax Data... on the File menu.";
    }
    throw Exceptions::MavletException(text, "ReturnAdmission", "requireTaxYear");
}

bool admitUnchecked(const DataMgmt::TaxDataStore& store, Purpose purpose, UIBridgeMgmt::UserInterface* ui,
                    bool interactive, const std::string& path) {
    if (!store.getFile().unchecked)
        return true;
    const std::string why = "The return file " + path +
                            " carries no check value, so nothing shows whether it was changed since it was "
                            "saved.";
    if (!interactive || ui == nullptr)
        throw Exceptions::MavletException(why + " It was not opened: open it in the program, which asks "
                                                "first, and save it to give it a check value.",
                                          "ReturnAdmission", "admitUnchecked");
    unsigned char answer = 0;
    const std::string question =
        purpose == Purpose::ThisYearsReturn
            ? "Do you want to open it all the same? Saving it gives it a check value."
            : "Do you want to start this year's return from it all the same?";
    using UIBridgeMgmt::UserInterface;
    ui->displayMessage(why + "\n\n" + question, UserInterface::YesNoQuestion, UserInterface::NoButton, answer,
                       0, "");
    return answer == UserInterface::AnswerYes;
}

} // namespace PersistanceMgmt::ReturnAdmission
