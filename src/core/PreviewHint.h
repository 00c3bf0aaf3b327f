// The preview hint in numbers: a text's preview string and its cut, the largest box on a work area, and where the
// box of a preview and of a title button's hint goes beside the pointer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/Geometry.h"
#include "core/StepContent.h"

namespace norvane {

// The longest preview shown, in UTF-16 units, before "..." is appended.
inline constexpr std::size_t kPreviewMaxUnits = 2000;
// The gap between the pointer's row and the box, and the box's padding around its text (4 on each side).
inline constexpr int kHintGap = 8;
inline constexpr int kHintPadding = 8;

// Every step of the text info written out with no separator: the Content texts of the editor's step list, joined.
// A damaged text info previews the steps that came before the damage.
std::u16string TextInfoToPreview(std::u16string_view textInfo, const MouseKindNames& mouseKindNames);

// HintText for a preview: the preview itself, or its first 2000 units followed by "..." when it is longer. A cut
// that would keep only the first half of a surrogate pair ends before it.
std::u16string PreviewHintText(std::u16string preview);

// The largest box on a work area: half its width and height less two label heights each (halves toward zero).
Size HintMaxSize(const Rect& workArea, int itemHeight);

// The box's outer rectangle for a text that needs `textSize` (CalcHintRect's answer): its size is the text's plus
// the padding, at most `HintMaxSize`; it opens right of pt, or left of it without room, and 8 pixels below pt, or
// above the label row (pt.y − itemHeight − 8) without room. A preview passes the pointer moved down by the label
// height, so that the box opens below the label row under the pointer, or above the pointer.
Rect PlaceHint(Point pt, Size textSize, const Rect& workArea, int itemHeight);

// A title button's one-line hint: the text's size plus the padding, its top `buttonPanelHeight` below the pointer,
// its left at the pointer, or flush with the work area's right edge when it would reach it.
Rect PlaceButtonHint(Point pointer, Size textSize, const Rect& workArea, int buttonPanelHeight);

}  // namespace norvane
