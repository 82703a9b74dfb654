/*
 * Answers calls on a document's window by asking the document it belongs to. Nothing is cached
 * here, so the name and the frames are read afresh at each call. References are counted on the
 * document, so a held window pointer keeps the whole document alive. The window is also its own
 * frames collection: get_frames hands out this same object, and item leads from it to the window
 * of a frame's document.
 */
#include "platform/browser/Window.h"

#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/Strings.h"
#include "platform/browser/WebBrowserControl.h"

namespace browser {

HRESULT Window::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLFramesCollection2 ||
        iid == IID_IHTMLWindow2)
        *object = static_cast<IHTMLWindow2*>(this);
    if (*object == nullptr)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG Window::AddRef() {
    return m_document.AddRef();
}

ULONG Window::Release() {
    return m_document.Release();
}

HRESULT Window::item(VARIANT* index, VARIANT* window) {
    if (index == nullptr || window == nullptr)
        return E_POINTER;
    // Overwrites the result without freeing what it held, and leaves it empty on the failures
    // below.
    VariantInit(window);
    const std::vector<Element*> frames = m_document.frameElements();
    Element* frame = nullptr;
    // Positions count from zero: with three frames, 2 is the last, while 3 or -1 ends in
    // E_INVALIDARG, as an unknown name does.
    if (index->vt == VT_I4 || index->vt == VT_I2) {
        const LONG position = index->vt == VT_I4 ? index->lVal : index->iVal;
        if (position >= 0 && static_cast<std::size_t>(position) < frames.size())
            frame = frames[static_cast<std::size_t>(position)];
    } else if (index->vt == VT_BSTR) {
        const std::u16string name = fromBstr(index->bstrVal);
        // Names must match exactly, and the first of several equal ones wins.
        for (Element* candidate : frames) {
            if (candidate->frameDocument()->frameName() == name) {
                frame = candidate;
                break;
            }
        }
    } else {
        return DISP_E_TYPEMISMATCH;
    }
    if (frame == nullptr)
        return E_INVALIDARG;
    returnDispatch(window, &frame->frameDocument()->window());
    return S_OK;
}

HRESULT Window::get_length(LONG* length) {
    if (length == nullptr)
        return E_POINTER;
    *length = static_cast<LONG>(m_document.frameElements().size());
    return S_OK;
}

HRESULT Window::get_frames(IHTMLFramesCollection2** frames) {
    return giveOut<IHTMLFramesCollection2>(this, frames);
}

HRESULT Window::get_name(BSTR* name) {
    if (name == nullptr)
        return E_POINTER;
    *name = toBstr(m_document.frameName());
    return S_OK;
}

HRESULT Window::get_document(IHTMLDocument2** document) {
    return giveOut<IHTMLDocument2>(&m_document, document);
}

HRESULT Window::focus() {
    return m_document.focus();
}

} // namespace browser
