// Tests for the library a new user starts with: folder names and fields, and the steps of the example texts.
#include "core/DefaultLibrary.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <utility>

#include "core/BuiltInStrings.h"
#include "core/ProductInfo.h"
#include "core/TextInfo.h"

namespace norvane {
namespace {

// Holds the only step fields that differ across the example texts; ExpectSteps checks the other
// fields against fixed values.
struct ExpectedStep {
    std::int32_t Category;
    std::u16string_view Text;
    std::uint8_t KeyValue;
    std::u16string_view KeyName;
};

// Decodes the text's Hint and requires it to be intact and of kTextInfoVersion. It then compares
// each step in order, and also requires Count 1, WaitingTime 100 and no Ctrl, Alt or Shift on
// every step.
void ExpectSteps(const DataItem& text, const std::vector<ExpectedStep>& expected) {
    const DecodedTextInfo decoded = DecodeTextInfo(text.Hint);
    EXPECT_TRUE(decoded.Intact);
    EXPECT_EQ(decoded.Version, kTextInfoVersion);
    // This is ASSERT, not EXPECT: on a size mismatch the test stops before the loop can index past
    // decoded.Steps.
    ASSERT_EQ(decoded.Steps.size(), expected.size()) << "text " << text.Index();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TKeyInfo& step = decoded.Steps[i];
        EXPECT_EQ(step.ItemInfo.Category, expected[i].Category) << i;
        EXPECT_EQ(step.Text(), expected[i].Text) << i;
        EXPECT_EQ(step.ItemInfo.KeyValue, expected[i].KeyValue) << i;
        EXPECT_EQ(std::u16string_view(step.ItemInfo.KeyName), expected[i].KeyName) << i;
        EXPECT_EQ(step.ItemInfo.Count, 1) << i;
        EXPECT_EQ(step.ItemInfo.WaitingTime, 100) << i;
        EXPECT_EQ(step.ItemInfo.Ctrl, 0) << i;
        EXPECT_EQ(step.ItemInfo.Alt, 0) << i;
        EXPECT_EQ(step.ItemInfo.Shift, 0) << i;
    }
}

// The Chinese names with another folder name.
DefaultLibraryStrings Names(std::u16string_view myTexts) {
    // Starts from the built-in table's names and replaces only MyTexts. The numbered folders then
    // take the given name, while the examples folder and its texts keep the built-in captions.
    DefaultLibraryStrings names = ComputeLanguageStrings(BuiltInTable()).DefaultLibrary;
    names.MyTexts = myTexts;
    return names;
}

TEST(DefaultLibraryTest, TenFoldersWithTheExamplesLast) {
    // 144 DPI: the 24-pixel row becomes 36.
    const DefaultLibrary library = BuildDefaultLibrary(Names(u"My texts"), 36);
    const DataItem& root = *library.Root;
    // Nine numbered folders plus the examples folder. SelectedIndex points at the last one, index
    // 9.
    ASSERT_EQ(root.Count(), 10u);
    EXPECT_EQ(library.SelectedIndex, 9u);
    for (std::size_t i = 0; i < root.Count(); ++i) {
        const DataItem& folder = root.ChildAt(i);
        // Folder i gets the name, a space and the digit i + 1, so i = 0 gives "My texts 1" and i =
        // 8 gives "My texts 9". Adding i to u'1' only works for single digits, which covers the
        // nine folders. Index 9 keeps its built-in caption.
        const std::u16string expected =
            i < 9 ? u"My texts " + std::u16string(1, static_cast<char16_t>(u'1' + i)) : std::u16string(u"我的程序");
        EXPECT_EQ(folder.Caption, expected);
        EXPECT_TRUE(folder.IsFolder());
        // Every folder is tagged 200 and stores the row height it was given as HelpContext. Only
        // the examples folder holds texts, four of them.
        EXPECT_EQ(folder.Tag, 200);
        EXPECT_EQ(folder.HelpContext, 36);
        EXPECT_EQ(folder.Hint, u"");
        EXPECT_EQ(folder.Parent(), &root);
        EXPECT_EQ(folder.Count(), i < 9 ? 0u : 4u);
    }
}

// norvane-cli's "default" and the program's first run write the same library: the built-in table's folder name,
// the row height of the density.
TEST(DefaultLibraryTest, FirstRunLibraryNamesFoldersFromTheBuiltInTableAndScalesTheRowHeight) {
    // The row height is 24 at 96 DPI and scales with density: 144 gives 36 and 120 gives 30. The
    // first and the last folder are both checked.
    for (const auto& [dpi, rowHeight] : {std::pair{96, 24}, std::pair{144, 36}, std::pair{120, 30}}) {
        const DefaultLibrary library = BuildFirstRunLibrary(dpi);
        ASSERT_EQ(library.Root->Count(), kDefaultFolderCount);
        EXPECT_EQ(library.Root->ChildAt(0).Caption, u"我的文本 1") << dpi;
        EXPECT_EQ(library.Root->ChildAt(0).HelpContext, rowHeight) << dpi;
        EXPECT_EQ(library.Root->ChildAt(9).HelpContext, rowHeight) << dpi;
    }
}

// Only English names the library in English; every other language name, as the interface, gives the built-in names.
TEST(DefaultLibraryTest, FirstRunLibraryIsNamedInTheChosenLanguage) {
    struct Case {
        std::u16string_view Language;
        std::u16string_view FirstFolder;
        std::u16string_view Examples;
        std::u16string_view FirstText;
    };
    const Case cases[] = {
        {u"Default(English)", u"我的文本 1", u"我的程序", u"网站"},
        {u"Chinese", u"我的文本 1", u"我的程序", u"网站"},
        {u"English", u"My Texts 1", u"My Program", u"Website"},
    };
    for (const Case& c : cases) {
        // The examples folder is found through SelectedIndex, not a fixed index, so the check
        // holds whatever position the builder reports.
        const DefaultLibrary library = BuildFirstRunLibrary(96, c.Language);
        const DataItem& examples = library.Root->ChildAt(library.SelectedIndex);
        EXPECT_EQ(library.Root->ChildAt(0).Caption, c.FirstFolder);
        EXPECT_EQ(examples.Caption, c.Examples);
        EXPECT_EQ(examples.ChildAt(0).Caption, c.FirstText);
    }
}

TEST(DefaultLibraryTest, ExampleTextsPlayTheProductDetails) {
    // Naming the folders "Texte" shows that only the numbered folders take MyTexts: folder 0
    // becomes "Texte 1", while the example texts keep their built-in captions.
    const DefaultLibrary library = BuildDefaultLibrary(Names(u"Texte"), 24);
    const DataItem& examples = library.Root->ChildAt(library.SelectedIndex);
    ASSERT_EQ(examples.Count(), 4u);
    const std::u16string_view names[] = {u"网站", u"邮箱", u"简介", u"多个文本信息"};
    for (std::size_t i = 0; i < 4; ++i) {
        const DataItem& text = examples.ChildAt(i);
        EXPECT_EQ(text.Caption, names[i]);
        EXPECT_TRUE(text.IsText());
        // Texts carry Tag 0 and HelpContext 0, unlike folders, which hold 200 and the row height.
        EXPECT_EQ(text.Tag, 0);
        EXPECT_EQ(text.HelpContext, 0);
        EXPECT_EQ(text.Parent(), &examples);
    }
    EXPECT_EQ(library.Root->ChildAt(0).Caption, u"Texte 1");

    // The first three texts each type one product string. The fourth types all three, with a Tab
    // keystroke (key value 9) between them, five steps in all.
    ExpectSteps(examples.ChildAt(0), {{kCategoryText, kProductWebAddress, 0, u""}});
    ExpectSteps(examples.ChildAt(1), {{kCategoryText, kProductSupportMail, 0, u""}});
    ExpectSteps(examples.ChildAt(2), {{kCategoryText, kProductDescription, 0, u""}});
    ExpectSteps(examples.ChildAt(3), {
                                         {kCategoryText, kProductWebAddress, 0, u""},
                                         {kCategoryKeystroke, u"", 9, u"Tab"},
                                         {kCategoryText, kProductSupportMail, 0, u""},
                                         {kCategoryKeystroke, u"", 9, u"Tab"},
                                         {kCategoryText, kProductDescription, 0, u""},
                                     });
    // Pins the product strings themselves, so a change to them shows here as well as in the steps
    // above.
    EXPECT_EQ(kProductWebAddress, u"https://norvane.example/");
    EXPECT_EQ(kProductSupportMail, u"support@norvane.example");
}

}  // namespace
}  // namespace norvane
