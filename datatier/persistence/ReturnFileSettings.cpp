#include "datatier/persistence/ReturnFileSettings.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/persistence/RecentReturns.h"
#include "datatier/persistence/ReturnCipher.h"

namespace PersistanceMgmt::ReturnFileSettings {

std::size_t sizeLimit() {
    std::int32_t megabytes = kDefaultSizeLimit;
    if (const DataMgmt::MavletConfiguration* configuration = DataMgmt::findConfiguration())
        megabytes = configuration->getIntegerProperty(kSizeLimitKey, kDefaultSizeLimit);
    if (megabytes < 1)
        megabytes = kDefaultSizeLimit;
    return static_cast<std::size_t>(megabytes) << 20;
}

std::uint32_t keyIterations() {
    std::int32_t iterations = static_cast<std::int32_t>(ReturnKey::kIterations);
    if (const DataMgmt::MavletConfiguration* configuration = DataMgmt::findConfiguration())
        iterations = configuration->getIntegerProperty(kKeyIterationsKey, iterations);
    return iterations > 0 ? static_cast<std::uint32_t>(iterations) : ReturnKey::kIterations;
}

} // namespace PersistanceMgmt::ReturnFileSettings
