// The instance name and the window markers.
#include "core/Instance.h"

#include <gtest/gtest.h>

#include "core/Digest.h"

namespace norvane {
namespace {

TEST(InstanceTest, NameIsThePathDigestFollowedByTheProductName) {
    const std::u16string path = u"C:\\Program Files\\Norvane\\Norvane.exe";
    // The whole path goes into the digest, so the same program in another folder gets another
    // name.
    EXPECT_EQ(InstanceName(path), DigestText(path) + u"Norvane");
    // That is 32 characters of digest text followed by the seven characters of the product name.
    EXPECT_EQ(InstanceName(path).size(), 32u + 7u);
    // Another folder is another instance.
    EXPECT_NE(InstanceName(path), InstanceName(u"D:\\Tools\\Norvane.exe"));
}

TEST(InstanceTest, MutexNameFollowsTheInstanceName) {
    const std::u16string name = InstanceName(u"C:\\a\\Norvane.exe");
    EXPECT_EQ(InstanceMutexName(name), u"Local\\" + name + u".Instance");
}

TEST(InstanceTest, MarkersStayInTheirRange) {
    // A fixed seed makes the 10000 draws the same on every run.
    std::mt19937 random(7);
    for (int i = 0; i < 10000; ++i) {
        const std::uint32_t marker = DrawWindowMarker(kMainWindowMarkerBase, random);
        ASSERT_GE(marker, 0x10000000u);
        ASSERT_LE(marker, 0x1FFFFFFEu);
        ASSERT_TRUE(IsMarkerOf(kMainWindowMarkerBase, marker));
        ASSERT_FALSE(IsMarkerOf(kMenuWindowMarkerBase, marker));
    }
    // 0x1FFFFFFE is the highest accepted value, so 0x1FFFFFFF is rejected, as is any value below
    // 0x10000000.
    EXPECT_FALSE(IsMarkerOf(kMainWindowMarkerBase, 0x0FFFFFFF));
    EXPECT_FALSE(IsMarkerOf(kMainWindowMarkerBase, 0x1FFFFFFF));
    EXPECT_TRUE(IsMarkerOf(kMenuWindowMarkerBase, 0x2FFFFFFE));
}

}  // namespace
}  // namespace norvane
