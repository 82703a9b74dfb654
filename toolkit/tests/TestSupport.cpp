/*
 * Supplies what the toolkit tests share: a colour factory that keeps the components it is given, a
 * check for the program's exception, a graphics handle without a surface, and two simple
 * components.
 */
#include "toolkit/tests/TestSupport.h"

#include <gtest/gtest.h>

#include "datatier/base/MavletException.h"
#include "toolkit/graphics/ColorFactory.h"

namespace TestSupport {

namespace {

class TestColorFactory : public GraphicsMgmt::ColorFactory {
public:
    GraphicsMgmt::ColorImpPtr createColor(int red, int green, int blue) override {
        return GraphicsMgmt::ColorImpPtr(new TestColorImp(red, green, blue));
    }
};

// Registers itself as it is built, before main and so before any component.
TestColorFactory colorFactory;

} // namespace

// A body of another class is unequal, since the cast then gives null.
bool TestColorImp::equals(const GraphicsMgmt::ColorImp& other) const {
    const auto* that = dynamic_cast<const TestColorImp*>(&other);
    return that != nullptr && red == that->red && green == that->green && blue == that->blue;
}

// Throws std::bad_cast if the colour's body did not come from the test factory. The result refers
// to that body and must not outlive it.
const TestColorImp& colorImpOf(const GraphicsMgmt::Color& color) {
    return dynamic_cast<const TestColorImp&>(*color.getImpPtr());
}

// An exception of another type is not caught here and passes on to the caller.
void expectMavletException(const std::function<void()>& action, const std::string& text,
                           const std::string& className, const std::string& methodName) {
    try {
        action();
        ADD_FAILURE() << "no exception; expected \"" << text << "\"";
    } catch (const Exceptions::MavletException& error) {
        EXPECT_EQ(error.getErrorText(), text);
        EXPECT_EQ(error.getClassName(), className);
        EXPECT_EQ(error.getMethodName(), methodName);
    }
}

GraphicsMgmt::Graphics& noGraphics() {
    // Static, so the returned reference stays valid after the call.
    static GraphicsMgmt::Graphics graphics{GraphicsMgmt::GraphicsImpPtr()};
    return graphics;
}

void Leaf::paint(GraphicsMgmt::Graphics&) {
    // The log is optional; a leaf built without one paints silently.
    if (m_log != nullptr)
        m_log->push_back(m_name);
}

void Leaf::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
}

void Box::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
}

} // namespace TestSupport
