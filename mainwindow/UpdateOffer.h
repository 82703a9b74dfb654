#pragma once

namespace UIMgmt {

class MavletPresentationModel;

// What the main model runs when the data tier offers a program update
// (message 1279): the update-offer wizard, which the program installs at
// start-up. It asks the user and starts the model's program update when the
// user chose it; it answers whether the update was chosen. Without one the
// offer is not made.
using UpdateOfferRunner = bool (*)(MavletPresentationModel& model);

void setUpdateOfferRunner(UpdateOfferRunner runner);
UpdateOfferRunner getUpdateOfferRunner();

} // namespace UIMgmt
