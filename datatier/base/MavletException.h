#pragma once

#include <exception>
#include <string>

namespace Exceptions {

// The one exception of the program: an error text with the class and method
// that raised it. Top-level handlers show all three.
class MavletException : public std::exception {
public:
    explicit MavletException(std::string text);
    MavletException(std::string text, std::string className, std::string methodName);

    const std::string& getErrorText() const { return m_text; }
    const std::string& getClassName() const { return m_className; }
    const std::string& getMethodName() const { return m_methodName; }

    // What a top-level handler shows: the text, then "\n (see Class::method())".
    std::string getDisplayText() const;

    const char* what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_text;
    std::string m_className;
    std::string m_methodName;
};

} // namespace Exceptions
