#pragma once

#include "toolkit/smartpointers/CountedPtr.h"

namespace GraphicsMgmt {

// The drawing surface behind a Graphics. Only its lifetime is settled here;
// the drawing operations come with the drawing back-end.
class GraphicsImp {
public:
    virtual ~GraphicsImp() = default;
};

SMARTPOINTERS_DECLARE_PTR(GraphicsImpPtr, GraphicsImp);

// What components paint on: a handle sharing its drawing surface.
class Graphics {
public:
    explicit Graphics(const GraphicsImpPtr& imp) : m_imp(imp) {}
    Graphics(const Graphics&) = default;
    Graphics& operator=(const Graphics&) = default;
    virtual ~Graphics() = default;

    const GraphicsImpPtr& getImpPtr() const { return m_imp; }

private:
    GraphicsImpPtr m_imp;
};

} // namespace GraphicsMgmt
