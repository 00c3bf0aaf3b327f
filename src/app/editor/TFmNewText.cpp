// The text editor: the name box, the step list with its popup menu, and the buttons that add steps.
#include "app/editor/TFmNewText.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/editor/MouseCapture.h"
#include "app/editor/TFmAddText.h"
#include "app/editor/TFmKey.h"
#include "core/StringTable.h"
#include "kit/MessageBoxes.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// Layout in 96-DPI units inside the 872 x 646 client area.
// The list is wide enough for its four columns and a vertical scroll bar.
constexpr RECT kListView1Units{8, 8, 730, 590};
// The button column runs from x 738 to 864. Buttons are 30 units tall with a 36-unit pitch, which
// leaves 6 units between them.
constexpr int kButtonLeft = 738;
constexpr int kButtonRight = 864;
constexpr int kButtonHeight = 30;
constexpr int kButtonPitch = 36;
// The mouse buttons start after the four key buttons plus a 12-unit gap: 8 + 4 × 36 + 12 = 164.
constexpr int kMouseButtonsTop = 8 + 4 * kButtonPitch + 12;
constexpr RECT kLabelNameUnits{8, 606, 64, 630};
constexpr RECT kEditNameUnits{68, 606, 468, 630};
constexpr RECT kBtnOkUnits{688, 604, 770, 632};
constexpr RECT kBtnCancelUnits{782, 604, 864, 632};

// The columns: Index, Category, Content, waiting time.
constexpr int kColumnWidths[] = {80, 100, 380, 140};

RECT ButtonPlace(int top) {
    return RECT{kButtonLeft, top, kButtonRight, top + kButtonHeight};
}

// Tags and hints of the two key buttons: the step's KeyValue and KeyName, never translated.
constexpr std::uint8_t kTabTag = 9;
constexpr std::u16string_view kTabHint = u"Tab";
constexpr std::uint8_t kEnterTag = 13;
constexpr std::u16string_view kEnterHint = u"Enter";

// A popup menu owned for one showing.
class PopupMenuHandle {
  public:
    // CreatePopupMenu can fail and return null, so the destructor destroys only a menu it actually
    // got.
    PopupMenuHandle() : menu_(CreatePopupMenu()) {}
    ~PopupMenuHandle() {
        if (menu_ != nullptr) {
            DestroyMenu(menu_);
        }
    }
    PopupMenuHandle(const PopupMenuHandle&) = delete;
    PopupMenuHandle& operator=(const PopupMenuHandle&) = delete;

    // An ampersand in a caption stays an ampersand: accelerators are not made from captions.
    void Add(UINT command, const std::u16string& caption, bool enabled) {
        std::wstring text;
        for (const char16_t unit : caption) {
            // Each ampersand is doubled, so "A&B" becomes "A&&B" and the menu shows "A&B".
            text += unit == u'&' ? L"&&" : std::wstring(1, static_cast<wchar_t>(unit));
        }
        // A disabled command is still listed, greyed, so the menu keeps the same shape for every
        // selection.
        AppendMenuW(menu_, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), command, text.c_str());
    }
    void AddSeparator() { AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr); }
    HMENU Get() const { return menu_; }

  private:
    HMENU menu_;
};

}  // namespace

TFmNewText::TFmNewText(HWND owner, HWND mainWindow, Settings& settings)
    : Dialog(owner, L"", kClientUnits),
      mainWindow_(mainWindow),
      settings_(settings),
      strings_(ComputeLanguageStrings(StringTable{})) {}

TFmNewText::~TFmNewText() = default;

