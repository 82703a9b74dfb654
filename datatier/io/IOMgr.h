#pragma once

#include <memory>
#include <string>

namespace IOMgmt {

class FileNameImpl;

// Makes the file-system side of every file name.
class IOFactory {
public:
    virtual ~IOFactory() = default;
    virtual FileNameImpl* createFileNameImpl(const std::string& path) = 0;
};

// The factory of the Windows path space.
class WinIOFactory : public IOFactory {
public:
    WinIOFactory() = default;
    FileNameImpl* createFileNameImpl(const std::string& path) override;
};

// Holds the IO factory the application installs. Until one is installed a
// WinIOFactory of its own serves.
class IOMgr {
public:
    static IOMgr& getInstance();

    // Takes ownership; null puts the default factory back.
    void setFactory(IOFactory* factory);
    IOFactory& getFactory();

private:
    IOMgr() = default;
    std::unique_ptr<IOFactory> m_factory;
};

} // namespace IOMgmt
