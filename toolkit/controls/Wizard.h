#pragma once

#include <string>
#include <vector>

#include "toolkit/controls/ModalDialogBox.h"
#include "toolkit/graphics/Rect.h"

namespace ControlMgmt {

class DIBButton;
class WizardPage;

// A modal dialog that shows a sequence of pages one at a time above a row of
// bitmap buttons: Back, Next, Accept, Close and Cancel. Derived wizards add
// their pages in their constructors or once the dialog window exists (from
// dialogCreated on); a page gets its window inside the wizard's as soon as
// that exists. The wizard decides which buttons show in which state (the
// button modes), which page follows which and which button is the default;
// the pages decide whether they may be left forward. The dialog ends with Close (1) or an accepted Cancel
// (2).
//
// Derived wizards also find here a table of values shared by their pages,
// the installation's tax year and a check of a zip code against a state.
class Wizard : public ModalDialogBox {
public:
    // The tax year is read from the installation now.
    Wizard(short id, Viewport* parent);
    // The pages and buttons go with the wizard's children.
    ~Wizard() override;

    // Close ends the dialog at once; Cancel when onCancel allows it; Back,
    // Next and Accept move through the pages.
    bool onCommand(unsigned id, int code, void* extra) override;
    void createOkButton(int id) override;
    void createCancelButton(int id) override;
    // Provisional bounds and title, then the five buttons.
    void dialogCreated(MvcMgmt::MvcDialogEvent& event) override;
    // The page area above the button row, button mode 0, prepare, then the
    // first page.
    void dialogInitialized(MvcMgmt::MvcDialogEvent& event) override;

    // Called once the dialog window exists, before the first page shows.
    virtual void prepare(MvcMgmt::MvcDialogEvent& event);
    // "<WizValue>" for every key; derived wizards keep a table.
    virtual std::string getWizardValue(int key);
    virtual void setWizardValue(int key, std::string value);
    // Shows the buttons of the mode (0 to 7; any other shows only Cancel),
    // makes Next, Accept or Close the default button when it shows, lays
    // the row out and focuses the default button.
    virtual void setButtonMode(int mode);
    virtual void createAcceptButton(short id);
    virtual void createBackButton(short id);
    virtual void createNextButton(short id);
    // onNext with the Accept id.
    virtual bool onAccept();
    // Asks the current page whether it may be left (-1 stands for the Next
    // id) and then tells it that it is being left, whatever it answered.
    virtual bool onNext(short buttonId);
    // Tells the current page that it is being left backwards; true.
    virtual bool onBack();
    // Called after a different page has been shown.
    virtual void onPageChanged(WizardPage* page);
    // 89 by 26 buttons, 10 pixels apart.
    virtual void getButtonMetrics(GraphicsMgmt::Size& button, GraphicsMgmt::Size& gap);
    // The shown buttons in a row at the bottom, the rightmost 48 pixels from
    // the right edge, spread evenly from 48 pixels (plus the current page's
    // image) from the left edge.
    virtual void layoutButtons();

    // Gives the page the wizard's model and a hidden, disabled window inside
    // the wizard's (when the wizard's is made, for a page added before), and
    // appends it. The current page stays what it was.
    void addPage(WizardPage* page);
    // Shows one of the wizard's pages in the page area and sets the buttons
    // for it; a page that is not the wizard's changes nothing. buttonId is
    // the button that led there (-1 for the first page).
    void showPage(WizardPage* page, short buttonId);
    // The first page with exactly this title, or null.
    WizardPage* findPage(const std::string& title) const;
    WizardPage* getCurrentPage() const;
    std::string getCurrentPageTitle() const;
    void setPageRect(const GraphicsMgmt::Rect& rect) { m_pageRect = rect; }
    GraphicsMgmt::Rect& getPageRect() { return m_pageRect; }
    short getTaxYear() const { return m_taxYear; }
    // Whether the zip code lies in the state of this postal abbreviation
    // (any case); an abbreviation the program does not know accepts every
    // zip code. The caller passes a 5-character zip and a 2-letter state.
    bool isZipInState(std::string state, std::string zip);

protected:
    // Null until the dialog window is created.
    DIBButton* getBackButton() const { return m_backButton; }
    DIBButton* getNextButton() const { return m_nextButton; }
    DIBButton* getAcceptButton() const { return m_acceptButton; }
    DIBButton* getCloseButton() const { return m_closeButton; }
    DIBButton* getCancelButton() const { return m_cancelButton; }
    const std::vector<WizardPage*>& getPages() const { return m_pages; }
    // A derived wizard that draws its Accept button from another bitmap
    // makes it in createAcceptButton and hands it over here.
    void setAcceptButton(DIBButton* button) { m_acceptButton = button; }
    // Likewise for the Close button, made in createOkButton.
    void setCloseButton(DIBButton* button) { m_closeButton = button; }
    // Likewise for the Cancel button, made in createCancelButton.
    void setCancelButton(DIBButton* button) { m_cancelButton = button; }

private:
    DIBButton* makeButton(const char* bitmapName, int id);
    // The page's hidden, disabled window inside the wizard's.
    void makePageWindow(WizardPage* page);
    // The position of the page in the list, or -1.
    int indexOf(const WizardPage* page) const;
    // The page at that position, or null.
    WizardPage* pageAt(int index) const;

    DIBButton* m_backButton = nullptr;
    DIBButton* m_nextButton = nullptr;
    DIBButton* m_acceptButton = nullptr;
    DIBButton* m_closeButton = nullptr;
    DIBButton* m_cancelButton = nullptr;
    short m_taxYear;
    GraphicsMgmt::Rect m_pageRect;
    std::vector<WizardPage*> m_pages;
    int m_current = -1;
    // Set once the dialog window exists: pages added from then on get their
    // windows at once.
    bool m_windowMade = false;
};

} // namespace ControlMgmt
