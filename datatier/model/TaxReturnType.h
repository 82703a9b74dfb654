#pragma once

namespace DataMgmt {

// 1 the federal return; 2 to 50 the states.
using TaxReturnType = int;
constexpr TaxReturnType kFederalReturn = 1;

} // namespace DataMgmt
