#pragma once

#include "core/mvc/MvcMessage.h"
#include "core/mvc/MvcNotifyDictionary.h"

namespace MvcMgmt {

class MvcObserver;

// Something observers can register with per message id. It notifies through
// its own dictionary first, then through the dictionaries attached to it.
class MvcSubject {
public:
    virtual ~MvcSubject() = default;

    virtual MvcNotifyDictionaryPtr removeDictionary(MvcNotifyDictionaryPtr dictionary) = 0;
    virtual void addDictionary(MvcNotifyDictionaryPtr dictionary) = 0;
    virtual void setNotifyDictionary(MvcNotifyDictionaryPtr dictionary) = 0;
    virtual void notify(const MvcMessagePtr& message) = 0;
    virtual void postNotify(const MvcMessagePtr& message) = 0;
    virtual void removeObserver(MvcObserver* observer, const MvcMessagePtr& message) = 0;
    virtual void addObserver(MvcObserver* observer, const MvcMessagePtr& message) = 0;
};

} // namespace MvcMgmt
