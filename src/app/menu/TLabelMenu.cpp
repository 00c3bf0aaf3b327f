// One owner-drawn row of a menu window.
#include "app/menu/TLabelMenu.h"

#include <utility>

#include "core/MenuGeometry.h"
#include "core/ShortCut.h"
#include "app/menu/TFmMenu.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// Fills one rectangle with a solid colour, using a brush made for this call only; Paint uses it
// for separators and for rows that are not hovered.
void Fill(HDC dc, const RECT& rect, COLORREF color) {
    const UniqueBrush brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.Get());
}

// Width in pixels in the font currently selected into dc; for empty text the measuring call is
// skipped and the zeroed SIZE gives 0.
int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    if (!text.empty()) {
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    }
    return size.cx;
}

}  // namespace

TLabelMenu::TLabelMenu(MenuItem& item, const MenuImageList& imageList, Host host)
    : FMenuItem(item),
      ImageList(imageList),
      hMenuWnd(host.hMenuWnd),
      IsLine(item.IsLine()),
      IsDir(item.HasChildren()),
      Checked(item.Checked),
      Enabled(item.Enabled),
      Caption(Wide(item.Caption)),
      host_(std::move(host)) {}

std::wstring TLabelMenu::ShortCutText() const {
    return Wide(ShortCutToText(FMenuItem.ShortCut));
}

// The host font is selected first so the widths match what Paint draws. The two widths are added
// with no gap, while Paint keeps 2 more pixels between them.
int TLabelMenu::MeasureTextWidth(HDC dc) const {
    const SelectGuard selectFont(dc, host_.Font);
    return TextWidth(dc, Caption) + TextWidth(dc, ShortCutText());
}

void TLabelMenu::Paint(HDC dc) const {
    const int width = bounds_.right - bounds_.left;
    const int height = bounds_.bottom - bounds_.top;
    const int rowHeight = host_.MenuRowHeight;
    // Every offset in parts is relative to the row's top-left corner, which is why x or y is added
    // to each one below.
    const MenuRowParts parts = MenuRowPartsFor(width, height, rowHeight, ImageList.Size());
    const int x = bounds_.left;
    const int y = bounds_.top;

    // A separator gets only the background and a one-pixel horizontal line. It never shows a
    // hover, check mark, arrow or text.
    if (IsLine) {
        Fill(dc, bounds_, kBackground);
        const UniquePen pen(CreatePen(PS_SOLID, 1, kLineColor));
        const SelectGuard selectPen(dc, pen.Get());
        MoveToEx(dc, x + parts.LineLeft, y + parts.LineY, nullptr);
        LineTo(dc, x + parts.LineRight, y + parts.LineY);
        return;
    }

    if (MouseEnter) {
        const UniquePen pen(CreatePen(PS_SOLID, 1, kHoverFrame));
        const UniqueBrush brush(CreateSolidBrush(kHoverFill));
        const SelectGuard selectPen(dc, pen.Get());
        const SelectGuard selectBrush(dc, brush.Get());
        // Rectangle outlines with the selected pen and fills with the selected brush, so one call
        // draws both the hover frame and the fill.
        Rectangle(dc, bounds_.left, bounds_.top, bounds_.right, bounds_.bottom);
    } else {
        Fill(dc, bounds_, kBackground);
    }
    if (Checked) {
        ImageList.Draw(dc, MenuImageList::kCheckMark, x + parts.ImageLeft, y + parts.ImageTop);
    }
    if (IsDir) {
        ImageList.Draw(dc, MenuImageList::kSubMenuArrow, x + parts.ArrowLeft, y + parts.ImageTop);
    }

    const SelectGuard selectFont(dc, host_.Font);
    SetBkMode(dc, TRANSPARENT);
    RECT text{x + parts.TextLeft, bounds_.top, x + parts.TextRight, bounds_.bottom};
    const std::wstring shortCut = ShortCutText();
    // The shortcut is drawn right-aligned first, then the caption's right edge moves in past it,
    // so DT_END_ELLIPSIS cuts the caption before the two overlap. With text.right at 200 and a
    // 50-pixel shortcut, the caption ends at 148.
    if (!shortCut.empty()) {
        // ShowHideHotkeyRegistered is dereferenced here, so the host must supply it for every row
        // whose item has a shortcut.
        const bool active = *host_.ShowHideHotkeyRegistered && Enabled;
        SetTextColor(dc, active ? RGB(0, 0, 0) : kInactiveShortCut);
        DrawTextW(dc, shortCut.c_str(), static_cast<int>(shortCut.size()), &text,
                  DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        text.right -= TextWidth(dc, shortCut) + 2;
    }
    SetTextColor(dc, Enabled ? RGB(0, 0, 0) : kDisabledText);
    DrawTextW(dc, Caption.c_str(), static_cast<int>(Caption.size()), &text,
              DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void TLabelMenu::SetMouseEnter(bool on) {
    if (MouseEnter != on) {
        MouseEnter = on;
        Invalidate();
    }
}

void TLabelMenu::PointerEntered() {
    // Every row sends the selection report, separators included, but only a non-separator takes
    // the highlight.
    const LPARAM index = FMenuItem.MenuIndex();
    SendMessageW(hMenuWnd, TFmMenu::kUserMsgMenuItemSelected, 0, index);
    if (!IsLine) {
        SetMouseEnter(true);
    }
    // A disabled entry's submenu stays shut, or its commands could be reached after all.
    if (IsDir && Enabled) {
        SendMessageW(hMenuWnd, TFmMenu::kUserMsgMenuItemSelecting, 0, index);
    }
}

void TLabelMenu::PointerLeft() {
    // An empty SubMenuShowing counts as no submenu showing, so the highlight drops. While a
    // submenu is open the row stays highlighted.
    if (!(host_.SubMenuShowing && host_.SubMenuShowing())) {
        SetMouseEnter(false);
    }
}

void TLabelMenu::Clicked() {
    // Separators and disabled rows ignore clicks. A click on a submenu entry opens its submenu, as
    // hovering does, and only a plain enabled entry reaches OnCommand.
    if (IsLine || !Enabled) {
        return;
    }
    if (IsDir) {
        SendMessageW(hMenuWnd, TFmMenu::kUserMsgMenuItemSelecting, 0, FMenuItem.MenuIndex());
        return;
    }
    // Last: the command may close or reload the menu, and this row with it.
    if (host_.OnCommand) {
        host_.OnCommand(*this);
    }
}

void TLabelMenu::Invalidate() const {
    if (host_.Panel != nullptr) {
        InvalidateRect(host_.Panel, &bounds_, FALSE);
    }
}

}  // namespace norvane
