#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/win32/base/WinTypes.h"
#include "printing/PrintMgrImp.h"

struct DEVMODEA;
class CDC;
class CPrintInfo;
class CWnd;

namespace GraphicsMgmt {
class Graphics;
class Size;
} // namespace GraphicsMgmt

namespace GlyphMgmt {
class Glyph;
}

namespace PrintMgmt {

class GlyphFilingFormArtist;
class PDFPrinterManager;
class WinPrintStatusDialog;

// The print backend on Windows printers: it opens a printer device context
// for the printer chosen in the Print or Print Setup dialog, runs the
// spooler document with a status window whose Cancel works while printing,
// draws forms for filing through the form renderer, prints glyph pages
// (reports, screens, banners, forms as displayed) and makes PDF copies
// through the PDF printer driver.
class WinPrintMgrImp : public PrintMgrImp {
public:
    WinPrintMgrImp();
    ~WinPrintMgrImp() override;

    bool selectPrinter(std::string printerName) override;
    bool printFormForFiling(const DataMgmt::TaxFormHandle& form, bool allPages) override;
    bool printFormAsDisplayed(const DataMgmt::TaxFormHandle& form) override;
    void printFormView(const DataMgmt::TaxFormHandle& form, ControlMgmt::Viewport* viewport) override;
    void printReport(const GlyphMgmt::GlyphPtr& glyph, ControlMgmt::Viewport* viewport) override;
    void printScreen(const GlyphMgmt::GlyphPtr& glyph, const std::string& title,
                     ControlMgmt::Viewport* viewport) override;
    // The statement as a report, a few of its pages at a time.
    void printItemizedList(const DataMgmt::FormFieldHandle& field, const char* title,
                           const ItemizedRows& rows) override;
    bool printGlyph(const GlyphMgmt::GlyphPtr& glyph) override;
    bool beginPrinting() override;
    void endPrinting() override;
    void showPrintStatus(const std::string& title, const char* text, int mode) override;
    void setPrintStatusText(const char* text) override;
    void hidePrintStatus() override;
    void setPrintStatusPage(int page) override;
    virtual bool printGlyphWithHeader(const GlyphMgmt::GlyphPtr& glyph, const std::string& title);

    // The printer the Print dialog chose (and PDF output selects), kept for
    // the whole process.
    static void setDriverName(const std::string& name);
    static void setDeviceName(const std::string& name);
    static void setPortName(const std::string& name);
    static const std::string& getDriverName();
    static const std::string& getDeviceName();
    static const std::string& getPortName();

    // PDF copies through the PDF printer driver. intializePDFPrinter throws
    // MavletException when the driver cannot be made ready.
    bool intializePDFPrinter(bool wait);
    bool selectPDFPrinter();
    void setPDFOutputFile(const std::string& path);
    void setPDFCombineDocuments(bool combine);
    // False when the driver did not finish in time: the file may be
    // incomplete (the user has been told). After a job that failed there is
    // nothing to wait for: the driver's settings are only put back.
    bool finishPDFOutput(bool jobSucceeded = true);

    // The status window's Cancel button sets both cancel flags; a new job
    // or status window clears them.
    static void cancelPrinting();
    static void resetCancel();

    // Why no print may be written to the file: it is a return file (any
    // return, the one printed too); nothing for any other file.
    static std::optional<std::string> refuseReturnFile(const std::string& path);

protected:
    void showPrintError(const std::string& text) override;
    bool printGlyphPart(const GlyphMgmt::GlyphPtr& glyph, bool wholly, int& printedTo) override;

private:
    bool getPrinterDevice(const std::string& printerName, HGLOBAL* devNames, HGLOBAL* devMode);
    bool setupPrinterDC(bool createDC);
    bool setupPrintDialogDC();
    bool createPrinterDC(const DEVMODEA* devMode);
    void deletePrinterDC();
    CWnd* statusOwner(ControlMgmt::Viewport* viewport);
    void showPrintStatusWindow(ControlMgmt::Viewport* viewport);
    void setPrintStatusDocumentLine(const std::string& text);
    void setPrintStatusPageLine(int page);
    void closePrintStatusWindow(ControlMgmt::Viewport* viewport);
    static BOOL CALLBACK printAbortProc(HDC hdc, int code);
    // Reports and screens: a document of their own on the application's
    // printer, whose pages `pages` prints ("Report" or "Screen" names it).
    void printGlyphDocument(const std::function<bool()>& pages, const char* name, const char* failedText,
                            ControlMgmt::Viewport* viewport);

    // Glyph pages.
    void setupPrintMapping(CDC* dc);
    void getPrintPageRect(CDC* dc, CPrintInfo* info);
    std::unique_ptr<GraphicsMgmt::Graphics> preparePrinterGraphics(CPrintInfo* info,
                                                                   GraphicsMgmt::Size& pageSize);
    void measureGlyph(GlyphMgmt::Glyph* glyph, GraphicsMgmt::Graphics& graphics, int width);
    void paginateGlyph(GlyphMgmt::Glyph* glyph, GraphicsMgmt::Graphics& graphics,
                       const GraphicsMgmt::Size& pageSize);
    // The pages but the last `leftOut` of them; how far down the printed ones reach.
    bool printPages(CPrintInfo* info, GlyphMgmt::Glyph* glyph, GraphicsMgmt::Graphics& graphics,
                    const GraphicsMgmt::Size& pageSize, bool header, bool watermark, std::size_t leftOut = 0,
                    int* printedTo = nullptr);
    bool printFittedPages(CPrintInfo* info, GlyphMgmt::Glyph* glyph, GraphicsMgmt::Graphics& graphics,
                          const GraphicsMgmt::Size& pageSize, bool watermark);
    // How much of the tree a sheet shows: the page's own rows (across, as
    // much as the paper takes), or only the page's rectangle.
    enum class PageClip { Down, Whole };
    bool printPage(CPrintInfo* info, GlyphMgmt::Glyph* glyph, GraphicsMgmt::Graphics& graphics,
                   const GraphicsMgmt::Rect& page, bool titled, bool watermark, PageClip clip);
    bool printGlyphPages(const GlyphMgmt::GlyphPtr& glyph, const std::string* title, std::size_t leftOut = 0,
                         int* printedTo = nullptr);
    void drawTitleLine(const std::string& title);
    void drawCaption(CPrintInfo* info);
    void drawNotForFilingWatermark(CDC* dc);
    GlyphMgmt::GlyphPtr buildFormGlyph(const DataMgmt::TaxFormHandle& form, GraphicsMgmt::Graphics& screen);

    std::unique_ptr<CDC> m_dc;
    // Draws forms for filing as the form pane shows them.
    std::unique_ptr<GlyphFilingFormArtist> m_filingArtist;
    PDFPrinterManager* m_pdfPrinterManager = nullptr;
    // Set when the printer refused a page: the document is then aborted.
    bool m_printError = false;
    // The file a PDF copy is written to, named in each of its jobs.
    std::string m_pdfOutputFile;
    // The title line of the glyph being printed with a header.
    std::string m_title;
    // The line naming the form printed as displayed, on each of its pages.
    std::string m_caption;
    // The share of its size a page is printed at (below 1: drawn smaller to fit).
    double m_pageScale = 1.0;
};

} // namespace PrintMgmt
