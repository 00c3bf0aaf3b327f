// libFuzzer target for the string table: the input read as UTF-16 units and as UTF-8 text, parsed, looked up and
// composed into the program's texts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/BuiltInStrings.h"
#include "core/LanguageStrings.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/Utf.h"

namespace {

// Assertions must survive release builds, so they do not use assert().
void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void Exercise(std::u16string_view text) {
    const norvane::StringTable table = norvane::StringTable::Parse(text);
    Require(table.Size() <= text.size() + 1, "more entries than the text has room for");

    constexpr std::u16string_view kDefault = u"\x1f<default>";
    const std::u16string foldedText = norvane::FoldAsciiCase(text);
    for (const norvane::BuiltInString& entry : norvane::BuiltInStrings()) {
        const std::u16string value = norvane::GetLanguageString(table, entry.Key, kDefault);
        // A value found in the table is a piece of the input; so is its key, ignoring ASCII case.
        if (value != kDefault) {
            Require(text.find(value) != std::u16string_view::npos, "value is not a piece of the input");
            Require(foldedText.find(norvane::FoldAsciiCase(entry.Key)) != std::u16string::npos,
                    "found key is not in the input");
        }
    }
    // The first line is looked up by its own key, which must answer.
    const std::u16string_view firstLine = text.substr(0, text.find_first_of(u"\r\n"));
    const std::size_t separator = firstLine.find(u'=');
    if (separator != std::u16string_view::npos) {
        Require(norvane::GetLanguageString(table, firstLine.substr(0, separator), kDefault) ==
                    firstLine.substr(separator + 1),
                "first line does not answer its own key");
    }

    const norvane::LanguageStrings strings = norvane::ComputeLanguageStrings(table);
    Require(strings.MainWindow.LabelAppName == u"Norvane 1.1", "title label changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    Exercise(units);

    Exercise(norvane::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
