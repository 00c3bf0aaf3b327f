// Tests for the string table: how lines split into keys and values, the case-blind lookup, and the language name.
#include "core/StringTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MemoryIniStore.h"
#include "core/Utf.h"

namespace norvane {
namespace {

// Returned by GetLanguageString when a key is absent, so a missing key reads differently from a
// key whose value is empty.
constexpr std::u16string_view kMissing = u"<default>";

// One lookup: Text is parsed into its own table, Key is looked up in it, and Name only labels a
// failing case.
struct LookupCase {
    std::u16string_view Name;
    std::u16string_view Text;
    std::u16string_view Key;
    std::u16string_view Expected;
};

TEST(StringTableTest, LinesSplitIntoKeysAndValues) {
    // Together the cases fix the parse rules: a line ends at CR LF, LF or a lone CR; empty lines
    // and lines without '=' add no key; the first '=' splits key from value, and a line starting
    // with '=' adds no key; spaces and NUL are kept; only ASCII letters fold for the lookup; the
    // first line for a key wins.
    const LookupCase cases[] = {
        {u"exact key", u"Public\\Ok=Fine", u"Public\\Ok", u"Fine"},
        {u"table key in lower case", u"public\\ok=Fine", u"Public\\Ok", u"Fine"},
        {u"looked-up key in upper case", u"Public\\Ok=Fine", u"PUBLIC\\OK", u"Fine"},
        {u"only ASCII letters fold", u"\u00c4=Umlaut", u"\u00e4", kMissing},
        {u"empty value is a value", u"Public\\Ok=", u"Public\\Ok", u""},
        {u"line beginning with = has no key", u"=Public\\Ok=Fine", u"Public\\Ok", kMissing},
        {u"first line of a key wins", u"Public\\Ok=First\npublic\\OK=Second", u"Public\\Ok", u"First"},
        {u"= inside the value stays", u"Formula=a=b==c", u"Formula", u"a=b==c"},
        {u"CR LF ends a line", u"A=1\r\nB=2\r\n", u"A", u"1"},
        {u"line after CR LF", u"A=1\r\nB=2\r\n", u"B", u"2"},
        {u"LF ends a line", u"A=1\nB=2", u"A", u"1"},
        {u"lone CR ends a line", u"A=1\rB=2", u"B", u"2"},
        {u"empty lines are skipped", u"\r\n\r\n\n\rA=1", u"A", u"1"},
        {u"line without =", u"Just a line\nA=1", u"Just a line", kMissing},
        {u"line without = does not hide the next", u"Just a line\nA=1", u"A", u"1"},
        {u"spaces around = belong to key and value", u"A = x \n", u"A ", u" x "},
        {u"untrimmed key does not answer the trimmed one", u"A = x \n", u"A", kMissing},
        {u"NUL is an ordinary unit", std::u16string_view(u"A\0B=1", 5), std::u16string_view(u"A\0B", 3), u"1"},
        {u"key cut at NUL is another key", std::u16string_view(u"A\0B=1", 5), u"A", kMissing},
        {u"empty table", u"", u"Public\\Ok", kMissing},
    };
    for (const LookupCase& c : cases) {
        // A fresh table per case, so a key from one case can never answer another.
        const StringTable table = StringTable::Parse(c.Text);
        // Name is UTF-16, so it is converted to UTF-8 before it goes into the failure message.
        EXPECT_EQ(GetLanguageString(table, c.Key, kMissing), c.Expected) << Utf16ToUtf8(c.Name);
    }
}

// Four lines give two keys: the line without '=' is dropped and "public\\OK" repeats the first key
// in other letters, so the first line's value stays.
TEST(StringTableTest, FromLinesTakesEachLineWhole) {
    const std::vector<std::u16string> lines = {u"Public\\Ok=Fine", u"no separator", u"public\\OK=Ignored",
                                               u"Menu\\Export=Out"};
    const StringTable table = StringTable::FromLines(lines);
    EXPECT_EQ(table.Size(), 2u);
    EXPECT_EQ(GetLanguageString(table, u"PUBLIC\\ok", kMissing), u"Fine");
    EXPECT_EQ(GetLanguageString(table, u"Menu\\Export", kMissing), u"Out");
}

// A value of 2^20 units (1,048,576) must come back whole, and raw units must not end the parse
// early.
TEST(StringTableTest, HugeLinesAndBinaryUnitsAreKept) {
    std::u16string text = u"Big=";
    text.append(1u << 20, u'x');
    text += u"\r\n";
    // Units 0 through 0x3F include LF, CR and '=', so this run splits into several short lines of
    // its own; only the line after it is checked.
    for (char16_t unit = 0; unit < 0x40; ++unit) {
        text += unit;
    }
    // A key made of a lone high surrogate and U+FFFF must be stored and matched unit for unit,
    // with no UTF-16 check.
    text += u"\n\xd800\xffff=odd\n";

    const StringTable table = StringTable::Parse(text);
    EXPECT_EQ(GetLanguageString(table, u"Big", kMissing).size(), 1u << 20);
    EXPECT_EQ(GetLanguageString(table, u"\xd800\xffff", kMissing), u"odd");
}

TEST(StringTableTest, CurrentLanguageComesFromTheSettingsFile) {
    MemoryIniStore ini;
    // With no General\CurrentLanguage entry the result is "Default(English)"; another key in the
    // same section does not change that.
    EXPECT_EQ(ReadCurrentLanguage(ini), u"Default(English)");

    ini.Put(u"General", u"SkinColor", u"1");
    EXPECT_EQ(ReadCurrentLanguage(ini), u"Default(English)");

    ini.Put(u"General", u"CurrentLanguage", u"Chinese");
    EXPECT_EQ(ReadCurrentLanguage(ini), u"Chinese");

    // A present but empty entry is returned as it is, not replaced by the default.
    ini.Put(u"General", u"CurrentLanguage", u"");
    EXPECT_EQ(ReadCurrentLanguage(ini), u"");

    // Clearing the store brings the default back.
    ini.Clear();
    EXPECT_EQ(ReadCurrentLanguage(ini), u"Default(English)");
}

}  // namespace
}  // namespace norvane
