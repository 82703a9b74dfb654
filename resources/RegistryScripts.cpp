// The program's registration scripts: 110 names the program's application
// id, 111 registers its COM class under its program ids as a local server
// (the program itself, %MODULE%) with its type library.

#include <cstring>

#include "platform/win32/kernel/Resources.h"

namespace resources {

namespace {

constexpr int ApplicationScript = 110;
constexpr int ClassScript = 111;

// In this script syntax a braced block holds the subkeys of the key before it, and val writes a
// named value instead of a subkey. NoRemove keeps the shared AppID key in place when the script is
// undone, since other programs' entries live under it too.
constexpr const char* applicationScript = R"(HKCR
{
    NoRemove AppID
    {
        {04ED5F82-126E-45C7-A9C1-C490B37CDBFF} = s 'Mavlet'
        'Mavlet.EXE'
        {
            val AppID = s '{04ED5F82-126E-45C7-A9C1-C490B37CDBFF}'
        }
    }
}
)";

// ForceRemove deletes the class key with all below it before writing it again, so nothing is left
// over from an earlier registration. CurVer leads from the program id without a version to the one
// with it.
constexpr const char* classScript = R"(HKCR
{
    Mavlet.MavletCOM.1 = s 'MavletCOM Class'
    {
        CLSID = s '{5525704D-CCAC-11D5-8C4F-82EE23000000}'
    }
    Mavlet.MavletCOM = s 'MavletCOM Class'
    {
        CLSID = s '{5525704D-CCAC-11D5-8C4F-82EE23000000}'
        CurVer = s 'Mavlet.MavletCOM.1'
    }
    NoRemove CLSID
    {
        ForceRemove {5525704D-CCAC-11D5-8C4F-82EE23000000} = s 'MavletCOM Class'
        {
            ProgID = s 'Mavlet.MavletCOM.1'
            VersionIndependentProgID = s 'Mavlet.MavletCOM'
            ForceRemove 'Programmable'
            LocalServer32 = s '%MODULE%'
            val AppID = s '{EA3AA7DC-43C7-402E-914C-31D50B416B93}'
            'TypeLib' = s '{7C138C25-23E7-46AB-AA42-2332A0FB5360}'
        }
    }
}
)";

} // namespace

void registerRegistryScripts() {
    // strlen leaves the closing zero out of the size, so the resource is the script's text and
    // nothing more.
    win32::registerBuiltInResource(nullptr, "REGISTRY", MAKEINTRESOURCE(ApplicationScript), applicationScript,
                                   std::strlen(applicationScript));
    win32::registerBuiltInResource(nullptr, "REGISTRY", MAKEINTRESOURCE(ClassScript), classScript,
                                   std::strlen(classScript));
}

} // namespace resources
