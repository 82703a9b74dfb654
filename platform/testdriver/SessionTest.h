#pragma once

// The GoogleTest fixture of tests that use the platform: each test runs in
// its own session.

#include "platform/testdriver/Session.h"

#include <gtest/gtest.h>

namespace testdriver {

class SessionTest : public ::testing::Test {
protected:
    Session session;
};

} // namespace testdriver
