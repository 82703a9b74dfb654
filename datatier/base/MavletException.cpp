#include "datatier/base/MavletException.h"

#include <utility>

namespace Exceptions {

MavletException::MavletException(std::string text) : m_text(std::move(text)) {}

MavletException::MavletException(std::string text, std::string className, std::string methodName)
    : m_text(std::move(text)), m_className(std::move(className)), m_methodName(std::move(methodName)) {}

std::string MavletException::getDisplayText() const {
    return m_text + "\n (see " + m_className + "::" + m_methodName + "())";
}

} // namespace Exceptions
