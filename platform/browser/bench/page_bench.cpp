// How fast a typical interview page (30 inputs in two tables) is laid out
// and painted, and how long a keystroke in one of its fields takes to reach
// the screen. The anchor is reading the same page into the DOM, measured in
// the same run, so the figures compare as ratios across machines. Run by
// hand on a release build.

#include <benchmark/benchmark.h>

#include "platform/browser/ComRef.h"
#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/PageContainer.h"
#include "platform/browser/PageLayout.h"
#include "platform/browser/PageView.h"
#include "platform/browser/TaskQueue.h"
#include "platform/browser/UserInput.h"
#include "platform/mfc/CHtmlView.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/Session.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"

#include <memory>
#include <string>

namespace {

// Two tables of fields under a heading, with a style sheet, as the
// interview's pages are written.
std::string interviewPage() {
    std::string html =
        "<html><head><title>Wages</title><style>body { font-family: Arial; font-size: 10pt; } "
        "td.label { width: 55%; } .note { color: #404040; }</style></head><body>"
        "<h1>Wages, Salaries &amp; Tips</h1><p class='note'>Enter the amounts shown on your <b>Form W-2</b>."
        "</p><form><table id='first' width='100%'>";
    // Row i holds field "f" + i with the value 1000 * i, so "f3", the field keystrokeToRepaint
    // types into, starts as 3000.
    for (int i = 0; i < 15; ++i)
        html += "<tr><td class='label'>Box " + std::to_string(i + 1) +
                " of the employer's statement</td><td><input type='text' name='201." + std::to_string(i) +
                "' id='f" + std::to_string(i) + "' maxlength='12' value='" + std::to_string(1000 * i) +
                "'></td></tr>";
    html += "</table><p>Other details of this job:</p><table id='second' border='1'>";
    for (int i = 0; i < 15; ++i) {
        html += "<tr><td>Detail " + std::to_string(i + 1) + "</td><td>";
        // The four kinds take turns: of the 15 rows, four get a checkbox, four a select, four a
        // pair of radio buttons and three a text field.
        switch (i % 4) {
        case 0:
            html += "<input type='checkbox' name='202." + std::to_string(i) + "'>";
            break;
        case 1:
            html += "<select name='202." + std::to_string(i) +
                    "'><option>Choose</option><option>California</option><option selected>New York</option></select>";
            break;
        case 2:
            html += "<input type='radio' name='r" + std::to_string(i) + "' value='202." + std::to_string(i) +
                    "' checked> Yes <input type='radio' name='r" + std::to_string(i) + "'> No";
            break;
        default:
            html += "<input type='text' name='202." + std::to_string(i) + "'>";
            break;
        }
        html += "</td></tr>";
    }
    html += "</table><input type='submit' value='Continue'></form></body></html>";
    return html;
}

void readIntoTheDom(benchmark::State& state) {
    const std::string page = interviewPage();
    browser::ComRef<browser::Document> document =
        browser::ComRef<browser::Document>::adopt(browser::Document::create(u"about:blank"));
    // The page text is built before the loop, so only load is timed. The same document is used
    // throughout, so from the second pass on the time includes replacing the previous page.
    for (auto _ : state)
        document->load(page);
}
BENCHMARK(readIntoTheDom)->Unit(benchmark::kMillisecond);

void layOutAndPaint(benchmark::State& state) {
    testdriver::Session session;
    const std::string page = interviewPage();
    browser::ComRef<browser::Document> document =
        browser::ComRef<browser::Document>::adopt(browser::Document::create(u"about:blank"));
    document->load(page);
    // The caches outlive the passes, so what the first pass puts into them is there for the later
    // ones. The layout is made anew in each pass.
    browser::FontCache fonts;
    browser::ImageCache images;
    browser::ControlStates states;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen and not from dc: a new memory DC holds a monochrome bitmap, and a
    // bitmap compatible with it would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 800, 600);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (auto _ : state) {
        browser::PageLayout layout(browser::PageContainer::Medium::Screen, fonts, images);
        layout.build(*document.get(), &states);
        layout.layOut(784, 600);
        layout.draw(dc, RECT{0, 0, 784, 600});
    }
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
BENCHMARK(layOutAndPaint)->Unit(benchmark::kMillisecond);

// A visible top-level window to hold the view, created in the constructor so that a Host can serve
// as parent at once.
class Host : public CWnd {
public:
    Host() {
        CreateEx(0, AfxRegisterWndClass(0), "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 820, 640, nullptr,
                 nullptr);
    }
};

// A key typed into a focused field, to the end of the paint it causes.
void keystrokeToRepaint(benchmark::State& state) {
    testdriver::Session session;
    Host host;
    // Made with new because an MFC view deletes itself when its window is destroyed, which happens
    // here with the host's window.
    auto* view = new CHtmlView;
    view->Create(nullptr, "Page", WS_CHILD | WS_VISIBLE, RECT{0, 0, 800, 600}, &host, 1);
    // Gives the view a document to load the page into. The posted completion of this navigation is
    // run before that document is fetched and filled.
    view->Navigate("about:blank");
    testdriver::runUntilIdle();
    browser::Document* document = browser::Document::from(view->GetHtmlDocument());
    // GetHtmlDocument hands over a reference, which is given back here. The pointer stays usable
    // because the control goes on showing this document until the host goes.
    document->Release();
    document->load(interviewPage());
    // Work left over from loading is done now, so that it does not fall into the first timed pass.
    testdriver::runUntilIdle();
    browser::Element* field = nullptr;
    // The elements are looked up after the load, since it replaces the tree.
    for (browser::Element* element : document->elementsInOrder()) {
        const std::u16string* id = element->findAttribute(u"id");
        if (id != nullptr && *id == u"f3")
            field = element;
    }
    // The field gets the focus within the page, then the view's window gets it; what this sets off
    // is also finished before timing starts.
    browser::focus(field->html());
    view->SetFocus();
    testdriver::runUntilIdle();
    bool typing = true;
    for (auto _ : state) {
        // Letter and backspace alternate, so each typed "a" is removed by the next pass and the
        // text does not grow towards its maxlength of 12. The figure is thus the mean of an
        // insertion and a deletion.
        browser::pressKey(view->m_pBrowserApp, typing ? 'A' : browser::VK_BACK, {}, typing ? u'a' : 0);
        browser::runPostedTasks();
        // Paints at once if a part of the window is invalid, instead of leaving it to a later
        // message, so the paint counts in this pass.
        UpdateWindow(view->GetSafeHwnd());
        typing = !typing;
    }
    host.DestroyWindow();
}
// Reported in microseconds, the other two in milliseconds: 500 here against 2 there is a ratio of
// 0.25.
BENCHMARK(keystrokeToRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
