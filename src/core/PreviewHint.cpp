// The preview hint's string and placement arithmetic.
#include "core/PreviewHint.h"

#include <algorithm>

#include "core/TextInfo.h"

namespace norvane {
namespace {

// Builds a text's preview string, cuts it to length for the hint, and computes the hint's box.
// HintMaxSize caps PlaceHint's box. PlaceHint moves the box left of the point, or above the label
// row, when it would pass the work area's right or bottom edge. The surrogate tests keep the cut
// from splitting a pair.
bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string TextInfoToPreview(std::u16string_view textInfo, const MouseKindNames& mouseKindNames) {
    std::u16string preview;
    for (const TKeyInfo& step : DecodeTextInfo(textInfo).Steps) {
        preview += StepContentText(step, mouseKindNames);
    }
    return preview;
}

std::u16string PreviewHintText(std::u16string preview) {
    if (preview.size() <= kPreviewMaxUnits) {
        return preview;
    }
    std::size_t cut = kPreviewMaxUnits;
    // Example: if index 1999 holds a high surrogate and index 2000 its low half, cut drops to
    // 1999, and the result is 1999 units followed by "...".
    if (IsHighSurrogate(preview[cut - 1]) && IsLowSurrogate(preview[cut])) {
        --cut;
    }
    preview.resize(cut);
    preview += u"...";
    return preview;
}

Size HintMaxSize(const Rect& workArea, int itemHeight) {
    return Size{std::max(0, workArea.Width() / 2 - 2 * itemHeight),
                std::max(0, workArea.Height() / 2 - 2 * itemHeight)};
}

Rect PlaceHint(Point pt, Size textSize, const Rect& workArea, int itemHeight) {
    const Size most = HintMaxSize(workArea, itemHeight);
    const int width = std::min(textSize.Width + kHintPadding, most.Width);
    const int height = std::min(textSize.Height + kHintPadding, most.Height);
    // Example: with the work area's right edge at 1000, pt.X 900 and width 150, the box would
    // reach 1050, so left becomes 750 and the box ends at pt.X.
    const int left = pt.X + width <= workArea.Right ? pt.X : pt.X - width;
    const int top =
        pt.Y + height + kHintGap <= workArea.Bottom ? pt.Y + kHintGap : pt.Y - itemHeight - height - kHintGap;
    return Rect::FromBox(left, top, width, height);
}

Rect PlaceButtonHint(Point pointer, Size textSize, const Rect& workArea, int buttonPanelHeight) {
    const int width = textSize.Width + kHintPadding;
    const int height = textSize.Height + kHintPadding;
    // This box is not capped by HintMaxSize. Example: with the right edge at 1000 and width 300, a
    // pointer at 800 gives left 700.
    const int left = pointer.X + width < workArea.Right ? pointer.X : workArea.Right - width;
    return Rect::FromBox(left, pointer.Y + buttonPanelHeight, width, height);
}

}  // namespace norvane
