/*
 * Checks how a Windows command line is split into arguments, put together again, and offered to
 * the program with its own path. The first two tests work on plain strings, with quoting tested as
 * the reverse of splitting. The others use the fixture's settings: setting the arguments feeds
 * both GetCommandLineA and __argc/__argv, and the module path comes from the settings or, without
 * them, from the running executable.
 */
#include "KernelTestRoot.h"

#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(CommandLineSplit, FollowsTheWindowsRules) {
    struct Case {
        const char* line;
        Args arguments;
    };
    // Backslashes count as escapes just before a quote: each pair gives one, and an odd one left
    // over makes the quote literal. So three and a quote give \" as text, while two and a quote
    // give one backslash and open or close the quoting. Elsewhere they stand for themselves, as in
    // a\b\\c. Two quotes in a row inside quotes give one literal quote.
    const Case cases[] = {
        {R"("C:\Program Files\Mavlet\Mavlet.exe" print file)",
         {R"(C:\Program Files\Mavlet\Mavlet.exe)", "print", "file"}},
        {R"(C:\x\prog.exe  a   b)", {R"(C:\x\prog.exe)", "a", "b"}},
        {"prog \t a\tb ", {"prog", "a", "b"}},
        {R"(prog "a b" c)", {"prog", "a b", "c"}},
        {R"(prog a"b c"d)", {"prog", "ab cd"}},
        {R"(prog \"a\")", {"prog", "\"a\""}},
        {R"(prog a\\\"b)", {"prog", "a\\\"b"}},
        {R"(prog a\\"b c")", {"prog", "a\\b c"}},
        {R"(prog C:\dir\ "C:\My Dir\\" x)", {"prog", "C:\\dir\\", "C:\\My Dir\\", "x"}},
        {R"(prog a\b\\c)", {"prog", "a\\b\\\\c"}},
        {R"(prog "a""b" c)", {"prog", "a\"b", "c"}},
        {R"(prog "" x)", {"prog", "", "x"}},
        {R"(prog "unterminated arg)", {"prog", "unterminated arg"}},
        // The program name ends at a blank outside quotes; backslashes there are literal.
        {R"("C:\a b\"prog x)", {"C:\\a b\\prog", "x"}},
        // One quoted argument holding a path and a tail stays one argument.
        {R"("C:\up.exe" "C:\TEMP\download.cfg /s -x")", {"C:\\up.exe", "C:\\TEMP\\download.cfg /s -x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win32::splitCommandLine(c.line), c.arguments) << c.line;
}

TEST(CommandLineSplit, QuotedArgumentsComeBackUnchanged) {
    // Picked for what quoting can get wrong: an empty argument, blanks and tabs, and backslashes
    // at the end or before a quote. A folder ending in a backslash needs it doubled when quoted,
    // or it would turn the closing quote into text.
    const Args arguments = {"plain",        "two words",  "",         "tab\there",
                            "C:\\My Dir\\", "say \"hi\"", "a\\\\\"b", "\\"};
    // The line needs a program name in front, because the first word is split by rules of its own,
    // without backslash escapes.
    std::string line = "prog";
    for (const std::string& argument : arguments)
        line += " " + win32::quoteArgument(argument);
    Args expected = {"prog"};
    expected.insert(expected.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(win32::splitCommandLine(line), expected) << line;
    // Quotes are added where they are needed; a plain word stays as it is.
    EXPECT_EQ(win32::quoteArgument("plain"), "plain");
    EXPECT_EQ(win32::quoteArgument("two words"), "\"two words\"");
}

using ProgramTest = KernelTestRoot;

TEST_F(ProgramTest, CommandLineIsTheQuotedModulePathAndTheArguments) {
    win32::setProgramArguments({"print", "output:C:\\My Returns\\a.pdf", "-money:x.mny"});
    const std::string line = GetCommandLineA();
    // The program path is quoted, while of the arguments just the one holding a blank is.
    EXPECT_EQ(line,
              R"("C:\Program Files\Mavlet\Mavlet.exe" print "output:C:\My Returns\a.pdf" -money:x.mny)");
    // What callers do with it: the text after ".exe" and the closing quote.
    EXPECT_EQ(line.substr(line.find(".exe") + 5), R"( print "output:C:\My Returns\a.pdf" -money:x.mny)");

    // The program path counts as argument 0, so three arguments make 4, and a null pointer follows
    // the last.
    ASSERT_EQ(__argc, 4);
    EXPECT_STREQ(__argv[0], "C:\\Program Files\\Mavlet\\Mavlet.exe");
    EXPECT_STREQ(__argv[1], "print");
    EXPECT_STREQ(__argv[2], "output:C:\\My Returns\\a.pdf");
    EXPECT_STREQ(__argv[3], "-money:x.mny");
    EXPECT_EQ(__argv[4], nullptr);

    // A new call replaces the earlier arguments: an empty list leaves the quoted path alone,
    // without a trailing blank.
    win32::setProgramArguments({});
    EXPECT_STREQ(GetCommandLineA(), "\"C:\\Program Files\\Mavlet\\Mavlet.exe\"");
    EXPECT_EQ(__argc, 1);
}

TEST_F(ProgramTest, ModulePathEndsInExe) {
    char buffer[MAX_PATH];
    // 34 is the length of the path without its closing zero. A null handle and the program's own
    // instance name the same module.
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, MAX_PATH), 34u);
    EXPECT_STREQ(buffer, "C:\\Program Files\\Mavlet\\Mavlet.exe");
    EXPECT_EQ(GetModuleFileNameA(win32::programInstance(), buffer, MAX_PATH), 34u);

    // Without a module path in the settings: the executable in the path
    // space, with ".exe" added, its folder appearing as the program folder.
    settings.removeSection("Program");
    applySettings();
    const std::string path = win32::modulePath();
    ASSERT_GT(path.size(), 4u);
    EXPECT_EQ(path.substr(path.size() - 4), ".exe");
    EXPECT_EQ(path.rfind("C:\\Program Files\\Mavlet\\", 0), 0u) << path;
    // The added ".exe" is not part of the file's name on disk, so it is cut off before the path is
    // mapped back to the real executable.
    EXPECT_EQ(*win32::mapPath(path.substr(0, path.size() - 4)),
              std::filesystem::canonical("/proc/self/exe").string());
    // In the path the ending starts at size - 4; the opening quote of the command line shifts it
    // by one, to size - 3.
    EXPECT_EQ(std::string(GetCommandLineA()).find(".exe\""), path.size() - 3);
}

TEST_F(ProgramTest, ModuleFileNameIsTruncatedIntoAShortBuffer) {
    char buffer[8];
    // Eight bytes hold seven characters and the zero. The answer is the buffer's size, not the 7
    // characters copied, and with the last error it tells the caller that the path was cut.
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), sizeof buffer);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_STREQ(buffer, "C:\\Prog");
    int other = 0;
    // The address of a local variable is no module's handle, so the answer is 0.
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(&other), buffer, sizeof buffer), 0u);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

} // namespace
