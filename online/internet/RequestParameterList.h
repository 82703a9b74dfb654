#pragma once

#include <memory>
#include <string>
#include <vector>

namespace InternetMgmt {

// One form parameter of a POST. For a file parameter the value is the path
// of the file whose bytes are sent.
class RequestParameter {
public:
    RequestParameter(std::string name, std::string value, bool isFile);
    virtual ~RequestParameter();

    std::string getName() const { return m_name; }
    std::string getValue() const { return m_value; }
    bool isFile() const { return m_isFile; }

private:
    std::string m_name;
    std::string m_value;
    bool m_isFile;
};

// The parameters of one POST in the order added. Values may be secrets
// (passwords, card numbers): they are wiped from memory when the list lets
// them go.
class RequestParameterList {
public:
    RequestParameterList();
    virtual ~RequestParameterList();
    RequestParameterList(const RequestParameterList&) = delete;
    RequestParameterList& operator=(const RequestParameterList&) = delete;

    // Appends a parameter; always true.
    bool add(std::string name, std::string value, bool isFile);
    void clear();

    int getCount() const { return static_cast<int>(m_parameters.size()); }
    const RequestParameter& getParameter(int index) const { return *m_parameters.at(index); }
    // Set as soon as one file parameter was added.
    bool hasFile() const { return m_hasFile; }

private:
    std::vector<std::unique_ptr<RequestParameter>> m_parameters;
    bool m_hasFile = false;
};

} // namespace InternetMgmt
