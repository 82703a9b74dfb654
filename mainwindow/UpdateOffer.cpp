/*
 * Holds one program-wide pointer to the update-offer runner, null until one is installed;
 * installing again replaces it.
 */
#include "mainwindow/UpdateOffer.h"

namespace UIMgmt {

namespace {
UpdateOfferRunner installedRunner = nullptr;
} // namespace

void setUpdateOfferRunner(UpdateOfferRunner runner) {
    installedRunner = runner;
}

UpdateOfferRunner getUpdateOfferRunner() {
    return installedRunner;
}

} // namespace UIMgmt