void TFmNewText::Build() {
    SetCentredOnScreen();
    // Created first, so the name box is first in the tab order and takes the focus when the editor shows.
    EditName = &Add<kit::Edit>(kEditNameUnits, kit::EditOptions{.MaxLength = kMaxNameLength});
    ListView1 = &Add<kit::ListView>(kListView1Units, kit::ListViewOptions{.SingleSelect = true});
    // Only the last column, the waiting time, is right-aligned.
    for (std::size_t column = 0; column < std::size(kColumnWidths); ++column) {
        ListView1->AddColumn(L"", kColumnWidths[column],
                             column + 1 == std::size(kColumnWidths) ? kit::ColumnAlign::Right : kit::ColumnAlign::Left);
    }
    ListView1->OnSelectionChange = [this] { ListView1SelectItem(); };
    ListView1->OnDoubleClick = [this] { ListView1DblClick(); };
    ListView1->OnKeyDown = [this](WORD key) { ListView1KeyDown(key); };

    // The key buttons go at tops 8, 44, 80 and 116. The mouse buttons go from 164 in steps of 36.
    int top = 8;
    BtnAddText = &Add<kit::Button>(ButtonPlace(top), L"");
    BtnAddText->OnClick = [this] { BtnAddTextClick(); };
    BtnTab = &Add<kit::Button>(ButtonPlace(top += kButtonPitch), L"");
    // Tab and Enter share one handler and differ only in the fixed code and name they add.
    BtnTab->OnClick = [this] { BtnTabClick(kTabTag, kTabHint); };
    BtnEnter = &Add<kit::Button>(ButtonPlace(top += kButtonPitch), L"");
    BtnEnter->OnClick = [this] { BtnTabClick(kEnterTag, kEnterHint); };
    BtnOtherKey = &Add<kit::Button>(ButtonPlace(top += kButtonPitch), L"");
    BtnOtherKey->OnClick = [this] { BtnOtherKeyClick(); };
    // These are the addresses of the five members, so the loop can both create each button and
    // store it in its member.
    kit::Button** mouseButtons[] = {&BtnLeftClick, &BtnLeftDoubleClick, &BtnRightClick, &BtnRightDoubleClick,
                                    &BtnMouseMove};
    top = kMouseButtonsTop;
    for (std::size_t i = 0; i < std::size(mouseButtons); ++i) {
        kit::Button& button = Add<kit::Button>(ButtonPlace(top), L"");
        // The button's Tag is the mouse kind, 1 to 5.
        const auto tag = static_cast<std::uint8_t>(i + 1);
        button.OnClick = [this, &button, tag] { BtnLeftClickClick(button, tag); };
        *mouseButtons[i] = &button;
        top += kButtonPitch;
    }

    LabelName = &AddLabel(kLabelNameUnits);
    BtnOk = &Add<kit::Button>(kBtnOkUnits, L"");
    BtnOk->OnClick = [this] { BtnOkClick(); };
    BtnCancel = &Add<kit::Button>(kBtnCancelUnits, L"");
    // Cancel only sets a result. Whether it actually closes is decided by CanClose, which may ask
    // about discarding changes.
    BtnCancel->SetModalResult(kit::ModalResult::Cancel);
    SetDefaultButton(BtnOk);

    On(WM_CONTEXTMENU, [this](WPARAM wParam, LPARAM lParam) { return PopupMenu1Popup(wParam, lParam); });
    On(WM_SHOWWINDOW, [this](WPARAM wParam, LPARAM lParam) {
        // The baseline is taken at the first showing, after SetName and Base64ToListView have
        // loaded the text. HasChanges therefore compares against what was loaded, not against an
        // empty editor.
        if (wParam != FALSE && !baselineTaken_) {
            baselineTaken_ = true;
            baselineName_ = Name();
            baselineTextInfo_ = model_.ToTextInfo();
            EditName->SelectAll();
        }
        return DefaultProc(WM_SHOWWINDOW, wParam, lParam);
    });
    WriteStrings();
}

void TFmNewText::ApplyStrings(const LanguageStrings& strings) {
    strings_ = strings;
    if (Handle() != nullptr) {
        WriteStrings();
    }
}

void TFmNewText::WriteStrings() {
    const TextEditorStrings& s = strings_.TextEditor;
    // The caption depends on IsEdit, so IsEdit must be set before Build or ApplyStrings writes the
    // strings.
    SetWindowTextW(Handle(), Wide(IsEdit ? s.EditCaption : s.NewCaption).c_str());
    LabelName->SetText(Wide(s.LabelName));
    BtnOk->SetText(Wide(s.BtnOk));
    BtnCancel->SetText(Wide(s.BtnCancel));
    BtnAddText->SetText(Wide(s.BtnAddText));
    BtnTab->SetText(Wide(s.BtnTab));
    BtnEnter->SetText(Wide(s.BtnEnter));
    BtnOtherKey->SetText(Wide(s.BtnOtherKey));
    BtnLeftClick->SetText(Wide(s.BtnLeftClick));
    BtnLeftDoubleClick->SetText(Wide(s.BtnLeftDoubleClick));
    BtnRightClick->SetText(Wide(s.BtnRightClick));
    BtnRightDoubleClick->SetText(Wide(s.BtnRightDoubleClick));
    BtnMouseMove->SetText(Wide(s.BtnMouseMove));
    // The captions are set in the same order as kColumnWidths.
    const std::u16string* columns[] = {&s.ColumnIndex, &s.ColumnCategory, &s.ColumnContent, &s.ColumnWaitingTime};
    for (std::size_t column = 0; column < std::size(columns); ++column) {
        ListView1->SetColumnCaption(static_cast<int>(column), Wide(*columns[column]));
    }
}

