// The shortcut key dialog: the check list of candidate hotkeys with Select All, Unselect All and Default.
#include "app/main/TFmShortcutKey.h"

#include <commctrl.h>

#include <algorithm>

#include "core/StringTable.h"
#include "kit/WindowDpi.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// Layout in 96-DPI units inside the content area, which starts kBorderUnits from the client edges. The list fills
// the area above two rows of buttons: the first left-aligned, the second right-aligned.
constexpr int kB = TFmShortcutKey::kBorderUnits;
constexpr int kContentRight = kB + TFmShortcutKey::kContentUnits.cx;
constexpr int kContentBottom = kB + TFmShortcutKey::kContentUnits.cy;
constexpr int kButtonHeight = 25;
constexpr int kRowGap = 8;
constexpr int kButtonGap = 6;
constexpr int kSmallButtonWidth = 83;
constexpr int kWideButtonWidth = 100;
constexpr int kSecondRowTop = kContentBottom - kButtonHeight;
constexpr int kFirstRowTop = kSecondRowTop - kRowGap - kButtonHeight;
constexpr RECT kListUnits{kB, kB, kContentRight, kFirstRowTop - kRowGap};

constexpr RECT FirstRow(int place) {
    const int left = kB + place * (kSmallButtonWidth + kButtonGap);
    return RECT{left, kFirstRowTop, left + kSmallButtonWidth, kFirstRowTop + kButtonHeight};
}

// place 0 is the rightmost button.
constexpr RECT SecondRow(int place) {
    const int right = kContentRight - place * (kWideButtonWidth + kButtonGap);
    return RECT{right - kWideButtonWidth, kSecondRowTop, right, kSecondRowTop + kButtonHeight};
}

int RowHeight(HWND list) {
    RECT row{};
    row.left = LVIR_BOUNDS;
    if (SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)) == FALSE) {
        return 0;
    }
    return row.bottom - row.top;
}

// A list view's rows are as high as its text, its check boxes or its small images, whichever is highest, plus a
// padding the control decides. An empty image list one pixel wide sets the height; the list destroys it with
// itself, and replacing it hands the old one back to be destroyed here.
void SetSmallImageHeight(HWND list, int height) {
    HIMAGELIST images = ImageList_Create(1, std::max(1, height), ILC_COLOR32, 0, 1);
    if (images == nullptr) {
        return;
    }
    const UniqueHandle<HIMAGELIST, ImageList_Destroy> old(reinterpret_cast<HIMAGELIST>(
        SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images))));
}

}  // namespace

TFmShortcutKey::TFmShortcutKey(HWND owner, const ActiveHotkeys& active)
    : Dialog(owner, L"", kClientUnits),
      checks_(active),
      strings_(ComputeLanguageStrings(StringTable{}).ShortcutKey),
      active_(active) {}

TFmShortcutKey::~TFmShortcutKey() = default;

void TFmShortcutKey::Build() {
    SetCentredOnScreen();

    CheckListBox1 = &Add<kit::CheckListBox>(kListUnits);
    for (const std::u16string& candidate : HotkeyCandidates()) {
        CheckListBox1->AddItem(Wide(candidate));
    }
    CheckListBox1->OnCheckChange = [this](int row) { CheckListBox1ClickCheck(row); };
    FitList();

    BtnSelectAll = &Add<kit::Button>(FirstRow(0), L"");
    BtnSelectAll->OnClick = [this] { BtnSelectAllClick(); };
    BtnUnselectAll = &Add<kit::Button>(FirstRow(1), L"");
    BtnUnselectAll->OnClick = [this] { BtnUnselectAllClick(); };
    BtnDefault = &Add<kit::Button>(FirstRow(2), L"");
    BtnDefault->OnClick = [this] { BtnDefaultClick(); };
    BtnOk = &Add<kit::Button>(SecondRow(1), L"");
    BtnOk->OnClick = [this] { BtnOkClick(); };
    BtnCancel = &Add<kit::Button>(SecondRow(0), L"");
    BtnCancel->SetModalResult(kit::ModalResult::Cancel);
    SetDefaultButton(BtnOk);

    ShowChecks();
    WriteStrings();
}

void TFmShortcutKey::ApplyStrings(const LanguageStrings& strings) {
    strings_ = strings.ShortcutKey;
    if (Handle() != nullptr) {
        WriteStrings();
    }
}

void TFmShortcutKey::WriteStrings() {
    SetWindowTextW(Handle(), Wide(strings_.Caption).c_str());
    BtnSelectAll->SetText(Wide(strings_.BtnSelectAll));
    BtnUnselectAll->SetText(Wide(strings_.BtnUnselectAll));
    BtnDefault->SetText(Wide(strings_.BtnDefault));
    BtnOk->SetText(Wide(strings_.BtnOk));
    BtnCancel->SetText(Wide(strings_.BtnCancel));
}

void TFmShortcutKey::OnDpiChanged(UINT dpi) {
    Dialog::OnDpiChanged(dpi);
    FitList();
}

void TFmShortcutKey::FitList() {
    const HWND list = CheckListBox1->Handle();
    const int target = kit::Scale(kItemHeightUnits, Dpi());
    // The padding differs between systems: start one below the target, then correct by what the list reports.
    int imageHeight = target - 1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        SetSmallImageHeight(list, imageHeight);
        const int height = RowHeight(list);
        if (height == target || height == 0) {
            break;
        }
        imageHeight += target - height;
    }
    // Once the rows are in, the vertical scroll bar takes part of the width; the column fits what is left, so no
    // horizontal scroll bar appears.
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
}

void TFmShortcutKey::ShowChecks() {
    for (std::size_t line = 0; line < checks_.Count(); ++line) {
        CheckListBox1->SetChecked(static_cast<int>(line), checks_.Checked(line));
    }
    BtnDefault->Enable(checks_.DefaultEnabled());
}

void TFmShortcutKey::CheckListBox1ClickCheck(int row) {
    checks_.SetChecked(static_cast<std::size_t>(row), CheckListBox1->IsChecked(row));
    BtnDefault->Enable(checks_.DefaultEnabled());
}

void TFmShortcutKey::BtnSelectAllClick() {
    checks_.SelectAll();
    ShowChecks();
}

void TFmShortcutKey::BtnUnselectAllClick() {
    checks_.UnselectAll();
    ShowChecks();
}

void TFmShortcutKey::BtnDefaultClick() {
    // The button is about to be disabled; keep the keyboard focus inside the dialog.
    if (GetFocus() == BtnDefault->Handle()) {
        BtnOk->Focus();
    }
    checks_.SelectDefault();
    ShowChecks();
}

void TFmShortcutKey::BtnOkClick() {
    hotkeyList_ = checks_.HotkeyList();
    active_ = ParseHotkeyList(hotkeyList_);
    EndModal(kit::ModalResult::Ok);
}

}  // namespace norvane
