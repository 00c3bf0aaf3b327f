// The string table: Key=Value lines looked up by key, ignoring ASCII case, with a default for a missing key; and the
// name of the language chosen in the settings file.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/IniStore.h"

namespace norvane {

inline constexpr std::u16string_view kLanguageSection = u"General";
inline constexpr std::u16string_view kCurrentLanguageKey = u"CurrentLanguage";
inline constexpr std::u16string_view kDefaultLanguageName = u"Default(English)";
// The language names the Language menu writes. Only English changes anything: every other name, the default
// included, gives the built-in (Chinese) table.
inline constexpr std::u16string_view kEnglishLanguageName = u"English";
inline constexpr std::u16string_view kChineseLanguageName = u"Chinese";

class StringTable {
  public:
    // Lines end at CR LF, LF or a lone CR.
    static StringTable Parse(std::u16string_view text);
    static StringTable FromLines(std::span<const std::u16string> lines);

    // A line counts only when it holds "=": the key is what precedes the first "=", the value all that follows it,
    // neither trimmed. A key already present (ignoring ASCII case) keeps its first value.
    void AddLine(std::u16string_view line);

    // The value of the first line whose key equals `key` ignoring ASCII case, or null.
    const std::u16string* Find(std::u16string_view key) const;
    std::size_t Size() const { return values_.size(); }

  private:
    // Keyed by the ASCII-folded key, so equal folds are one entry and the first line to arrive holds it.
    std::unordered_map<std::u16string, std::u16string> values_;
};

std::u16string GetLanguageString(const StringTable& table, std::u16string_view key, std::u16string_view defaultText);

// "Default(English)" when the settings file does not exist, else its CurrentLanguage value with that default.
std::u16string ReadCurrentLanguage(IniStore& ini);

// Whether the language name asks for the built-in table: all names but English (ignoring ASCII case) do.
bool UsesBuiltInTable(std::u16string_view languageName);

}  // namespace norvane
