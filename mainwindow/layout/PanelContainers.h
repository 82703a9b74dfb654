#pragma once

#include "toolkit/mvc/MvcContainer.h"
#include "toolkit/mvc/MvcLayoutMgr.h"

namespace UIMgmt {

// The keys of a button panel's children: two buttons side by side in the
// header band and the help-links view below them.
enum BtnPanelKey { BtnPanel_FirstButton = 6019, BtnPanel_SecondButton = 6020, BtnPanel_LinksView = 6007 };

// A panel of a secondary window: its background, and a 3-pixel border band
// on the right and at the bottom in the foreground colour.
class BtnPanelContainer : public MvcMgmt::MvcContainer {
public:
    BtnPanelContainer();

    using MvcMgmt::MvcContainer::setBounds;
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void setBounds(int x, int y, int width, int height) override;

    virtual void setBorderVisible(bool visible) { m_border = visible; }
    // Kept for the panel's owner; the panel does not read it.
    virtual void setPanelFlag(bool flag) { m_panelFlag = flag; }

protected:
    // Fills each positive inset band of the bounds in this colour.
    void paintBorderBands(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Color& color);

private:
    bool m_border = true;
    bool m_panelFlag = true;
};

// The main window's right-hand column: the help and search buttons and the
// help links. It paints only its border bands (none as built).
class MainBtnPanelContainer : public BtnPanelContainer {
public:
    MainBtnPanelContainer();

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void setBorderVisible(bool visible) override { m_mainBorder = visible; }
    void setPanelFlag(bool flag) override { m_mainPanelFlag = flag; }
    // Shows or hides both buttons and the links view together.
    virtual void setButtonsVisible(bool visible);

private:
    bool m_mainBorder = true;
    bool m_mainPanelFlag = false;
};

// The main window's title strip with its logo (key 6018).
class TitleContainer : public MvcMgmt::MvcContainer {
public:
    static constexpr int LogoKey = 6018;

    TitleContainer();
    ~TitleContainer() override;

    using MvcMgmt::MvcContainer::setBounds;
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void setBounds(int x, int y, int width, int height) override;

private:
    MvcMgmt::MvcLayoutMgr* m_ownLayout;
};

// The two panel arrangements share one algorithm; these are its numbers.
struct BtnPanelMetrics {
    int buttonRowOffset;
    int viewTop;
    int viewRight;
    int viewBottom;
    int preferredExtra;
    int maximumExtra;
};

class BtnPanelLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    BtnPanelLayoutMgr();

    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    // The maximum size, stored as the minimum too.
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;

protected:
    explicit BtnPanelLayoutMgr(const BtnPanelMetrics& metrics) : m_metrics(metrics) {}

private:
    BtnPanelMetrics m_metrics;
};

class MainBtnPanelLayoutMgr : public BtnPanelLayoutMgr {
public:
    MainBtnPanelLayoutMgr();
};

// Puts the logo at the top-left corner inside the insets.
class TitleLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    // The visible children's widths side by side by the tallest child.
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;
};

} // namespace UIMgmt
