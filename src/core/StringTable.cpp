// The string table and the current language setting.
#include "core/StringTable.h"

#include "core/TextCompare.h"

namespace norvane {

// The text is split at each CR or LF, and each piece is passed to AddLine. Blank pieces, such as
// the one between two LFs, carry no "=" and are dropped there. A break at the very end adds no
// extra line, because the loop stops once start reaches the size.
StringTable StringTable::Parse(std::u16string_view text) {
    StringTable table;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            table.AddLine(text.substr(start));
            break;
        }
        table.AddLine(text.substr(start, end - start));
        start = end + 1;
        // A CR directly followed by LF is one break: for "a=1\r\nb=2" the LF is skipped, so the
        // next line starts at "b".
        if (text[end] == u'\r' && start < text.size() && text[start] == u'\n') {
            ++start;
        }
    }
    return table;
}

// Lines pass through the same AddLine rule, so a later duplicate key loses here as well.
StringTable StringTable::FromLines(std::span<const std::u16string> lines) {
    StringTable table;
    for (const std::u16string& line : lines) {
        table.AddLine(line);
    }
    return table;
}

void StringTable::AddLine(std::u16string_view line) {
    const std::size_t separator = line.find(u'=');
    if (separator == std::u16string_view::npos) {
        return;
    }
    // try_emplace never overwrites, so after "Title=A" and "TITLE=B" the key "title" keeps "A".
    // Only the first "=" splits, so "k=a=b" stores "a=b".
    values_.try_emplace(FoldAsciiCase(line.substr(0, separator)), line.substr(separator + 1));
}

const std::u16string* StringTable::Find(std::u16string_view key) const {
    // The query is folded the same way as stored keys, so "TITLE" finds "title". Letters outside
    // A-Z must match exactly.
    const auto found = values_.find(FoldAsciiCase(key));
    return found == values_.end() ? nullptr : &found->second;
}

std::u16string GetLanguageString(const StringTable& table, std::u16string_view key, std::u16string_view defaultText) {
    const std::u16string* value = table.Find(key);
    // A key that is present wins even when its value is empty; the default is used only when Find
    // gives null.
    return value != nullptr ? *value : std::u16string(defaultText);
}

std::u16string ReadCurrentLanguage(IniStore& ini) {
    if (!ini.FileExists()) {
        return std::u16string(kDefaultLanguageName);
    }
    // The default also applies when the file exists but ReadString gives no value for the key.
    return ini.ReadString(kLanguageSection, kCurrentLanguageKey).value_or(std::u16string(kDefaultLanguageName));
}

bool UsesBuiltInTable(std::u16string_view languageName) {
    // "Default(English)", "Chinese" and any unknown name all return true; only "English", in any
    // ASCII case, returns false.
    return !EqualsIgnoringAsciiCase(languageName, kEnglishLanguageName);
}

}  // namespace norvane
