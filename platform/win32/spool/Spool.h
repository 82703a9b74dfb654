#pragma once

// Printer device contexts and print jobs. A printer DC draws each page on a
// recording in printer pixels; EndPage adds the page to the job's PDF (the
// paper size, with the printable area placed at the printer's physical
// offsets) and EndDoc writes the PDF file. AbortDoc, or deleting the DC of
// an unfinished job, discards the job.

#include "platform/win32/gdi/GdiTypes.h"

struct DEVMODEA;

// A DC for the printer named `device`; the driver and port are not checked.
// NULL for an unknown printer.
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODEA* devMode);

// Answers the job's number (above 0), or SP_ERROR.
int StartDocA(HDC hdc, const DOCINFOA* info);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
// The procedure is called with (hdc, 0) at every StartPage, EndPage and
// EndDoc; when it answers FALSE the job is cancelled: that call and every
// later one answer SP_ERROR and nothing is written.
int SetAbortProc(HDC hdc, ABORTPROC proc);
