// The one-line Content text of a step, as the editor's step list and the preview show it.
#include "core/StepContent.h"

#include <string_view>

namespace norvane {
namespace {

// Each character of the decimal form becomes one UTF-16 unit, including the minus sign of a
// negative value; std::to_string gives only ASCII, so this widening is exact. For example, -12
// appends u"-12".
void AppendNumber(std::u16string& out, std::int32_t value) {
    const std::string digits = std::to_string(value);
    out.append(digits.begin(), digits.end());
}

}  // namespace

std::u16string StepContentText(const TKeyInfo& step, const MouseKindNames& mouseKindNames) {
    const TItemInfo& info = step.ItemInfo;
    std::u16string out;
    switch (info.Category) {
        case kCategoryText:
            out = step.Text();
            break;
        case kCategoryKeystroke: {
            out = u"<";
            if (info.Ctrl != 0) {
                out += u"Ctrl+";
            }
            if (info.Alt != 0) {
                out += u"Alt+";
            }
            if (info.Shift != 0) {
                out += u"Shift+";
            }
            // The view spans the whole fixed KeyName array. When no terminator is found, find
            // gives npos and substr keeps all kKeyNameUnits units, so a name that fills the array
            // is still read only within its bounds.
            const std::u16string_view name(info.KeyName, kKeyNameUnits);
            out += name.substr(0, name.find(u'\0'));
            out += u">";
            break;
        }
        case kCategoryMouse: {
            out = u"<";
            // MouseKey 1 to 5 picks names[0] to names[4]. Any other value adds no name, so
            // MouseKey 0 at (3, 4) reads "<(X=3; Y=4)>".
            if (info.MouseKey >= 1 && info.MouseKey <= mouseKindNames.size()) {
                out += mouseKindNames[info.MouseKey - 1];
            }
            out += u"(X=";
            AppendNumber(out, info.MouseX);
            out += u"; Y=";
            AppendNumber(out, info.MouseY);
            out += u")>";
            break;
        }
        default:
            break;
    }
    return out;
}

}  // namespace norvane