StepRowNames TFmNewText::RowNames() const {
    const TextEditorStrings& s = strings_.TextEditor;
    // These are the translated names the model writes into the Category and Content cells.
    return StepRowNames{s.TextStr, s.KeystrokeStr, s.MouseStr, strings_.Shared.MouseKindNames};
}

std::u16string TFmNewText::GetFileName() const {
    return DefaultTextName(ParentMenu, strings_.TextEditor.TextStr);
}

void TFmNewText::SetName(std::u16string_view name) {
    // Creates the window first so that EditName exists.
    EnsureCreated();
    EditName->SetText(Wide(name));
}

std::u16string TFmNewText::Name() const {
    // Returns an empty name before the window is created.
    return EditName != nullptr ? Utf16(EditName->Text()) : std::u16string();
}

void TFmNewText::Base64ToListView(std::u16string_view textInfo, const LanguageStrings& strings) {
    // The strings are applied first so that the loaded rows are named in the current language. The
    // window is created next because ShowRows needs the list.
    ApplyStrings(strings);
    EnsureCreated();
    model_.LoadTextInfo(textInfo, RowNames());
    ShowRows(0);
}

std::u16string TFmNewText::ListViewToBase64() const {
    return model_.ToTextInfo();
}

void TFmNewText::ShowRows(int from) {
    // The flag keeps the list's selection callback from writing these programmatic changes back
    // into the model.
    showingRows_ = true;
    // Surplus rows are removed from the end, and then only rows from `from` onward are rewritten,
    // since earlier rows are unchanged. For example, deleting row 2 of 6 removes list row 5 and
    // rewrites rows 2 to 4 with their new indexes.
    while (ListView1->RowCount() > model_.RowCount()) {
        ListView1->RemoveRow(ListView1->RowCount() - 1);
    }
    // A negative start, such as Selected() − 1 for the first row, is clamped to 0.
    from = std::max(0, from);
    for (int row = from; row < model_.RowCount(); ++row) {
        const StepRow& step = model_.Row(row);
        const std::vector<std::wstring> cells{Wide(TextEditorModel::IndexCaption(row)), Wide(step.CategoryName),
                                              Wide(step.Content), Wide(step.WaitingTime)};
        if (row < ListView1->RowCount()) {
            ListView1->ReplaceRow(row, cells);
        } else {
            ListView1->AddRow(cells);
        }
    }
    showingRows_ = false;
    ShowSelection();
}

void TFmNewText::ShowSelection() {
    showingRows_ = true;
    // Clears the selection first, so a model selection of −1 leaves no row selected.
    ListView1->Select(-1);
    if (model_.Selected() >= 0) {
        ListView1->Select(model_.Selected());
    }
    showingRows_ = false;
}

void TFmNewText::ListView1SelectItem() {
    if (!showingRows_) {
        // Only selections made by the user reach the model.
        model_.Select(ListView1->SelectedIndex());
    }
}

void TFmNewText::AddStep(TKeyInfo step) {
    // The model returns the row it added, and only rows from that one on are redrawn.
    const int row = model_.AddStep(std::move(step), RowNames());
    ShowRows(row);
}

void TFmNewText::RewriteRow(int row, TKeyInfo step) {
    model_.RewriteRow(row, std::move(step), RowNames());
    ShowRows(row);
}

void TFmNewText::BtnAddTextClick() {
    TFmAddText dialog(Handle(), settings_);
    dialog.ApplyStrings(strings_);
    if (dialog.ShowModal() == kit::ModalResult::Ok) {
        AddStep(TKeyInfo::MakeText(dialog.Text(), dialog.WaitingTime()));
    }
}

void TFmNewText::BtnTabClick(std::uint8_t keyValue, std::u16string_view keyName) {
    // Adds the key with no modifiers and with the keystroke waiting time last saved in settings.
    AddStep(TKeyInfo::MakeKeystroke(keyValue, keyName, false, false, false, settings_.KeyWaitingTime));
}

void TFmNewText::BtnOtherKeyClick() {
    TFmKey dialog(Handle(), settings_);
    dialog.ApplyStrings(strings_);
    if (dialog.ShowModal() == kit::ModalResult::Ok) {
        // The dialog object is still in scope, so its checkboxes can be read after it has closed.
        AddStep(TKeyInfo::MakeKeystroke(dialog.FKeyValue, dialog.FKeyName, dialog.CheckBoxCtrl->Checked(),
                                        dialog.CheckBoxAlt->Checked(), dialog.CheckBoxShift->Checked(),
                                        dialog.WaitingTime()));
    }
}

