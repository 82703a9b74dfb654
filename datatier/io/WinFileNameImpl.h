#pragma once

#include <string>

#include "datatier/io/FileNameImpl.h"

namespace IOMgmt {

// File names of the Windows path space. The folder a name stands for is the
// name itself when it ends with "\" or is an existing folder, otherwise the
// folder part of the name.
class WinFileNameImpl : public FileNameImpl {
public:
    explicit WinFileNameImpl(const std::string& path);

    bool fileExist() override;
    bool isValidFileName(std::string& message) override;
    bool fileExist2(bool mustExist, std::string& message) override;
    bool isThisWriteable(bool create) override;
    const std::string& getPath() const override { return m_path; }
    bool directoryExist() override;
    bool createDirectory() override;
    bool deleteFile() override;
    std::istream* makeInputStream() override;
    std::ostream* makeOutputStream() override;
    FileNameImpl* clone(const std::string& path) const override;

    // Sets the path from a folder, a name and an extension ("m06" or ".m06").
    void set(const std::string& dir, const std::string& name, const std::string& ext);
    // The name part without the extension ext when it ends with it (case ignored).
    std::string getFileName(const std::string& ext) const;
    // The folder, shortened to at most width characters.
    std::string getShortDirName(int width) const;
    std::string getDirectory() const;

private:
    std::string m_path;
};

} // namespace IOMgmt
