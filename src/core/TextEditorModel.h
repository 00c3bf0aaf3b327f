// The text editor's step list without a window: rows that own their steps, the selection, insertion after the
// selection, moving, deleting, the menu's enabled states, the default name and the name checks, and the rows as a
// text info.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataTree.h"
#include "core/KeyInfo.h"
#include "core/StepContent.h"

namespace norvane {

// The texts a row is written with: the category names and mouse kind names of the string table at that moment.
struct StepRowNames {
    std::u16string TextStr;
    std::u16string KeystrokeStr;
    std::u16string MouseStr;
    MouseKindNames MouseKinds;
};

// One row of the list. Its Index caption is always its position + 1; the other texts are fixed when the row is
// written, so a category name keeps the language it was written in.
struct StepRow {
    TKeyInfo Step;
    std::u16string CategoryName;
    std::u16string Content;
    std::u16string WaitingTime;
    // Steps of a category the editor does not make are carried through unchanged and cannot be edited.
    bool Editable = true;
};

struct StepMenuStates {
    bool MoveUp = false;
    bool MoveDown = false;
    bool Edit = false;
    bool Delete = false;
    bool DeleteAll = false;

    bool operator==(const StepMenuStates&) const = default;
};

enum class TextNameCheck { Accepted, Empty, AlreadyExists };

// The texts of a row for a step: category name, Content text and waiting time. A step of another category shows
// its category number and no Content.
StepRow MakeStepRow(TKeyInfo step, const StepRowNames& names);

class TextEditorModel {
  public:
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const StepRow& Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    // The Index caption of a row: its position + 1.
    static std::u16string IndexCaption(int row);

    // -1: no row selected.
    int Selected() const { return selected_; }
    // Out of range selects nothing.
    void Select(int row);

    // Writes a new row directly after the selected one, or at the end without a selection or when the last row is
    // selected, and selects it. Returns its position.
    int AddStep(TKeyInfo step, const StepRowNames& names);
    // Replaces the step and texts of a row in place and selects it.
    void RewriteRow(int row, TKeyInfo step, const StepRowNames& names);
    // Exchange the selected row with its neighbour; the moved step stays selected. False when nothing moved.
    bool MoveUp();
    bool MoveDown();
    // Removes the selected row and selects the row now at its position, or the new last row. False without a
    // selection.
    bool Delete();
    void DeleteAll();

    StepMenuStates MenuStates() const;

    // ListViewToBase64: the rows' steps in row order.
    std::u16string ToTextInfo() const;
    // Base64ToListView: replaces the rows with the steps of a text info, every category in stored order, and
    // selects the last row.
    void LoadTextInfo(std::u16string_view textInfo, const StepRowNames& names);

  private:
    bool Exchange(int with);

    std::vector<StepRow> rows_;
    int selected_ = -1;
};

// A step edited through its dialog. A text step keeps its Count; a keystroke or mouse step gets Count 1; a mouse
// step keeps its MouseKey. Every other field stays as it was.
TKeyInfo WithEditedText(TKeyInfo step, std::u16string_view text, std::int32_t waitingTime);
TKeyInfo WithEditedKeystroke(TKeyInfo step,
                             std::uint8_t keyValue,
                             std::u16string_view keyName,
                             bool ctrl,
                             bool alt,
                             bool shift,
                             std::int32_t waitingTime);
TKeyInfo WithEditedPosition(TKeyInfo step, std::int32_t x, std::int32_t y, std::int32_t waitingTime);

// GetFileName: textStr followed by " (n)" for the first n from 1 that no child of folder carries as its caption in
// any ASCII letter case. A null folder gives n = 1.
std::u16string DefaultTextName(const DataItem* folder, std::u16string_view textStr);

// The OK checks in order: an empty name, then a caption equal to the name in any ASCII letter case among the
// folder's children other than the text being edited. The name is taken as typed, spaces included.
TextNameCheck CheckTextName(std::u16string_view name, const DataItem* folder, const DataItem* editedText);

}  // namespace norvane
