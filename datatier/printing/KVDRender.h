#pragma once

// The print-data writer: the records of the review service's print-data
// file. Every call appends one record to the open stream it is given; the
// caller opens and closes the file and fixes the order of the calls.
//
// The file is one XML document, without an XML declaration and without NUL
// bytes, one record a line:
//
//   <KVD pages="2" short="shortName" long="longName" user="{...}" pwd="{...}">
//   <page n="1" file="C:\...\f1040.hdl" name="1040p1"/>
//   <v n="1" x="125" y="340" a="0" i2="-3" i3="7">John Q Public</v>
//   ...
//   </KVD>
//
// page/n counts the pages from 1 across the whole file; v/n counts the
// value records of one page from 1 (KVD_Render_InitFieldNum restarts it);
// x and y are page units, a the field's attributes, i2 and i3 its two ids.
// Attribute values and texts are XML-escaped (& < > " ' as entities), so
// any field text reads back unchanged.
//
// The first argument of the calls that write is the caller's path flag
// (1: the caller named the file, 0: the writer chose it); it does not change
// the records.

#include <cstdint>
#include <cstdio>

void KVD_WriteHeader(int pathFlag, std::FILE* file, int pageCount, const char* shortName,
                     const char* longName, const char* userGuid, const char* passwordGuid);
// Restarts the numbering of value records: the next one is number first + 1.
void KVD_Render_InitFieldNum(int first);
void KVD_ZMDL_Render(int pathFlag, std::FILE* file, int pageNumber, const char* pageFile,
                     const char* pageName);
void KVD_Render_ValueString(int pathFlag, std::FILE* file, std::int16_t x, std::int16_t y,
                            std::int32_t attributes, std::int32_t id2, std::int16_t id3, const char* text);
void KVD_WriteEnd(int pathFlag, std::FILE* file);
