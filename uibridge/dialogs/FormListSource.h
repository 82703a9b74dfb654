#pragma once

#include <string>
#include <vector>

namespace UIBridgeMgmt {

// The forms a list dialog shows and opens: the recent forms of the form
// pane (newest first) or every form of the current return. open answers
// false when the pane's entry cannot be committed.
class FormListSource {
public:
    virtual ~FormListSource() = default;
    virtual std::vector<std::string> lines() = 0;
    virtual bool open(int line) = 0;
};

} // namespace UIBridgeMgmt
