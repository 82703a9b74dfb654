#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "datatier/base/MavletException.h"
#include "datatier/base/Primitives.h"

namespace {

using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;
using Primitives::MVImmutableTopicIdentifier;

TEST(MavletException, CarriesTextClassAndMethod) {
    Exceptions::MavletException full("Position greater than number of components", "MvcContainer", "add");
    EXPECT_EQ(full.getErrorText(), "Position greater than number of components");
    EXPECT_EQ(full.getClassName(), "MvcContainer");
    EXPECT_EQ(full.getMethodName(), "add");
    EXPECT_STREQ(full.what(), "Position greater than number of components");
    EXPECT_EQ(full.getDisplayText(), "Position greater than number of components\n (see MvcContainer::add())");

    Exceptions::MavletException textOnly("bad");
    EXPECT_EQ(textOnly.getErrorText(), "bad");
    EXPECT_EQ(textOnly.getClassName(), "");
    EXPECT_EQ(textOnly.getMethodName(), "");
}

TEST(Identifiers, ValidityEqualityAndOrderGoByTheId) {
    EXPECT_FALSE(MVImmutableIdentifier().isValid());
    EXPECT_FALSE(MVImmutableFormIdentifier().isValid());
    EXPECT_FALSE(MVImmutableTopicIdentifier().isValid());
    EXPECT_TRUE(MVImmutableIdentifier(1).isValid());
    EXPECT_TRUE(MVImmutableIdentifier(-4).isValid());

    EXPECT_EQ(MVImmutableIdentifier(92), MVImmutableIdentifier(92));
    EXPECT_NE(MVImmutableIdentifier(92), MVImmutableIdentifier(93));
    EXPECT_LT(MVImmutableIdentifier(92), MVImmutableIdentifier(93));
    // The form flag plays no part in identity.
    EXPECT_EQ(MVImmutableFormIdentifier(92, false), MVImmutableFormIdentifier(92, true));

    std::set<MVImmutableIdentifier> ids{3, 1, 2, 1};
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids.begin()->getImmutableID(), 1);
}

TEST(Identifiers, CopiesAreIndependentValues) {
    MVImmutableFormIdentifier a(92, true);
    MVImmutableFormIdentifier b = a;
    a = MVImmutableFormIdentifier(7, false);
    EXPECT_EQ(b.getImmutableID(), 92);
    EXPECT_TRUE(b.getFlag());
    EXPECT_EQ(a.getImmutableID(), 7);
}

TEST(Identifiers, WriteTheirIdInDecimal) {
    std::ostringstream out;
    out << "#" << MVImmutableIdentifier(1234);
    EXPECT_EQ(out.str(), "#1234");
}

TEST(StringPtr, NullMeansAbsent) {
    Primitives::StringPtr absent;
    Primitives::StringPtr text(new std::string("X"));
    EXPECT_TRUE(absent.isNull());
    EXPECT_EQ(*text, "X");
}

} // namespace
