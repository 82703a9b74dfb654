/*
 * Holds the parameters of a POST as separately allocated objects, so a growing vector moves
 * pointers and leaves the values where they are.
 */
#include "online/internet/RequestParameterList.h"

#include <string.h>

namespace InternetMgmt {

RequestParameter::RequestParameter(std::string name, std::string value, bool isFile)
    : m_name(std::move(name)), m_value(std::move(value)), m_isFile(isFile) {}

RequestParameter::~RequestParameter() {
    // explicit_bzero, because a compiler may drop a plain memset on memory that is about to be
    // freed.
    explicit_bzero(m_value.data(), m_value.size());
}

RequestParameterList::RequestParameterList() = default;

RequestParameterList::~RequestParameterList() = default;

bool RequestParameterList::add(std::string name, std::string value, bool isFile) {
    m_parameters.push_back(std::make_unique<RequestParameter>(std::move(name), std::move(value), isFile));
    m_hasFile = m_hasFile || isFile;
    return true;
}

void RequestParameterList::clear() {
    m_parameters.clear();
    m_hasFile = false;
}

} // namespace InternetMgmt
