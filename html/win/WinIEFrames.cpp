/*
 * Finds the windows two levels down in a loaded page and hands them to a callback. The document's
 * own frames are walked first, and each of them starts a second walk over its frames that calls
 * the visitor. A COM call that fails skips only its own branch, so a page without frames gives no
 * visit.
 */
#include "html/win/WinIEFrames.h"

#include "html/win/ComValues.h"
#include "platform/browser/HtmlInterfaces.h"

namespace InternetExplorerIntegration {

namespace {

// The frame at position index of the collection, with a reference; NULL
// when it is not a window.
IHTMLWindow2* frameAt(IHTMLFramesCollection2* frames, LONG index) {
    OwnedVariant position;
    OwnedVariant::setInt(position.get(), index);
    OwnedVariant item;
    // The tag must be VT_DISPATCH before pdispVal is read, as a variant's value fields share
    // storage.
    if (FAILED(frames->item(&position.get(), &item.get())) || item.get().vt != VT_DISPATCH ||
        item.get().pdispVal == nullptr)
        return nullptr;
    IHTMLWindow2* window = nullptr;
    if (FAILED(item.get().pdispVal->QueryInterface(IID_IHTMLWindow2, reinterpret_cast<void**>(&window))))
        return nullptr;
    return window;
}

void forEachFrame(IHTMLFramesCollection2* frames, const std::function<void(IHTMLWindow2*)>& visit) {
    LONG length = 0;
    if (frames == nullptr || FAILED(frames->get_length(&length)))
        return;
    for (LONG i = 0; i < length; ++i) {
        Held<IHTMLWindow2> window;
        *window.put() = frameAt(frames, i);
        // A position that gives no window is skipped and the rest are still visited.
        if (window)
            visit(window.get());
    }
}

} // namespace

void forEachInnerFrame(IHTMLDocument2* document, const std::function<void(IHTMLWindow2*)>& visit) {
    Held<IHTMLFramesCollection2> frames;
    if (document == nullptr || FAILED(document->get_frames(frames.put())))
        return;
    forEachFrame(frames.get(), [&](IHTMLWindow2* frame) {
        Held<IHTMLFramesCollection2> inner;
        if (SUCCEEDED(frame->get_frames(inner.put())))
            forEachFrame(inner.get(), visit);
    });
}

bool isContentFrame(IHTMLWindow2* window) {
    OwnedBstr name;
    return SUCCEEDED(window->get_name(name.put())) && name.text() == ContentFrameName;
}

} // namespace InternetExplorerIntegration
