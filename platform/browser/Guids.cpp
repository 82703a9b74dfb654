/*
 * Defines the interface ids that the browser headers declare. Those declarations must be included
 * here, since a const at namespace scope is otherwise local to its file and other files would not
 * link.
 */
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/PrivateIds.h"
#include "platform/browser/WebBrowser.h"

namespace {

// Ids of this family differ in their first field alone, so mshtml(0x3050F1FF) gives
// 3050F1FF-98B5-11CF-BB82-00AA00BDCE0B.
constexpr IID mshtml(DWORD first) {
    return {first, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
}

constexpr IID document2Family(DWORD first) {
    return {first, 0x26CB, 0x11D0, {0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19}};
}

} // namespace

const IID IID_IHTMLDocument2 = document2Family(0x332C4425);
const IID IID_IHTMLFramesCollection2 = document2Family(0x332C4426);
const IID IID_IHTMLWindow2 = document2Family(0x332C4427);
const IID IID_IHTMLDocument3 = mshtml(0x3050F485);
const IID IID_IHTMLDocument4 = mshtml(0x3050F69A);
const IID IID_IHTMLElement = mshtml(0x3050F1FF);
const IID IID_IHTMLElement2 = mshtml(0x3050F434);
const IID IID_IHTMLElement3 = mshtml(0x3050F673);
const IID IID_IHTMLDOMNode = mshtml(0x3050F5DA);
const IID IID_IHTMLSelectElement = mshtml(0x3050F244);
const IID IID_IHTMLElementCollection = mshtml(0x3050F21F);
const IID IID_IHTMLStyle = mshtml(0x3050F25E);
const IID IID_IHTMLStyleSheet = mshtml(0x3050F2E3);
const IID IID_IHTMLSelectionObject = mshtml(0x3050F25A);
const IID IID_IHTMLTxtRange = mshtml(0x3050F220);
const IID IID_IHTMLEventObj = mshtml(0x3050F32D);
const IID DIID_HTMLElementEvents2 = mshtml(0x3050F60F);
// Belongs to neither family above, so it is written out in full.
const IID IID_IWebBrowser2 = {0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};

namespace browser {

// Ours: not the id of any real interface.
const IID IID_BrowserElement = {0x6D61766C, 0x6574, 0x4201, {0x80, 0, 0, 0, 0, 0, 0, 1}};
// The private ids differ in the last byte alone, so a new one needs a value not yet used there.
const IID IID_BrowserDocument = {0x6D61766C, 0x6574, 0x4201, {0x80, 0, 0, 0, 0, 0, 0, 2}};
const IID IID_BrowserControl = {0x6D61766C, 0x6574, 0x4201, {0x80, 0, 0, 0, 0, 0, 0, 4}};

} // namespace browser
