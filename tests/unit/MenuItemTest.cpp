// The menu model: positions among siblings, the rows a level shows, lookup by name.
#include "core/MenuItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace norvane {
namespace {

// The hidden child is left out of VisibleChildren but MenuIndex still counts it. So the separator
// after it is at index 2, not 1, and the root, which has no parent, reports -1.
TEST(MenuItem, HiddenChildIsNoRowButStillCountsForTheMenuIndex) {
    MenuItem menu;
    MenuItem& first = menu.Add(u"New Folder...", "MnNewFolder");
    MenuItem& hidden = menu.Add(u"Change Password...", "MnChangePassword");
    menu.AddLine();
    MenuItem& last = menu.Add(u"Skin Color...", "MnSkinColor");
    hidden.Visible = false;

    const std::vector<MenuItem*> rows = menu.VisibleChildren();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], &first);
    EXPECT_TRUE(rows[1]->IsLine());
    EXPECT_EQ(rows[2], &last);
    EXPECT_EQ(first.MenuIndex(), 0);
    EXPECT_EQ(hidden.MenuIndex(), 1);
    EXPECT_EQ(rows[1]->MenuIndex(), 2);
    EXPECT_EQ(last.MenuIndex(), 3);
    EXPECT_EQ(menu.MenuIndex(), -1);
    EXPECT_EQ(last.Parent(), &menu);
}

// Only the exact caption "-" makes a separator; a longer run of dashes, an empty caption or a
// trailing space all leave an ordinary item.
TEST(MenuItem, OnlyASingleDashIsASeparator) {
    EXPECT_TRUE(MenuItem(u"-").IsLine());
    EXPECT_FALSE(MenuItem(u"--").IsLine());
    EXPECT_FALSE(MenuItem(u"").IsLine());
    EXPECT_FALSE(MenuItem(u"- ").IsLine());
}

// The nested "MnShowFolder1" and the top-level "MnShowFolder" are told apart by their exact names.
// A search started at "settings" does not climb to its siblings.
TEST(MenuItem, FindByNameSearchesTheWholeTreeDepthFirst) {
    MenuItem menu(u"", "PMenuMain");
    MenuItem& settings = menu.Add(u"Settings", "MnSettings");
    MenuItem& nested = settings.Add(u"Show Folder", "MnShowFolder1");
    menu.Add(u"Show Folder", "MnShowFolder");
    menu.Add(u"Unnamed");

    EXPECT_EQ(menu.FindByName("PMenuMain"), &menu);
    EXPECT_EQ(menu.FindByName("MnShowFolder1"), &nested);
    EXPECT_EQ(menu.FindByName("MnShowFolder")->Parent(), &menu);
    EXPECT_EQ(settings.FindByName("MnShowFolder"), nullptr);  // only below the item asked
    EXPECT_EQ(menu.FindByName("MnMissing"), nullptr);
    EXPECT_EQ(menu.FindByName(""), nullptr) << "an empty name must not match the unnamed entries";
}

// Add turns down an empty pointer with invalid_argument rather than storing it. ChildAt throws
// out_of_range one past the last child instead of handing back a reference.
TEST(MenuItem, ChildrenAreOwnedOnceAndReachedOnlyInsideTheirRange) {
    MenuItem menu;
    EXPECT_THROW(menu.Add(std::unique_ptr<MenuItem>()), std::invalid_argument);
    menu.Add(u"Exit");
    EXPECT_FALSE(menu.ChildAt(0).HasChildren());
    EXPECT_TRUE(menu.HasChildren());
    EXPECT_THROW(menu.ChildAt(1), std::out_of_range);
}

}  // namespace
}  // namespace norvane
