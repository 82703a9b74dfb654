#pragma once

#include <cstddef>
#include <cstdint>

// Settings of return files, read from the program's settings when they
// exist, else their defaults.
namespace PersistanceMgmt::ReturnFileSettings {

// The largest return file opened, in megabytes (default 64).
inline constexpr char kSizeLimitKey[] = "ui_prop_return_file_limit_mb";
inline constexpr std::int32_t kDefaultSizeLimit = 64;
// The PBKDF2 iteration count of a newly set password (default 600,000);
// kept within what a protected file may name.
inline constexpr char kKeyIterationsKey[] = "ui_prop_return_key_iterations";

// In bytes.
std::size_t sizeLimit();
std::uint32_t keyIterations();

} // namespace PersistanceMgmt::ReturnFileSettings