void TFmNewText::BtnLeftClickClick(const kit::Button& button, std::uint8_t mouseKey) {
    // A new mouse step passes no waiting time and uses the clicked button's text as the capture
    // caption.
    const MouseCaptureRequest request{
        .Editor = Handle(), .MainWindow = mainWindow_, .Caption = button.Text(), .WaitingTime = std::nullopt};
    // An empty result means nothing was captured, and no step is added.
    if (const auto captured = CaptureMouseStep(request, settings_, strings_)) {
        AddStep(TKeyInfo::MakeMouse(mouseKey, captured->Position.x, captured->Position.y, captured->WaitingTime));
    }
}

void TFmNewText::ListView1DblClick() {
    MnEditClick();
}

void TFmNewText::ListView1KeyDown(WORD key) {
    if (key == VK_DELETE) {
        RunMenuCommand(kMnDelete);
    }
}

LRESULT TFmNewText::PopupMenu1Popup(WPARAM wParam, LPARAM lParam) {
    // Context menus for any other window get the default handling.
    if (reinterpret_cast<HWND>(wParam) != ListView1->Handle()) {
        return DefaultProc(WM_CONTEXTMENU, wParam, lParam);
    }
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // When lParam is −1, the menu was asked for from the keyboard, so the message carries no
    // pointer position.
    if (lParam == -1) {
        // From the keyboard: under the selected row, or at the list's corner.
        RECT place{};
        GetClientRect(ListView1->Handle(), &place);
        if (model_.Selected() >= 0) {
            place = ListView1->RowBounds(model_.Selected());
        }
        at = POINT{place.left, place.bottom};
        // The row bounds and client rectangle are in list coordinates, but TrackPopupMenu needs
        // screen coordinates.
        ClientToScreen(ListView1->Handle(), &at);
    }
    const StepMenuStates states = model_.MenuStates();
    const TextEditorStrings& s = strings_.TextEditor;
    PopupMenuHandle menu;
    menu.Add(kMnMoveUp, s.MnMoveUp, states.MoveUp);
    menu.Add(kMnMoveDown, s.MnMoveDown, states.MoveDown);
    menu.AddSeparator();
    menu.Add(kMnEdit, s.MnEdit, states.Edit);
    menu.AddSeparator();
    menu.Add(kMnDelete, s.MnDelete, states.Delete);
    menu.Add(kMnDeleteAll, s.MnDeleteAll, states.DeleteAll);
    const auto command = static_cast<UINT>(
        TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, Handle(), nullptr));
    if (command != 0) {
        RunMenuCommand(static_cast<MenuCommand>(command));
    }
    return 0;
}

void TFmNewText::RunMenuCommand(MenuCommand command) {
    // The states are checked again here because the Delete key reaches this path without the
    // menu's greying.
    const StepMenuStates states = model_.MenuStates();
    switch (command) {
        case kMnMoveUp:
            if (states.MoveUp) {
                MnMoveUpClick();
            }
            break;
        case kMnMoveDown:
            if (states.MoveDown) {
                MnMoveDownClick();
            }
            break;
        case kMnEdit:
            if (states.Edit) {
                MnEditClick();
            }
            break;
        case kMnDelete:
            if (states.Delete) {
                MnDeleteClick();
            }
            break;
        case kMnDeleteAll:
            if (states.DeleteAll) {
                MnDeleteAllClick();
            }
            break;
    }
}

void TFmNewText::MnMoveUpClick() {
    // Moving up swaps the selected row with the one above it. With row 3 selected, rows 2 and 3
    // swap, and redrawing starts at 2.
    const int from = model_.Selected() - 1;
    if (model_.MoveUp()) {
        ShowRows(from);
    }
}

void TFmNewText::MnMoveDownClick() {
    // Moving down swaps the selected row with the one below it, so redrawing starts at the
    // selected row.
    const int from = model_.Selected();
    if (model_.MoveDown()) {
        ShowRows(from);
    }
}

void TFmNewText::MnDeleteClick() {
    // Every row after the deleted one moves up, so redrawing starts at the deleted index.
    const int from = model_.Selected();
    if (model_.Delete()) {
        ShowRows(from);
    }
}

void TFmNewText::MnDeleteAllClick() {
    model_.DeleteAll();
    ShowRows(0);
}

