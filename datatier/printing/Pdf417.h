#pragma once

// The two-dimensional barcode of a printed form: a PDF417 symbol.

#include <string>

#include "platform/win32/base/WinTypes.h"

namespace DataPrintMgmt {

// The symbol's narrowest bar and its rows, in thousandths of an inch: wide
// enough for a scanner reading the page at 200 dots per inch.
constexpr int Pdf417ModuleWidth = 15;
constexpr int Pdf417RowHeight = 45;

// Draws the symbol encoding the bytes of `text` with its top left corner at
// (left, top), in black, on a context whose logical unit is a thousandth of
// an inch; `size` receives its width and height in those units. False, and
// nothing drawn, when the text cannot be encoded or the barcode library
// cannot be loaded.
bool drawPdf417(HDC hdc, int left, int top, const std::string& text, SIZE* size = nullptr);

} // namespace DataPrintMgmt
