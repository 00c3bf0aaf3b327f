// Tests for the library tree: ordering moves, moves between parents, removal, and the parent pointers after each.
#include "core/DataTree.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace norvane {
namespace {

// Collects each child's Caption in index order, so a whole sibling order can be checked with one
// EXPECT_EQ against a literal vector.
std::vector<std::u16string> Captions(const DataItem& parent) {
    std::vector<std::u16string> captions;
    for (std::size_t i = 0; i < parent.Count(); ++i) {
        captions.push_back(parent.ChildAt(i).Caption);
    }
    return captions;
}

// Every child must point back at its parent and know its own position.
void ExpectLinked(const DataItem& parent) {
    for (std::size_t i = 0; i < parent.Count(); ++i) {
        const DataItem& child = parent.ChildAt(i);
        EXPECT_EQ(child.Parent(), &parent) << "child " << i;
        EXPECT_EQ(child.Index(), i) << "child " << i;
        // Recurses so that grandchildren are checked as well; a move that leaves a stale Parent or
        // Index anywhere below the parent fails here.
        ExpectLinked(child);
    }
}

// Every folder made here gets an empty hint, kDefaultListWidth as Tag and 24 as HelpContext;
// returning Append's reference lets a test add texts under the new folder at once.
DataItem& AddFolder(DataItem& root, std::u16string caption) {
    return root.Append(MakeFolder(std::move(caption), u"", kDefaultListWidth, 24));
}

// A root with folders a, b, c, d.
void FillAbcd(DataItem& root) {
    // Appended in order, so a sits at index 0 and d at index 3; the positions used by the tests
    // below count from this layout.
    for (const char16_t* caption : {u"a", u"b", u"c", u"d"}) {
        AddFolder(root, caption);
    }
}

// Folders keep the tag and help context they are given. MakeText takes no tag, so its Tag is 0 and
// its third argument becomes HelpContext. A newly made node has no parent.
TEST(DataTreeTest, FactoriesGiveTheKindsTheirFields) {
    const auto folder = MakeFolder(u"Mail", u"notes", 250, 36);
    EXPECT_TRUE(folder->IsFolder());
    EXPECT_FALSE(folder->IsText());
    EXPECT_EQ(folder->ImageIndex, kImageIndexFolder);
    EXPECT_EQ(folder->Tag, 250);
    EXPECT_EQ(folder->HelpContext, 36);
    EXPECT_EQ(folder->Hint, u"notes");
    EXPECT_EQ(folder->Parent(), nullptr);

    const auto text = MakeText(u"Greeting", u"AQAAAA==", 7);
    EXPECT_TRUE(text->IsText());
    EXPECT_EQ(text->ImageIndex, kImageIndexText);
    EXPECT_EQ(text->Tag, 0);
    EXPECT_EQ(text->HelpContext, 7);
    EXPECT_EQ(text->Hint, u"AQAAAA==");
}

TEST(DataTreeTest, InsertPlacesAndLinksTheNode) {
    DataItem root;
    FillAbcd(root);
    // Inserting at 0 puts x first. Inserting at 3 (after x, a, b) puts y before c. Inserting at
    // Count() appends, so Count() is a valid position.
    DataItem& x = root.Insert(0, MakeFolder(u"x", u"", 200, 0));
    DataItem& y = root.Insert(3, MakeFolder(u"y", u"", 200, 0));
    root.Insert(root.Count(), MakeFolder(u"z", u"", 200, 0));
    EXPECT_EQ(Captions(root), (std::vector<std::u16string>{u"x", u"a", u"b", u"y", u"c", u"d", u"z"}));
    // The references returned by Insert stay valid and report current indices: y is still at 3,
    // although x was inserted before it.
    EXPECT_EQ(x.Index(), 0u);
    EXPECT_EQ(y.Index(), 3u);
    ExpectLinked(root);
}

TEST(DataTreeTest, InsertRefusesABadPositionOrNoNode) {
    DataItem root;
    FillAbcd(root);
    // With four children, 4 is the last valid position, so 5 throws out_of_range. A null node
    // throws invalid_argument. Neither call leaves a partial change, as the caption check shows.
    EXPECT_THROW(root.Insert(5, MakeFolder(u"x", u"", 200, 0)), std::out_of_range);
    EXPECT_THROW(root.Append(nullptr), std::invalid_argument);
    EXPECT_EQ(Captions(root), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
}

TEST(DataTreeTest, MoveToReordersSiblings) {
    struct MoveCase {
        std::size_t From;
        std::size_t To;
        std::vector<std::u16string> Expected;
    };
    // Each case starts from a fresh a, b, c, d. To is the moved node's final index, not the gap it
    // lands before: moving 0 to 2 gives b, c, a, d.
    const MoveCase cases[] = {
        {0, 2, {u"b", u"c", u"a", u"d"}},
        {3, 0, {u"d", u"a", u"b", u"c"}},
        {2, 1, {u"a", u"c", u"b", u"d"}},
        {1, 1, {u"a", u"b", u"c", u"d"}},
        {0, 3, {u"b", u"c", u"d", u"a"}},
        // Beyond the last position: clamped to it.
        {1, 99, {u"a", u"c", u"d", u"b"}},
    };
    for (const MoveCase& c : cases) {
        DataItem root;
        FillAbcd(root);
        DataItem& moved = root.ChildAt(c.From);
        moved.MoveTo(c.To);
        EXPECT_EQ(Captions(root), c.Expected) << c.From << " -> " << c.To;
        // To is clamped to the last index: for {1, 99}, min(99, 3) = 3. The very same node must be
        // found there, which shows it was moved and not copied.
        EXPECT_EQ(&root.ChildAt(std::min<std::size_t>(c.To, 3)), &moved);
        ExpectLinked(root);
    }
}

// A text moved under another folder lands after that folder's two texts (index 2), keeps its Hint,
// and leaves first with only Reply.
TEST(DataTreeTest, MoveToEndOfAnotherFolderRelinksTheText) {
    DataItem root;
    DataItem& first = AddFolder(root, u"first");
    DataItem& second = AddFolder(root, u"second");
    DataItem& letter = first.Append(MakeText(u"Letter", u"one", 0));
    first.Append(MakeText(u"Reply", u"two", 0));
    second.Append(MakeText(u"letter", u"three", 0));
    second.Append(MakeText(u"Letter", u"four", 0));

    letter.MoveToEndOf(second);

    EXPECT_EQ(letter.Parent(), &second);
    EXPECT_EQ(letter.Index(), 2u);
    EXPECT_EQ(Captions(first), (std::vector<std::u16string>{u"Reply"}));
    // Same-named texts live side by side: a move renames nothing.
    EXPECT_EQ(Captions(second), (std::vector<std::u16string>{u"letter", u"Letter", u"Letter"}));
    EXPECT_EQ(letter.Hint, u"one");
    ExpectLinked(root);
}

TEST(DataTreeTest, MoveToEndOfTheSameParentMovesToTheEnd) {
    DataItem root;
    FillAbcd(root);
    // Moving to the end of its own parent works like MoveTo of the last index: b goes from 1 to 3,
    // and c and d shift down.
    root.ChildAt(1).MoveToEndOf(root);
    EXPECT_EQ(Captions(root), (std::vector<std::u16string>{u"a", u"c", u"d", u"b"}));
    ExpectLinked(root);
}

// Each refused move throws logic_error: a folder into itself, into its own child, the root into a
// child, and reordering the root, which has no parent. The tree stays as it was.
TEST(DataTreeTest, MovesThatWouldBreakTheTreeAreRefused) {
    DataItem root;
    FillAbcd(root);
    DataItem& a = root.ChildAt(0);
    DataItem& text = a.Append(MakeText(u"t", u"", 0));
    EXPECT_THROW(a.MoveToEndOf(a), std::logic_error);
    EXPECT_THROW(a.MoveToEndOf(text), std::logic_error);
    EXPECT_THROW(root.MoveToEndOf(a), std::logic_error);
    EXPECT_THROW(root.MoveTo(1), std::logic_error);
    EXPECT_EQ(Captions(root), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(text.Parent(), &a);
    ExpectLinked(root);
}

// Removing b also drops its two texts. The remaining siblings are re-indexed, so ExpectLinked
// finds c at 1 and d at 2.
TEST(DataTreeTest, RemoveAtTakesTheNodeWithItsChildren) {
    DataItem root;
    FillAbcd(root);
    root.ChildAt(1).Append(MakeText(u"t1", u"", 0));
    root.ChildAt(1).Append(MakeText(u"t2", u"", 0));
    root.RemoveAt(1);
    EXPECT_EQ(Captions(root), (std::vector<std::u16string>{u"a", u"c", u"d"}));
    ExpectLinked(root);
    // Three children remain, so index 3 is out of range, and the failed call leaves the count at
    // 3.
    EXPECT_THROW(root.RemoveAt(3), std::out_of_range);
    EXPECT_EQ(root.Count(), 3u);

    root.Clear();
    EXPECT_EQ(root.Count(), 0u);
}

}  // namespace
}  // namespace norvane
