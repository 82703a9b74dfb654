#include "datatier/model/HandleErrors.h"

#include "datatier/base/MavletException.h"

namespace DataMgmt {

void throwEmptyHandle(const char* className, const char* methodName) {
    throw Exceptions::MavletException("Attempt to use an empty handle.", className, methodName);
}

} // namespace DataMgmt
