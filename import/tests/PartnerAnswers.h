#pragma once

#include <string>

namespace importtest {

// An element of an Auto Entry partner's answer that carries a status: its
// code (0 when all went well) and the partner's message.
inline std::string partnerStatus(const std::string& element, int code, const std::string& message = "") {
    return "<" + element + "><STATUS><CODE>" + std::to_string(code) + "</CODE><MESSAGE>" + message +
           "</MESSAGE></STATUS></" + element + ">";
}

} // namespace importtest
