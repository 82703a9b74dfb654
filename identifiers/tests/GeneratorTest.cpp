/*
 * Runs the Python generator as a child process and checks its exit status and the files it leaves.
 * One test compares fresh output with the sources kept in the tree; the other feeds it small
 * tables that contradict themselves and expects a refusal. Each run writes to a temporary folder,
 * so the kept sources are not touched.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path identifiersDir = fs::path(MAVLET_SOURCE_DIR) / "identifiers";
const fs::path generator = identifiersDir / "generate" / "generate_identifiers.py";
const char* const generatedFiles[] = {"FormIds.h", "FieldIdTables.h", "IdentifierConstants.cpp"};

// Reads in binary so that each byte counts. A file that cannot be opened gives an empty string.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh, empty folder for one run of the generator, removed afterwards.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : m_path(fs::path(::testing::TempDir()) / ("identifiers-" + name + "-" + std::to_string(getpid()))) {
        // Clears what an earlier process with the same id may have left.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempFolder() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Runs the generator with python3 (no shell) and answers its exit status.
int runGenerator(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"python3", generator.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        // These pointers reach into words, which must stay unchanged until the child is started.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // -1 lies outside the exit statuses 0 to 255, so a failed start or a death by signal cannot
    // pass for one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Generator, TwoRunsReproduceTheCompiledSourcesByteForByte) {
    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        TempFolder out(run);
        ASSERT_EQ(runGenerator({"--output-dir", out.path().string()}), 0);
        for (const char* name : generatedFiles) {
            SCOPED_TRACE(name);
            std::string kept = contents(identifiersDir / name);
            // Without this, two missing files would both read as empty and compare equal.
            ASSERT_FALSE(kept.empty());
            // A difference means the table changed without the generator being run again.
            EXPECT_TRUE(contents(out.path() / name) == kept);
        }
    }
}

TEST(Generator, RefusesATableThatBreaksItsOwnFacts) {
    const std::string forms = "forms 1-3\n";
    struct Case {
        const char* what;
        std::string table;
    };
    // Each table breaks one rule. Five different ids cannot fit into 1..3, for example, and a
    // split of 2 low and 1 high does not make a count of 4.
    const Case cases[] = {
        {"forms not ascending", "forms 3, 2\n"},
        {"an id twice", forms + "record 1 R form 1\n count 3 ids 1..2 above10000 0\n at 0: 1, 2, 1\n"},
        {"bounds not met", forms + "record 1 R form 1\n count 3 ids 1..3 above10000 0\n at 0: 1, 2, 4\n"},
        {"no room for the count", forms + "record 1 R form 1\n count 5 ids 1..3 above10000 0\n"},
        {"split does not add up", forms + "record 1 R form 1\n count 4 ids 1..20000 above10000 1\n"
                                          " low 2 1..5\n high 1 10001..20000\n"},
        {"records out of order", forms + "record 2 R form 1\n count 1 ids 1..1 above10000 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder out("refused");
        fs::path table = out.path() / "bad.table";
        // The temporary stream closes at the end of the statement, so the table is written out
        // before the generator reads it.
        std::ofstream(table) << c.table;
        EXPECT_EQ(runGenerator({"--table", table.string(), "--output-dir", out.path().string()}), 1);
        // A refusal must also leave no header behind.
        EXPECT_FALSE(fs::exists(out.path() / "FieldIdTables.h"));
    }
}

} // namespace
