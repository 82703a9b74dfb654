/*
 * Checks when CreateMutexA reports a name as already existing, within one process and between two.
 * The runtime folder is one inside the fixture's root, and the names become .lock files below it.
 * The tests call create, which keeps the handle and answers the last error, and closeAll, which
 * gives the names up again.
 */
#include "KernelTestRoot.h"

#include "platform/win32/kernel/NamedMutex.h"

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The kernel's fixture with the user's runtime folder in its root.
class NamedMutexTest : public KernelTestRoot {
protected:
    void SetUp() override {
        KernelTestRoot::SetUp();
        const char* value = std::getenv("XDG_RUNTIME_DIR");
        savedRuntime = value ? std::optional<std::string>(value) : std::nullopt;
        runtime = root + "/run";
        std::filesystem::create_directories(runtime);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }

    void TearDown() override {
        if (savedRuntime)
            setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        KernelTestRoot::TearDown();
    }

    // Creates the name and answers the last error (the handle is kept).
    DWORD create(const char* name) {
        HANDLE handle = CreateMutexA(nullptr, FALSE, name);
        // Read at once, before another call can change it. A held name still gives a handle, so
        // this error is the one sign of it.
        const DWORD error = GetLastError();
        EXPECT_NE(handle, nullptr) << name;
        handles.push_back(handle);
        return error;
    }

    void closeAll() {
        for (HANDLE handle : handles)
            EXPECT_TRUE(CloseHandle(handle));
        handles.clear();
    }

    std::string runtime;
    std::vector<HANDLE> handles;

private:
    std::optional<std::string> savedRuntime;
};

TEST_F(NamedMutexTest, TheNameIsHeldUntilItsLastHandleIsClosed) {
    EXPECT_EQ(create("Mavlet 2006"), ERROR_SUCCESS);
    EXPECT_EQ(create("Mavlet 2006"), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(create("mavlet 2006"), ERROR_SUCCESS); // names keep their case
    EXPECT_EQ(create(nullptr), ERROR_SUCCESS);
    EXPECT_EQ(create(nullptr), ERROR_SUCCESS);
    // The second handle still holds the name. The closed one leaves the list so that closeAll does
    // not close it twice.
    EXPECT_TRUE(CloseHandle(handles[0]));
    handles.erase(handles.begin());
    EXPECT_EQ(create("Mavlet 2006"), ERROR_ALREADY_EXISTS);
    closeAll();
    EXPECT_EQ(create("Mavlet 2006"), ERROR_SUCCESS);
    closeAll();
}

TEST_F(NamedMutexTest, AnotherLiveProcessHoldingTheNameIsSeenUntilItEnds) {
    // ready brings the child's answer to the parent; release keeps the child alive until the
    // parent closes its end.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // If the child kept this write end, its read below would never see the end of the pipe.
        close(release[1]);
        HANDLE held = CreateMutexA(nullptr, FALSE, "Mavlet 2006");
        const char answer = held != nullptr && GetLastError() == ERROR_SUCCESS ? 'y' : 'n';
        char ignored;
        // When the parent closes release, read answers 0, which is no failure. _exit skips the
        // exit handlers copied from the parent.
        if (write(ready[1], &answer, 1) != 1 || read(release[0], &ignored, 1) < 0)
            _exit(2);
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    EXPECT_EQ(answer, 'y');

    EXPECT_EQ(create("Mavlet 2006"), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(create("Other name"), ERROR_SUCCESS);
    closeAll();

    // The child ends without closing its handle: the name is free again.
    close(release[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(create("Mavlet 2006"), ERROR_SUCCESS);
    closeAll();
}

TEST_F(NamedMutexTest, EveryNameIsOneFileInsideTheRuntimeFolder) {
    // Used as they are, some would climb out of the folder or name a subfolder. The last two would
    // share a file if escaping turned / into %2F but left % alone.
    const char* names[] = {"..\\..\\x", "../../y", "Global\\Mavlet 2006", ".hidden", "a%2Fb", "a/b"};
    for (const char* name : names)
        EXPECT_EQ(create(name), ERROR_SUCCESS) << name;
    std::size_t files = 0;
    // The walk starts at root, so a lock file that landed elsewhere below root is found too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".lock") {
            EXPECT_EQ(entry.path().parent_path(), runtime + "/mavlet") << entry.path();
            ++files;
        }
    }
    EXPECT_EQ(files, std::size(names));
    closeAll();
}

TEST_F(NamedMutexTest, ANameCanBeMadeToAppearHeldElsewhere) {
    win32::setMutexHeldElsewhere("Mavlet 2006", true);
    EXPECT_EQ(create("Mavlet 2006"), ERROR_ALREADY_EXISTS);
    closeAll();
    win32::clearMutexesHeldElsewhere();
    EXPECT_EQ(create("Mavlet 2006"), ERROR_SUCCESS);
    closeAll();
}

} // namespace
