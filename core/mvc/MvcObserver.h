#pragma once

#include "core/mvc/MvcMessage.h"

namespace MvcMgmt {

class MvcSubject;

// Receives the messages of the ids it registered for with a subject.
class MvcObserver {
public:
    virtual ~MvcObserver() = default;
    virtual void update(MvcSubject* subject, const MvcMessagePtr& message) = 0;
};

} // namespace MvcMgmt
