#pragma once

#include <string>

#include "datatier/model/TaxReturnType.h"

namespace TopicMgmt {

// A topic path as the data tier writes it in the return property
// "CURRENT_TOPIC_PATH": "/" name ";" instance for every topic from the root
// down, then "#" ("/Welcome;1/Home;1#").
class TopicPath {
public:
    explicit TopicPath(const std::string& path);

    const std::string& getPath() const { return m_path; }
    // The return the path's last topic belongs to; the federal return when
    // the installed interview has no such topic.
    DataMgmt::TaxReturnType getLocalContextReturnType() const;

private:
    std::string m_path;
};

// The path of the topic a ChangeTopicStateCmd shows, with what the page
// needs of the window.
class TopicPathHandle {
public:
    TopicPathHandle() = default;
    TopicPathHandle(const std::string& path, int stateType) : m_path(path), m_stateType(stateType) {}

    const std::string& getPath() const { return m_path; }
    // The page's layout: 0 a plain page, 1 a page with a form, 2 a report page.
    int getTopicStateType() const { return m_stateType; }

private:
    std::string m_path;
    int m_stateType = 0;
};

} // namespace TopicMgmt
