#pragma once

#include <string>

#include "import/wizards/ImportPage.h"

namespace GlyphMgmt {
class TopLevelGlyph;
}

namespace WizardMgmt {

// The page an import wizard shows when an import step fails: what went
// wrong for one of its error kinds, which button to press, and Back to the
// page that reported the error.
class ImportErrorPage : public ImportPage {
public:
    ImportErrorPage(ControlMgmt::Wizard* wizard, std::string title);
    ~ImportErrorPage() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void buildContent() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    bool validatePage(short buttonId) override;
    void onPageActivate(short buttonId) override;
    void onPageDeactivate(short buttonId) override;

    void setError(int kind, const std::string& detail);
    void setReturnPage(ImportPage* page) { m_returnPage = page; }
    std::string getHeading();
    int getErrorKind() const { return m_errorKind; }
    const std::string& getDetail() const { return m_detail; }
    ImportPage* getReturnPage() const { return m_returnPage; }

private:
    GlyphMgmt::TopLevelGlyph* m_content = nullptr;
    int m_errorKind = 0;
    std::string m_detail;
    ImportPage* m_returnPage = nullptr;
};

} // namespace WizardMgmt