void TFmNewText::MnEditClick() {
    const int row = model_.Selected();
    // Nothing happens without a selection or on a row the model marks as not editable.
    if (row < 0 || !model_.Row(row).Editable) {
        return;
    }
    // A copy: the rows are not to be held across a dialog.
    const TKeyInfo step = model_.Row(row).Step;
    const TItemInfo& info = step.ItemInfo;
    switch (info.Category) {
        case kCategoryText: {
            TFmAddText dialog(Handle(), settings_);
            dialog.ApplyStrings(strings_);
            dialog.SetText(step.Text());
            dialog.SetWaitingTime(info.WaitingTime);
            if (dialog.ShowModal() == kit::ModalResult::Ok) {
                RewriteRow(row, WithEditedText(step, dialog.Text(), dialog.WaitingTime()));
            }
            break;
        }
        case kCategoryKeystroke: {
            TFmKey dialog(Handle(), settings_);
            dialog.ApplyStrings(strings_);
            // Creates the dialog now so that the checkboxes exist before they are set.
            // SetCurrentkey then highlights the step's key.
            dialog.EnsureCreated();
            dialog.SetCurrentkey(info.KeyValue);
            dialog.CheckBoxCtrl->SetChecked(info.Ctrl != 0);
            dialog.CheckBoxAlt->SetChecked(info.Alt != 0);
            dialog.CheckBoxShift->SetChecked(info.Shift != 0);
            dialog.SetWaitingTime(info.WaitingTime);
            if (dialog.ShowModal() == kit::ModalResult::Ok) {
                RewriteRow(row, WithEditedKeystroke(step, dialog.FKeyValue, dialog.FKeyName,
                                                    dialog.CheckBoxCtrl->Checked(), dialog.CheckBoxAlt->Checked(),
                                                    dialog.CheckBoxShift->Checked(), dialog.WaitingTime()));
            }
            break;
        }
        case kCategoryMouse: {
            // Editing a mouse step passes the step's current waiting time, unlike adding one.
            const MouseCaptureRequest request{.Editor = Handle(),
                                              .MainWindow = mainWindow_,
                                              .Caption = Wide(strings_.TextEditor.AddMouseCaption),
                                              .WaitingTime = info.WaitingTime};
            if (const auto captured = CaptureMouseStep(request, settings_, strings_)) {
                RewriteRow(row,
                           WithEditedPosition(step, captured->Position.x, captured->Position.y, captured->WaitingTime));
            }
            break;
        }
        // Steps of any other category are left as they are.
        default:
            break;
    }
}

bool TFmNewText::HasChanges() const {
    // Always false before the first showing. Moving a row up and then back down gives the same
    // text, so it counts as no change.
    return baselineTaken_ && (Name() != baselineName_ || model_.ToTextInfo() != baselineTextInfo_);
}

void TFmNewText::BtnOkClick() {
    const std::wstring caption = Wide(strings_.Shared.Information_Str);
    // The name is checked against the ParentMenu and FMenuItem values. Each refusal keeps the
    // editor open with the name box focused.
    switch (CheckTextName(Name(), ParentMenu, FMenuItem)) {
        case TextNameCheck::Empty:
            kit::MessageBoxes::Warning(Handle(), Wide(strings_.Shared.The_name_cannot_be_empty_Str), caption);
            EditName->Focus();
            return;
        case TextNameCheck::AlreadyExists:
            kit::MessageBoxes::Warning(Handle(), Wide(strings_.Shared.The_name_already_exists_Str), caption);
            EditName->Focus();
            // Selecting the existing name lets it be retyped at once.
            EditName->SelectAll();
            return;
        case TextNameCheck::Accepted:
            break;
    }
    // The serialized steps are stored before the dialog ends so that the caller can read them
    // after ShowModal.
    FTextInfoBase64 = ListViewToBase64();
    EndModal(kit::ModalResult::Ok);
}

bool TFmNewText::CanClose(kit::ModalResult result) {
    // Returning false leaves the ending to BtnOkClick, which ends the dialog itself only when the
    // name is accepted.
    if (result == kit::ModalResult::Ok) {
        // Only OK's own checks may end the editor with OK.
        BtnOkClick();
        return false;
    }
    // Cancel and the close box end the editor freely when nothing changed; otherwise the user is
    // asked to confirm.
    if (!HasChanges()) {
        return true;
    }
    return kit::MessageBoxes::Confirm(Handle(), Wide(strings_.TextEditor.Discard_the_changes_Str),
                                      Wide(strings_.TextEditor.ConfirmCaption));
}

}  // namespace norvane
