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

constexpr std::u16string_view kExamplesFolder = u"我的程序";
constexpr std::uint8_t kTabKey = 9;

std::u16string OneStep(std::u16string_view text) {
    const KeyInfoList steps{TKeyInfo::MakeText(text, kDefaultStepWaitingTime)};
    return EncodeTextInfo(steps);
}

TKeyInfo TabStep() {
    return TKeyInfo::MakeKeystroke(kTabKey, u"Tab", false, false, false, kDefaultStepWaitingTime);
}

}  // namespace

DefaultLibrary BuildDefaultLibrary(std::u16string_view myTextsName, std::int32_t rowHeight) {
    auto root = std::make_unique<DataItem>();
    for (std::size_t i = 0; i < kDefaultFolderCount; ++i) {
        const std::string number = std::to_string(i + 1);
        std::u16string caption = std::u16string(myTextsName) + u" " + std::u16string(number.begin(), number.end());
        root->Append(MakeFolder(std::move(caption), u"", kDefaultListWidth, rowHeight));
    }
    const std::size_t examplesIndex = kDefaultFolderCount - 1;
    DataItem& examples = root->ChildAt(examplesIndex);
    examples.Caption = kExamplesFolder;

    const KeyInfoList allSteps{
        TKeyInfo::MakeText(kProductWebAddress, kDefaultStepWaitingTime),  TabStep(),
        TKeyInfo::MakeText(kProductSupportMail, kDefaultStepWaitingTime), TabStep(),
        TKeyInfo::MakeText(kProductDescription, kDefaultStepWaitingTime),
    };
    examples.Append(MakeText(u"网站", OneStep(kProductWebAddress), 0));
    examples.Append(MakeText(u"邮箱", OneStep(kProductSupportMail), 0));
    examples.Append(MakeText(u"简介", OneStep(kProductDescription), 0));
    examples.Append(MakeText(u"多个文本信息", EncodeTextInfo(allSteps), 0));
    return {std::move(root), examplesIndex};
}

DefaultLibrary BuildFirstRunLibrary(int dpi) {
    constexpr int kRowHeightUnits = 24;
    return BuildDefaultLibrary(ComputeLanguageStrings(BuiltInTable()).Shared.My_Texts_Str,
                               PixelsFromUnits(kRowHeightUnits, dpi));
}

}  // namespace norvane
