#pragma once

namespace IOMgmt {
class FileName;
}

namespace DataMgmt {

class MavletConfiguration;

// The program settings the data manager was given, else the configuration
// singleton; null when neither exists yet.
MavletConfiguration* findConfiguration();

// Puts a return file first in the recent returns, when there are settings.
void rememberRecentReturn(const IOMgmt::FileName& file);

} // namespace DataMgmt
