#pragma once

// The attribute and tag names the page elements read and write.

#include <string>

namespace HTMLMgmt::attributes {

inline const std::string kValue = "value";
inline const std::string kName = "name";
inline const std::string kChecked = "checked";
inline const std::string kTmpTitle = "tmptitle";
inline const std::string kReadOnly = "readonly";
inline const std::string kDisabled = "disabled";
inline const std::string kSelected = "selected";
inline const std::string kOption = "option";
inline const std::string kMaxLength = "maxlength";
inline const std::string kEmpty;

} // namespace HTMLMgmt::attributes
