// The proxy-script library the PAC stand-in uses (libpacparser 1.3.6) keeps
// a few bytes of every answer it gives; that is its own leak, not ours. So
// does fontconfig its configuration (as the drawing platform says).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libpacparser.so\nleak:libfontconfig.so\n";
}
