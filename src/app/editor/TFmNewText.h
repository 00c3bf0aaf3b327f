// The text editor: a text's name and its steps, one row per step, composed with the step dialogs.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/DataTree.h"
#include "core/LanguageApplier.h"
#include "core/LanguageStrings.h"
#include "core/Settings.h"
#include "core/TextEditorModel.h"
#include "kit/Button.h"
#include "kit/Dialog.h"
#include "kit/Edit.h"
#include "kit/Label.h"
#include "kit/ListView.h"

namespace norvane {

class TFmNewText : public kit::Dialog, public StringsReceiver {
  public:
    static constexpr SIZE kClientUnits{872, 646};
    static constexpr int kMaxNameLength = 200;
    // The command identifiers of PopupMenu1's entries.
    enum MenuCommand : UINT { kMnMoveUp = 1, kMnMoveDown, kMnEdit, kMnDelete, kMnDeleteAll };

    // owner: the main window (the editor is modal to it; may be null in tests). mainWindow: hidden during a mouse
    // capture (may be null). settings: the step dialogs' defaults (TextWaitingTime, KeyWaitingTime,
    // MouseWaitingTime, TextShowVertical) are read and written there; the caller writes the settings file.
    TFmNewText(HWND owner, HWND mainWindow, Settings& settings);
    ~TFmNewText() override;

    // The folder: default name and duplicate test.
    const DataItem* ParentMenu = nullptr;
    // The text being edited; null for a new text.
    const DataItem* FMenuItem = nullptr;
    // Selects the caption "Edit" rather than "New Text" when the strings are applied.
    bool IsEdit = false;

    void ApplyStrings(const LanguageStrings& strings) override;
    std::u16string GetFileName() const;
    // EditName's text.
    void SetName(std::u16string_view name);
    std::u16string Name() const;
    // Applies the strings first, so that the rows carry their category names, then shows the text info's steps.
    void Base64ToListView(std::u16string_view textInfo, const LanguageStrings& strings);
    std::u16string ListViewToBase64() const;
    // FTextInfoBase64: valid after ShowModal returned Ok.
    const std::u16string& TextInfoBase64() const { return FTextInfoBase64; }

    const TextEditorModel& Steps() const { return model_; }
    StepMenuStates MenuStates() const { return model_.MenuStates(); }
    // Carries out an entry of PopupMenu1 as if chosen; a disabled entry does nothing.
    void RunMenuCommand(MenuCommand command);

    // The controls, created with the window (null before EnsureCreated).
    kit::Edit* EditName = nullptr;
    kit::Label* LabelName = nullptr;
    kit::ListView* ListView1 = nullptr;
    kit::Button* BtnOk = nullptr;
    kit::Button* BtnCancel = nullptr;
    kit::Button* BtnAddText = nullptr;
    kit::Button* BtnTab = nullptr;
    kit::Button* BtnEnter = nullptr;
    kit::Button* BtnOtherKey = nullptr;
    kit::Button* BtnLeftClick = nullptr;
    kit::Button* BtnLeftDoubleClick = nullptr;
    kit::Button* BtnRightClick = nullptr;
    kit::Button* BtnRightDoubleClick = nullptr;
    kit::Button* BtnMouseMove = nullptr;

  protected:
    void Build() override;
    bool CanClose(kit::ModalResult result) override;

  private:
    StepRowNames RowNames() const;
    void WriteStrings();
    // Mirrors the model into ListView1 after a change: rows from `from` on rewritten, the selection shown.
    void ShowRows(int from);
    void ShowSelection();
    void AddStep(TKeyInfo step);
    void RewriteRow(int row, TKeyInfo step);
    bool HasChanges() const;

    void BtnAddTextClick();
    void BtnTabClick(std::uint8_t keyValue, std::u16string_view keyName);
    void BtnOtherKeyClick();
    void BtnLeftClickClick(const kit::Button& button, std::uint8_t mouseKey);
    void BtnOkClick();
    void ListView1DblClick();
    void ListView1KeyDown(WORD key);
    void ListView1SelectItem();
    LRESULT PopupMenu1Popup(WPARAM wParam, LPARAM lParam);
    void MnMoveUpClick();
    void MnMoveDownClick();
    void MnEditClick();
    void MnDeleteClick();
    void MnDeleteAllClick();

    HWND mainWindow_;
    Settings& settings_;
    LanguageStrings strings_;
    TextEditorModel model_;
    std::u16string FTextInfoBase64;
    // What Cancel compares with: the name and steps when the editor first showed.
    bool baselineTaken_ = false;
    std::u16string baselineName_;
    std::u16string baselineTextInfo_;
    bool showingRows_ = false;
};

}  // namespace norvane
