#pragma once

// Fixtures of the data tier's tests.

#include <string>

#include "datatier/model/FormCatalog.h"
#include "platform/testdriver/SessionTest.h"

namespace datatiertest {

// A platform session whose program folder, and so the installation, holds a
// fresh copy of the sample installation; the user's data folder is on the
// session's C: drive. The data tier's singletons are freed after each test.
class InstalledTest : public testdriver::SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file of the session by its Windows path.
    static void writeFile(const std::string& windowsPath, const std::string& bytes);
    static std::string readFile(const std::string& windowsPath);
    static const char* const kInstallation; // the installation's Windows folder
};

// The small catalog the model's tests build returns from: a taxpayer form
// with text, SSN, check-box, list and calculated fields, a W-2 with three
// copies at most, and a state form.
DataMgmt::FormCatalogPtr sampleCatalog();

// Frees the data manager after each test of the model.
class ModelTest : public ::testing::Test {
protected:
    void TearDown() override;
};

} // namespace datatiertest
