#pragma once

#include <string>

namespace ImportMgmt {

// A folder of its own inside the user's temporary folder for what a
// conversion library writes: made for its owner only, and removed with
// everything in it when the object goes, so converted data (amounts,
// names, identity numbers) never stays behind in the clear.
class ConversionFolder {
public:
    ConversionFolder();
    ~ConversionFolder();
    ConversionFolder(const ConversionFolder&) = delete;
    ConversionFolder& operator=(const ConversionFolder&) = delete;

    // In Windows form with a trailing "\"; empty when none could be made.
    const std::string& path() const { return m_path; }
    // The temporary folder it was made in (or was to be), for messages.
    const std::string& parent() const { return m_parent; }

private:
    std::string m_parent;
    std::string m_path;
};

} // namespace ImportMgmt
