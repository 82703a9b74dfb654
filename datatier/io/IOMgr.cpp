#include "datatier/io/IOMgr.h"

#include "datatier/io/WinFileNameImpl.h"

namespace IOMgmt {

FileNameImpl* WinIOFactory::createFileNameImpl(const std::string& path) {
    return new WinFileNameImpl(path);
}

IOMgr& IOMgr::getInstance() {
    static IOMgr instance;
    return instance;
}

void IOMgr::setFactory(IOFactory* factory) {
    m_factory.reset(factory);
}

IOFactory& IOMgr::getFactory() {
    if (!m_factory)
        m_factory = std::make_unique<WinIOFactory>();
    return *m_factory;
}

} // namespace IOMgmt
