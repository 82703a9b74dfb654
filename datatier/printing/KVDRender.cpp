/*
 * Formats the records of a print-data XML document and appends each to a stdio stream the caller
 * supplies. A writer builds its record as one string, passing texts through escaped and numbers
 * through std::to_string, and hands it to put. The value counter is kept between calls and shared
 * by the whole process, so KVD_Render_InitFieldNum has to run before the first value of each new
 * page.
 */
#include "datatier/printing/KVDRender.h"

#include <string>

namespace {

// The number of the last value record written on the current page.
int g_fieldNumber = 0;

std::string escaped(const char* text) {
    std::string out;
    // A null text is written as an empty one. The input is read once and the output never
    // rescanned, so the ampersand of an entity just added is not escaped again.
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
        switch (*c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += *c;
        }
    }
    return out;
}

void put(std::FILE* file, const std::string& record) {
    std::fwrite(record.data(), 1, record.size(), file);
}

} // namespace

void KVD_WriteHeader(int, std::FILE* file, int pageCount, const char* shortName, const char* longName,
                     const char* userGuid, const char* passwordGuid) {
    put(file, "<KVD pages=\"" + std::to_string(pageCount) + "\" short=\"" + escaped(shortName) +
                  "\" long=\"" + escaped(longName) + "\" user=\"" + escaped(userGuid) + "\" pwd=\"" +
                  escaped(passwordGuid) + "\">\n");
}

void KVD_Render_InitFieldNum(int first) {
    g_fieldNumber = first;
}

void KVD_ZMDL_Render(int, std::FILE* file, int pageNumber, const char* pageFile, const char* pageName) {
    put(file, "<page n=\"" + std::to_string(pageNumber) + "\" file=\"" + escaped(pageFile) + "\" name=\"" +
                  escaped(pageName) + "\"/>\n");
}

void KVD_Render_ValueString(int, std::FILE* file, std::int16_t x, std::int16_t y, std::int32_t attributes,
                            std::int32_t id2, std::int16_t id3, const char* text) {
    // Counts before writing: after KVD_Render_InitFieldNum(0) the next two records are numbered 1
    // and 2.
    ++g_fieldNumber;
    put(file, "<v n=\"" + std::to_string(g_fieldNumber) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
                  std::to_string(y) + "\" a=\"" + std::to_string(attributes) + "\" i2=\"" +
                  std::to_string(id2) + "\" i3=\"" + std::to_string(id3) + "\">" + escaped(text) + "</v>\n");
}

void KVD_WriteEnd(int, std::FILE* file) {
    put(file, "</KVD>\n");
}
