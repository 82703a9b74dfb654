#pragma once

// The class library's exceptions: thrown as pointers (throw new ...) and
// freed by the catcher with Delete().

class CException {
public:
    CException() = default;
    CException(const CException&) = delete;
    CException& operator=(const CException&) = delete;
    virtual ~CException() = default;

    void Delete() { delete this; }
};

// A drawing object or another resource could not be made.
class CResourceException : public CException {};

[[noreturn]] void AfxThrowResourceException();
