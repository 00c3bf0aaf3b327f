// The text editor's step list without a window.
#include "core/TextEditorModel.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_set>
#include <utility>

#include "core/TextCompare.h"
#include "core/TextInfo.h"

namespace norvane {
namespace {

std::u16string Decimal(long long value) {
    // std::to_string yields ASCII digits and a possible minus sign, each widened to one UTF-16
    // unit.
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// The step is moved into the row only after its category name and Content have been read from it.
// Moving it earlier would leave StepContentText reading a moved-from step.
StepRow MakeStepRow(TKeyInfo step, const StepRowNames& names) {
    StepRow row;
    switch (step.ItemInfo.Category) {
        case kCategoryText:
            row.CategoryName = names.TextStr;
            break;
        case kCategoryKeystroke:
            row.CategoryName = names.KeystrokeStr;
            break;
        case kCategoryMouse:
            row.CategoryName = names.MouseStr;
            break;
        default:
            // An unknown category, such as 7, is shown as "7". Its Content stays empty because
            // StepContentText writes nothing for it.
            row.CategoryName = Decimal(step.ItemInfo.Category);
            row.Editable = false;
            break;
    }
    row.Content = StepContentText(step, names.MouseKinds);
    row.WaitingTime = Decimal(step.ItemInfo.WaitingTime);
    row.Step = std::move(step);
    return row;
}

std::u16string TextEditorModel::IndexCaption(int row) {
    // Row 0 is captioned "1".
    return Decimal(row + 1);
}

void TextEditorModel::Select(int row) {
    // selected_ is always -1 or a valid index: with 3 rows, Select(3) or Select(-5) gives -1.
    selected_ = row >= 0 && row < RowCount() ? row : -1;
}

int TextEditorModel::AddStep(TKeyInfo step, const StepRowNames& names) {
    // Suppose there are 4 rows. With row 1 selected, the step goes to position 2. With row 3 or
    // nothing selected, it goes to position 4, the end. In an empty list it goes to 0.
    const int at = selected_ < 0 || selected_ == RowCount() - 1 ? RowCount() : selected_ + 1;
    rows_.insert(rows_.begin() + at, MakeStepRow(std::move(step), names));
    selected_ = at;
    return at;
}

void TextEditorModel::RewriteRow(int row, TKeyInfo step, const StepRowNames& names) {
    // at() throws for a bad row before selected_ is touched, so the selection stays valid.
    rows_.at(static_cast<std::size_t>(row)) = MakeStepRow(std::move(step), names);
    selected_ = row;
}

bool TextEditorModel::Exchange(int with) {
    // Only `with` needs a bounds check, because every method that sets selected_ leaves it at -1
    // or a valid row.
    if (selected_ < 0 || with < 0 || with >= RowCount()) {
        return false;
    }
    std::swap(rows_[static_cast<std::size_t>(selected_)], rows_[static_cast<std::size_t>(with)]);
    selected_ = with;
    return true;
}

bool TextEditorModel::MoveUp() {
    // From the top row, `with` is -1 and the call returns false. With nothing selected, `with` is
    // -2 and it also returns false.
    return Exchange(selected_ - 1);
}

bool TextEditorModel::MoveDown() {
    // The explicit check is needed because with no selection, selected_ + 1 would be 0, which is a
    // valid row.
    return selected_ < 0 ? false : Exchange(selected_ + 1);
}

bool TextEditorModel::Delete() {
    if (selected_ < 0) {
        return false;
    }
    rows_.erase(rows_.begin() + selected_);
    // Suppose there are 3 rows. Deleting row 2 selects min(2, 1) = 1. Deleting row 0 selects 0,
    // which is the former row 1.
    selected_ = rows_.empty() ? -1 : std::min(selected_, RowCount() - 1);
    return true;
}

void TextEditorModel::DeleteAll() {
    rows_.clear();
    selected_ = -1;
}

StepMenuStates TextEditorModel::MenuStates() const {
    // These flags use the same conditions under which MoveUp and MoveDown return true.
    const bool one = selected_ >= 0;
    return StepMenuStates{.MoveUp = one && selected_ > 0,
                          .MoveDown = one && selected_ < RowCount() - 1,
                          .Edit = one,
                          .Delete = one,
                          .DeleteAll = !rows_.empty()};
}

std::u16string TextEditorModel::ToTextInfo() const {
    KeyInfoList steps;
    steps.reserve(rows_.size());
    for (const StepRow& row : rows_) {
        // Each step is copied, so the rows keep their own steps.
        steps.push_back(row.Step);
    }
    return EncodeTextInfo(steps);
}

void TextEditorModel::LoadTextInfo(std::u16string_view textInfo, const StepRowNames& names) {
    // Only the decoded steps are used. A damaged text info yields the complete steps that came
    // before the damage.
    DecodedTextInfo decoded = DecodeTextInfo(textInfo);
    rows_.clear();
    rows_.reserve(decoded.Steps.size());
    for (TKeyInfo& step : decoded.Steps) {
        rows_.push_back(MakeStepRow(std::move(step), names));
    }
    // An empty text info leaves no rows and selects -1.
    selected_ = RowCount() - 1;
}

TKeyInfo WithEditedText(TKeyInfo step, std::u16string_view text, std::int32_t waitingTime) {
    // MakeText builds the text and its TextLen as a new step would. Only those fields and the
    // waiting time are copied, so Category and Count stay as they were.
    const TKeyInfo made = TKeyInfo::MakeText(text, waitingTime);
    step.TextPChar = made.TextPChar;
    step.ItemInfo.TextLen = made.ItemInfo.TextLen;
    step.ItemInfo.WaitingTime = waitingTime;
    return step;
}

TKeyInfo WithEditedKeystroke(TKeyInfo step,
                             std::uint8_t keyValue,
                             std::u16string_view keyName,
                             bool ctrl,
                             bool alt,
                             bool shift,
                             std::int32_t waitingTime) {
    const TItemInfo made = TKeyInfo::MakeKeystroke(keyValue, keyName, ctrl, alt, shift, waitingTime).ItemInfo;
    TItemInfo& info = step.ItemInfo;
    info.KeyValue = made.KeyValue;
    // The whole fixed KeyName array is copied, so no tail of a longer old name remains behind the
    // new one.
    std::copy(std::begin(made.KeyName), std::end(made.KeyName), std::begin(info.KeyName));
    info.Ctrl = made.Ctrl;
    info.Alt = made.Alt;
    info.Shift = made.Shift;
    info.Count = 1;
    info.WaitingTime = waitingTime;
    return step;
}

TKeyInfo WithEditedPosition(TKeyInfo step, std::int32_t x, std::int32_t y, std::int32_t waitingTime) {
    // MouseKey is left as it was, so editing the position keeps the click kind.
    step.ItemInfo.MouseX = x;
    step.ItemInfo.MouseY = y;
    step.ItemInfo.Count = 1;
    step.ItemInfo.WaitingTime = waitingTime;
    return step;
}

std::u16string DefaultTextName(const DataItem* folder, std::u16string_view textStr) {
    // Folded once, so a folder of thousands of numbered texts is not scanned once per number.
    std::unordered_set<std::u16string> taken;
    for (std::size_t i = 0; folder != nullptr && i < folder->Count(); ++i) {
        taken.insert(FoldAsciiCase(folder->ChildAt(i).Caption));
    }
    // The loop always ends: a folder with c children can block at most c numbers, so n never
    // passes c + 1. For example, children "Text (1)" and "text (2)" give "Text (3)".
    for (long long n = 1;; ++n) {
        std::u16string name(textStr);
        name += u" (" + Decimal(n) + u")";
        if (taken.count(FoldAsciiCase(name)) == 0) {
            return name;
        }
    }
}

TextNameCheck CheckTextName(std::u16string_view name, const DataItem* folder, const DataItem* editedText) {
    if (name.empty()) {
        return TextNameCheck::Empty;
    }
    for (std::size_t i = 0; folder != nullptr && i < folder->Count(); ++i) {
        const DataItem& child = folder->ChildAt(i);
        // The edited text is excluded by address, so it may keep its own caption. A different
        // child with the same caption still counts as a clash.
        if (&child != editedText && EqualsIgnoringAsciiCase(child.Caption, name)) {
            return TextNameCheck::AlreadyExists;
        }
    }
    return TextNameCheck::Accepted;
}

}  // namespace norvane
