#pragma once

// Registration scripts: the registry keys a COM server writes when it is
// registered and removes when it is unregistered, in a small syntax after
// ATL's. Tokens are separated by blanks or line ends; a quoted token is
// written in single quotes ('' for a quote).
//
//   HKCR
//   {
//       NoRemove CLSID
//       {
//           ForceRemove {5525704D-CCAC-11D5-8C4F-82EE23000000} = s 'MavletCOM Class'
//           {
//               LocalServer32 = s '%MODULE%'
//               val AppID = s {11111111-2222-3333-4444-555555555555}
//           }
//       }
//   }
//
// A key is its name, "= s text" (or "= d number") for its default value,
// and a block of sub-keys and named values ("val name = s text"). The one
// root is HKCR (HKEY_CLASSES_ROOT). Registering creates the keys and values;
// a ForceRemove key is removed with everything under it first. Removing
// takes away the keys, deepest first: a NoRemove key stays (only the keys
// and named values the script gives under it go), a ForceRemove key goes
// with everything under it, any other key only when nothing else is left
// under it. "%NAME%" in a text is replaced by the replacement given for NAME.

#include "platform/com/ComTypes.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace com {

using Replacements = std::vector<std::pair<std::string, std::string>>;

// E_FAIL for a script it cannot read (nothing is changed then).
HRESULT runRegistryScript(std::string_view script, const Replacements& replacements, bool doRegister);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in capitals.
std::string guidText(REFGUID guid);

} // namespace com
