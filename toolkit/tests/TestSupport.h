#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcContainer.h"

namespace TestSupport {

// The colour body the tests' colour factory makes: three components kept as
// they were given. The factory is registered before any test runs.
class TestColorImp : public GraphicsMgmt::ColorImp {
public:
    TestColorImp(int red, int green, int blue) : red(red), green(green), blue(blue) {}
    bool equals(const GraphicsMgmt::ColorImp& other) const override;

    int red;
    int green;
    int blue;
};

const TestColorImp& colorImpOf(const GraphicsMgmt::Color& color);

// Runs the action and checks that it throws the program's exception with
// these three texts.
void expectMavletException(const std::function<void()>& action, const std::string& text,
                           const std::string& className, const std::string& methodName);

// A graphics handle without a surface: components only pass it along.
GraphicsMgmt::Graphics& noGraphics();

// A plain component that records its paints in a shared log under its name.
class Leaf : public MvcMgmt::MvcComponent {
public:
    explicit Leaf(std::string name = "", std::vector<std::string>* log = nullptr)
        : m_name(std::move(name)), m_log(log) {}

    using MvcMgmt::MvcComponent::setBounds;
    void paint(GraphicsMgmt::Graphics&) override;
    void setBounds(int x, int y, int width, int height) override;

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

// A container with nothing of its own beyond storing its bounds.
class Box : public MvcMgmt::MvcContainer {
public:
    using MvcMgmt::MvcContainer::setBounds;
    void setBounds(int x, int y, int width, int height) override;
};

} // namespace TestSupport
