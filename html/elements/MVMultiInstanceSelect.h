#pragma once

// The page's list of the instances of a repeating interview topic
// ("instancelist"): one option per instance, marked when its data was
// imported, prefixed by whether the user has reviewed it; the first
// imported instance not yet reviewed is selected.

#include "datatier/base/Primitives.h"
#include "datatier/topics/TopicHandle.h"
#include "html/HtmlHandles.h"

#include <vector>

namespace TopicMgmt {
class TopicHandleIter;
}

namespace HTMLMgmt {

class MVMultiInstanceSelect {
public:
    explicit MVMultiInstanceSelect(const HtmlElementPtr& select);
    virtual ~MVMultiInstanceSelect();

    void buildOptions(TopicMgmt::TopicHandleIter instances);
    // The instance a page button acts on: the place-holder for "add", else
    // the selected instance (empty when none is selected).
    TopicMgmt::TopicHandle getSelectedInstance(const Primitives::MVImmutableIdentifier& userEvent);

private:
    HtmlElementPtr m_select;
    std::vector<TopicMgmt::TopicHandle> m_instances;
    TopicMgmt::TopicHandle m_placeHolder;
};

SMARTPOINTERS_DECLARE_PTR(MVMultiInstanceSelectPtr, MVMultiInstanceSelect);

} // namespace HTMLMgmt
