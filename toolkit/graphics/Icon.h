#pragma once

#include <string>

#include "core/smartpointers/CountedPtr.h"

namespace GraphicsMgmt {

class Graphics;
class Point;

// The platform body of an icon, made by the registered icon factory.
class IconImp {
public:
    virtual ~IconImp() = default;
    virtual void draw(const Graphics& graphics, const Point& at) = 0;
};

SMARTPOINTERS_DECLARE_PTR(IconImpPtr, IconImp);

// An icon of the program's resources, drawn at its own size. An icon that
// is not found draws nothing.
class Icon {
public:
    explicit Icon(std::string name);
    Icon(const Icon&) = default;
    Icon& operator=(const Icon&) = default;
    virtual ~Icon() = default;

    void draw(const Graphics& graphics, const Point& at) { m_imp->draw(graphics, at); }

    const IconImpPtr& getImpPtr() const { return m_imp; }

private:
    IconImpPtr m_imp;
};

// Makes the platform bodies of icons. Constructing one registers it as the
// process-wide factory; the application object owns it for the life of the
// process.
class IconFactory {
public:
    IconFactory();
    IconFactory(const IconFactory&) = delete;
    IconFactory& operator=(const IconFactory&) = delete;
    virtual ~IconFactory();

    virtual IconImpPtr createIcon(std::string name) = 0;
    virtual IconImpPtr createEmptyIcon() = 0;
};

// The factory registered last, or null once it has gone.
IconFactory* getIconFactory();

} // namespace GraphicsMgmt
