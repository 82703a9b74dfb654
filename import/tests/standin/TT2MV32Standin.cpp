// The prior-year conversion library as the tests script it. The source file
// says what to do on its first line:
//     TT2MV32 <code> [<password>]
// A source without that line is not a prior-year file (-3). With a password
// named, any other password gives -6. A non-zero code is answered as it is;
// with 0 the rest of the source is written to the output file. The fourth
// text must be "ttmv32.dll" (-9 otherwise).

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

extern "C" __attribute__((visibility("default"))) int TTaxToMavlet(const char* source, const char* output,
                                                                   const char* password, const char* fixed) {
    if (fixed == nullptr || std::strcmp(fixed, "ttmv32.dll") != 0)
        return -9;
    std::ifstream in(source, std::ios::binary);
    std::string header;
    if (!in || !std::getline(in, header))
        return -3;
    std::istringstream words(header);
    std::string magic;
    int code = 0;
    std::string expected;
    if (!(words >> magic >> code) || magic != "TT2MV32")
        return -3;
    words >> expected;
    if (!expected.empty() && expected != (password == nullptr ? "" : password))
        return -6;
    if (code != 0)
        return code;
    std::ostringstream rest;
    rest << in.rdbuf();
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << rest.str();
    return out ? 0 : -5;
}
