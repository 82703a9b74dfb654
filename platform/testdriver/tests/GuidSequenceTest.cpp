// CoCreateGuid in a test: the GUIDs of the test's sequence in order (a null
// one among them), then random ones again.

#include "platform/testdriver/Guids.h"
#include "platform/testdriver/SessionTest.h"

#include <gtest/gtest.h>

namespace {

using namespace testdriver;

using GuidSequenceTest = SessionTest;

TEST_F(GuidSequenceTest, CoCreateGuidAnswersTheSequenceThenRandomOnes) {
    const GUID first = {0x5525704D, 0xCCAC, 0x11D5, {0x8C, 0x4F, 0x82, 0xEE, 0x23, 0x00, 0x00, 0x01}};
    setGuidSequence({first, IID_NULL});
    GUID made{};
    ASSERT_EQ(CoCreateGuid(&made), S_OK);
    EXPECT_TRUE(IsEqualGUID(made, first));
    ASSERT_EQ(CoCreateGuid(&made), S_OK);
    EXPECT_TRUE(IsEqualGUID(made, IID_NULL));

    GUID a{}, b{};
    ASSERT_EQ(CoCreateGuid(&a), S_OK);
    ASSERT_EQ(CoCreateGuid(&b), S_OK);
    EXPECT_FALSE(IsEqualGUID(a, b));
    EXPECT_EQ(a.Data3 >> 12, 4); // a random (version 4) GUID
}

TEST(GuidSequenceEndTest, ASequenceEndsWithItsSession) {
    {
        Session session;
        setGuidSequence({IID_NULL, IID_NULL});
    }
    GUID made{};
    ASSERT_EQ(CoCreateGuid(&made), S_OK);
    EXPECT_FALSE(IsEqualGUID(made, IID_NULL));
}

} // namespace
