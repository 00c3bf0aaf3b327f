// Panel1 of a menu window: rows painted and driven without windows of their own.
#include "app/menu/MenuPanel.h"

#include <cstddef>
#include <utility>

#include "kit/PaintScope.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

const kit::WindowClass& PanelClass() {
    // The class is registered once through a function-local static; CS_DBLCLKS makes double clicks
    // arrive as double-click messages.
    static const kit::WindowClass windowClass(
        kit::WindowClassOptions{.Name = L"NorvaneMenuPanel", .Style = CS_DBLCLKS});
    return windowClass;
}

}  // namespace

MenuPanel::MenuPanel(HWND menuWindow, LONG_PTR marker) {
    // The panel is created at zero size; the menu window sizes it when it lays out its rows.
    Create(PanelClass(), kit::WindowCreateParams{.Title = L"",
                                                 .Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                                 .ExStyle = 0,
                                                 .ParentOrOwner = menuWindow,
                                                 .X = 0,
                                                 .Y = 0,
                                                 .Width = 0,
                                                 .Height = 0});
    // With the marker in the panel's user data, TFmMenu::IsMenuWindowAt recognises the panel under
    // the pointer as well as the menu window.
    SetMarker(Handle(), marker);
    kit::HandlePaint(*this, [this] { Paint(); });
    pointer_.HitTest = [this](POINT client) { return TargetAt(client); };
    pointer_.OnHoverChange = [this](kit::PointerTracker::Target left, kit::PointerTracker::Target entered) {
        // The row that was left hears of it before the row that was entered.
        if (TLabelMenu* row = RowOf(left)) {
            row->PointerLeft();
        }
        if (TLabelMenu* row = RowOf(entered)) {
            row->PointerEntered();
        }
    };
    pointer_.OnRelease = [this](const kit::PointerTracker::Release& release) {
        TLabelMenu* row = RowOf(release.Pressed);
        // release.Followed and release.Inside must both hold, and the pressed target must still
        // name a row.
        if (release.Followed && release.Inside && row != nullptr) {
            // Last: a command hides the menu and may reload or destroy it.
            row->Clicked();
        }
    };
}

void MenuPanel::ClearRows() {
    // Tracking ends when the window hides; asking again is harmless.
    pointer_.Reset();
    // The tracker is reset first, so no target it holds still indexes a freed row.
    rows_.clear();
    InvalidateRect(Handle(), nullptr, FALSE);
}

TLabelMenu& MenuPanel::AddRow(std::unique_ptr<TLabelMenu> row) {
    rows_.push_back(std::move(row));
    // Only the new row's bounds, as they are at this moment, are invalidated.
    InvalidateRect(Handle(), &rows_.back()->Bounds(), FALSE);
    return *rows_.back();
}

TLabelMenu* MenuPanel::RowAt(POINT client) const {
    return RowOf(TargetAt(client));
}

TLabelMenu* MenuPanel::RowOf(kit::PointerTracker::Target target) const {
    // kNone and any index outside rows_ map to null.
    return target >= 0 && static_cast<std::size_t>(target) < rows_.size()
               ? rows_[static_cast<std::size_t>(target)].get()
               : nullptr;
}

kit::PointerTracker::Target MenuPanel::TargetAt(POINT client) const {
    // The first row whose bounds contain the point wins; a point that lies in no row gives kNone.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (PtInRect(&rows_[i]->Bounds(), client)) {
            return static_cast<kit::PointerTracker::Target>(i);
        }
    }
    return kit::PointerTracker::kNone;
}

void MenuPanel::Paint() {
    const kit::BufferedPaint paint(Handle());
    const HDC dc = paint.Dc();
    RECT client{};
    GetClientRect(Handle(), &client);
    if (dc == nullptr || client.right <= 0 || client.bottom <= 0) {
        return;
    }
    {
        // The brush sits in its own block so that it is deleted right after the fill.
        const UniqueBrush background(CreateSolidBrush(kColor));
        FillRect(dc, &client, background.Get());
    }
    for (const auto& row : rows_) {
        RECT overlap{};
        // Rows that miss the area being painted are skipped.
        if (!IntersectRect(&overlap, &row->Bounds(), &paint.Area())) {
            continue;
        }
        // A row paints inside its own bounds only, as a label would.
        const kit::SavedDcState saved(dc);
        // The saved state restores the clip after each row, so one row's clip never narrows the
        // next row's.
        IntersectClipRect(dc, row->Bounds().left, row->Bounds().top, row->Bounds().right, row->Bounds().bottom);
        row->Paint(dc);
    }
}

}  // namespace norvane
