#include "mainwindow/tests/LayoutTestSupport.h"

#include <cstdio>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/win/WinColorImp.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace layouttest {

namespace {

std::string hex(COLORREF color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

} // namespace

Block* addBlock(MvcMgmt::MvcContainer& container, int key, int width, int height) {
    auto* block = new Block;
    container.addWithKey(MvcMgmt::MvcComponentPtr(block), key);
    block->setBounds(0, 0, width, height);
    return block;
}

std::string boundsOf(const GraphicsMgmt::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.getWidth()) + "," +
           std::to_string(r.getHeight());
}

std::string boundsOf(const MvcMgmt::MvcComponent& component) {
    return boundsOf(component.getBounds());
}

COLORREF poolColor(int colorId) {
    return GraphicsMgmtImp::toColorRef(GraphicsMgmt::Color(colorId));
}

std::string hexColor(int colorId) {
    return hex(poolColor(colorId));
}

LayoutTest::LayoutTest()
    : canvasImp(new GraphicsMgmtImp::WinGraphicsImp()), canvas(GraphicsMgmt::GraphicsImpPtr(canvasImp)) {
    DataMgmt::MavletConfiguration::initInstance(
        PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
    dc.Attach(CreateCompatibleDC(nullptr));
    CDC screen;
    screen.Attach(GetDC(nullptr));
    bitmap.CreateCompatibleBitmap(&screen, 1200, 900);
    ReleaseDC(nullptr, screen.Detach());
    previous = SelectObject(dc.m_hDC, bitmap.GetSafeHandle());
    canvasImp->setDC(&dc);
    journal = testdriver::journalDrawingOf(dc.m_hDC);
}

LayoutTest::~LayoutTest() {
    canvas = GraphicsMgmt::Graphics(GraphicsMgmt::GraphicsImpPtr());
    SelectObject(dc.m_hDC, previous);
    DataMgmt::MavletConfiguration::freeInstance();
    PersistanceMgmt::PersistanceMgr::freeInstance();
}

void LayoutTest::TearDown() {
    for (MvcMgmt::MvcComponentIter it = root->getComponents(); !it.isDone(); it.advance())
        if (auto* container = dynamic_cast<MvcMgmt::MvcContainer*>(it.nextField().get()))
            container->setLayout(nullptr);
    root->setLayout(nullptr);
    StandardControlsTest::TearDown();
}

std::vector<std::string> LayoutTest::filledRects(size_t since) const {
    std::vector<std::string> result;
    for (const win32::gdi::JournalEntry* e : journal->find("Rectangle", since))
        result.push_back(std::to_string(e->coords[0]) + "," + std::to_string(e->coords[1]) + "," +
                         std::to_string(e->coords[2]) + "," + std::to_string(e->coords[3]) + " " +
                         hex(e->brushColor));
    return result;
}

std::vector<std::string> LayoutTest::drawnLines(size_t since) const {
    std::vector<std::string> result;
    const auto& entries = journal->entries();
    for (size_t i = since; i + 1 < entries.size(); ++i) {
        if (entries[i].function != "MoveToEx" || entries[i + 1].function != "LineTo")
            continue;
        const auto& from = entries[i].coords;
        const auto& to = entries[i + 1].coords;
        result.push_back(std::to_string(from[0]) + "," + std::to_string(from[1]) + "-" +
                         std::to_string(to[0]) + "," + std::to_string(to[1]) + " " +
                         hex(entries[i + 1].penColor));
    }
    return result;
}

} // namespace layouttest
