/*
 * Gives each test a path space of its own by pointing the XDG variables at a fresh folder and
 * writing platform.ini there. SetUp keeps the old variables and program arguments, and TearDown
 * puts them back. In between, a test changes `settings` in memory and calls applySettings for the
 * kernel to see it. The file helpers work on the disk directly, without the path mapping, so they
 * can serve to check it.
 */
#pragma once

// A fixture for the kernel's tests of the path space: a temporary folder
// that holds the settings and the C: drive, with C:\ current. Everything is
// put back afterwards.

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/IniFile.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/kernel/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>

class KernelTestRoot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/mavlet-kernel-XXXXXX";
        // mkdtemp replaces the X's in place, so afterwards pattern is the folder's real name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        driveC = root + "/drive_c";
        std::filesystem::create_directories(driveC);
        std::filesystem::create_directories(root + "/config/mavlet");
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(variable);
            // An unset variable is kept as nullopt, apart from an empty one, so that TearDown can
            // unset it again.
            savedEnvironment.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        settings.setValue("Drives", "C", driveC);
        settings.setValue("Program", "ModulePath", "C:\\Program Files\\Mavlet\\Mavlet.exe");
        applySettings();
        savedArguments = win32::programArguments();
        ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
    }

    void TearDown() override {
        for (const auto& [variable, value] : savedEnvironment) {
            if (value)
                setenv(variable.c_str(), value->c_str(), 1);
            else
                unsetenv(variable.c_str());
        }
        // The reload comes after the variables are back, so the kernel does not go on with this
        // test's settings.
        win32::settings::reload();
        win32::setProgramArguments(savedArguments);
        SetCurrentDirectoryA("C:\\");
        // With an error code, remove_all reports a failure here instead of throwing.
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    // Writes the settings file and makes the kernel read it again.
    void applySettings() {
        ASSERT_TRUE(settings.save(root + "/config/mavlet/platform.ini"));
        win32::settings::reload();
    }

    // A file below the C: drive's folder, by POSIX path relative to it.
    void makeFile(const std::string& relative, const std::string& bytes = "") {
        const std::filesystem::path path = driveC + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    void makeFolder(const std::string& relative) {
        std::filesystem::create_directories(driveC + "/" + relative);
    }

    // A missing file reads as an empty string; existsOnDisk tells the two apart.
    std::string contents(const std::string& relative) const {
        std::ifstream in(driveC + "/" + relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // lstat does not follow a link, so a dangling one still counts as existing.
    bool existsOnDisk(const std::string& relative) const {
        struct stat info {};
        return lstat((driveC + "/" + relative).c_str(), &info) == 0;
    }

    std::string root;
    std::string driveC;
    win32::IniFile settings;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment;
    std::vector<std::string> savedArguments;
};
