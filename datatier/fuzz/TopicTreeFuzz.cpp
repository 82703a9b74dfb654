// Feeds arbitrary bytes to the interview's topic file reader. A file it
// accepts must give an outline whose topics each follow a parent one level
// up, with ids used once, repeating topics under a list, and actions that
// name topics of the file.

#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>

#include "datatier/base/MavletException.h"
#include "datatier/topics/TopicTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    TopicMgmt::TopicTreePtr tree;
    try {
        tree = TopicMgmt::TopicTree::read(text, "fuzz",
                                          [](const std::string& page) { return page != "gone.htm"; });
    } catch (const Exceptions::MavletException&) {
        return 0;
    }
    std::set<int> ids;
    for (const TopicMgmt::Topic::Definition& topic : tree->getDefinitions())
        if (!ids.insert(topic.id).second || tree->indexOf(topic.id) < 0)
            __builtin_trap();
    for (const TopicMgmt::TopicPtr& topic : tree->makeTopics()) {
        const TopicMgmt::Topic* parent = topic->getParent();
        const int level = topic->get().nestingLevel;
        if ((parent == nullptr) != (level == 1) ||
            (parent != nullptr && parent->get().nestingLevel != level - 1))
            __builtin_trap();
        if (topic->get().instances != TopicMgmt::kInstances_None &&
            (parent == nullptr || topic->get().relatedForm == 0 || topic->get().page.empty()))
            __builtin_trap();
        for (const TopicMgmt::Topic::Action* action : {&topic->get().yes, &topic->get().no})
            if (action->kind == TopicMgmt::Topic::Action::kShowTopic && ids.count(action->value) == 0)
                __builtin_trap();
    }
    return 0;
}
