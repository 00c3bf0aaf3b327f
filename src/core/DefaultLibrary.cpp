// The library a new user starts with.
#include "core/DefaultLibrary.h"

#include <string>
#include <vector>

#include "core/BuiltInStrings.h"
#include "core/Dpi.h"
#include "core/KeyInfo.h"
#include "core/LanguageStrings.h"
#include "core/ProductInfo.h"
#include "core/TextInfo.h"

namespace norvane {
namespace {

constexpr std::uint8_t kTabKey = 9;

// Text info of a single step that types the text and then waits the default time.
std::u16string OneStep(std::u16string_view text) {
    const KeyInfoList steps{TKeyInfo::MakeText(text, kDefaultStepWaitingTime)};
    return EncodeTextInfo(steps);
}

TKeyInfo TabStep() {
    // A keystroke step with shift, control and alt all off.
    return TKeyInfo::MakeKeystroke(kTabKey, u"Tab", false, false, false, kDefaultStepWaitingTime);
}

}  // namespace

DefaultLibrary BuildDefaultLibrary(const DefaultLibraryStrings& names, std::int32_t rowHeight) {
    auto root = std::make_unique<DataItem>();
    for (std::size_t i = 0; i < kDefaultFolderCount; ++i) {
        // The digits are ASCII, so widening each char to a UTF-16 unit is exact: folder 3 becomes
        // "<MyTexts> 3".
        const std::string number = std::to_string(i + 1);
        std::u16string caption = names.MyTexts + u" " + std::u16string(number.begin(), number.end());
        // Every folder stores `rowHeight` as its HelpContext.
        root->Append(MakeFolder(std::move(caption), u"", kDefaultListWidth, rowHeight));
    }
    // The last of the ten folders, index 9, becomes the examples folder; its numbered caption is
    // replaced at once.
    const std::size_t examplesIndex = kDefaultFolderCount - 1;
    DataItem& examples = root->ChildAt(examplesIndex);
    examples.Caption = names.MnMyProgram;

    // The combined example types three texts one after another, with a Tab keystroke between them.
    const KeyInfoList allSteps{
        TKeyInfo::MakeText(kProductWebAddress, kDefaultStepWaitingTime),  TabStep(),
        TKeyInfo::MakeText(kProductSupportMail, kDefaultStepWaitingTime), TabStep(),
        TKeyInfo::MakeText(kProductDescription, kDefaultStepWaitingTime),
    };
    examples.Append(MakeText(names.MnIniHomePage, OneStep(kProductWebAddress), 0));
    examples.Append(MakeText(names.MnIniEmail, OneStep(kProductSupportMail), 0));
    examples.Append(MakeText(names.MnIniDescription, OneStep(kProductDescription), 0));
    examples.Append(MakeText(names.MnMultipleText, EncodeTextInfo(allSteps), 0));
    return {std::move(root), examplesIndex};
}

DefaultLibrary BuildFirstRunLibrary(int dpi, std::u16string_view languageName) {
    constexpr int kRowHeightUnits = 24;
    const StringTable table = UsesBuiltInTable(languageName) ? BuiltInTable() : StringTable{};
    // The row height is 24 units scaled to the density: 36 pixels at 144 DPI, 24 at 96.
    return BuildDefaultLibrary(ComputeLanguageStrings(table).DefaultLibrary, PixelsFromUnits(kRowHeightUnits, dpi));
}

}  // namespace norvane
