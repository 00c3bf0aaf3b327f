// The folder column, the text area, their scroll bars and the splitter under Wine, driven with the real pointer:
// layout and scrolling, hover and clicks, the drag threshold, drops between labels and areas, right-button
// releases, thousands of texts, and screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "LabelTestSupport.h"
#include "Screenshot.h"
#include "app/main/FolderColumn.h"
#include "app/main/FolderSplitter.h"
#include "app/main/TextArea.h"
#include "core/DataTree.h"
#include "core/MainFrameMetrics.h"
#include "core/ShortCut.h"
#include "core/Skin.h"
#include "kit/Panel.h"
#include "kit/WindowDpi.h"

namespace norvane {
namespace {

using testing::LeftClickAt;
using testing::PointerButton;
using testing::PointerTo;
using testing::PumpFor;
using testing::RightClickAt;

// The host's client size. Outside() sits 20 pixels above its bottom, below the folder column (rows
// 1 to 301) and the text area (rows 1 to 507).
constexpr int kHostWidth = 1000;
constexpr int kHostHeight = 640;

// Converts each UTF-16 unit to a char, which is enough for the ASCII captions such as "T1" that
// the event log records.
std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

std::u16string ToU16(int number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

// A library: `folders` folders named "F1", "F2" ..., the first holding `texts` texts "T1", "T2" ..., the second
// holding two texts.
std::unique_ptr<DataItem> Library(int folders, int texts) {
    auto root = std::make_unique<DataItem>();
    for (int f = 1; f <= folders; ++f) {
        DataItem& folder = root->Append(MakeFolder(u"F" + ToU16(f), u"", 200, 24));
        // Only the first two folders hold texts. For example, Library(3, 5) gives F1 five texts,
        // F2 two and F3 none; the empty-folder case uses that empty F3.
        const int count = f == 1 ? texts : f == 2 ? 2 : 0;
        for (int t = 1; t <= count; ++t) {
            folder.Append(MakeText(u"T" + ToU16(t), u"", 0));
        }
    }
    return root;
}

class LabelAreaTest : public ::testing::Test {
  protected:
    // A topmost popup that does not take activation, so the real pointer reaches it without the
    // test window taking the focus.
    LabelAreaTest() : host_(WS_EX_TOPMOST | WS_EX_NOACTIVATE, WS_POPUP | WS_VISIBLE) {
        SetWindowPos(host_.Handle(), HWND_TOPMOST, 20, 20, kHostWidth, kHostHeight, SWP_NOACTIVATE);
        // The grey panel fills the host, and the column, the area and the splitter are its
        // children.
        data_ = &host_.Add<kit::Panel>(RECT{}, kit::PanelStyle{.Background = RGB(192, 192, 192)});
        SetWindowPos(data_->Handle(), nullptr, 0, 0, kHostWidth, kHostHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        folders_ = &data_->Add<FolderColumn>();
        texts_ = &data_->Add<TextArea>();
        splitter_ = &data_->Add<FolderSplitter>();
        // Both areas get the same metrics, skin and right-button handler. With a 24-pixel item
        // height the tests below find rows 25 pixels apart.
        for (LabelArea* area : {static_cast<LabelArea*>(folders_), static_cast<LabelArea*>(texts_)}) {
            area->SetMetrics(LabelMetrics{.ItemHeight = 24, .Dpi = 96, .LabelFontSize = 9, .FontDpi = 96});
            area->SetSkin(&skin_);
            // A release over no label passes a null node and is logged as "right empty".
            area->OnRightButtonUp = [this](DataItem* node, POINT) {
                events_.push_back("right " + (node != nullptr ? Narrow(node->Caption) : std::string("empty")));
            };
        }
        // These sizes drive every layout number below: a 150×300 column, a 4-pixel splitter at x
        // 152 and a 700×506 text area at x 160.
        folders_->Place(1, 1, 150, 300);
        splitter_->Place(152, 0, 4, kHostHeight);
        texts_->Place(160, 1, 700, 506);
        // Logs the click, then reloads the text area only when the folder was not yet selected,
        // then selects it.
        folders_->OnFolderClick = [this](std::size_t index) {
            events_.push_back("folder " + Narrow(folders_->Label(index).Caption));
            if (!folders_->Label(index).Selected) {
                texts_->SetFolder(folders_->NodeOf(index));
            }
            folders_->Select(index);
        };
        // The handler moves only the data node. The tests then check both the labels and the
        // nodes.
        folders_->OnFolderDrop = [this](DataItem& folder, std::size_t from, std::size_t to) {
            events_.push_back("folder drop " + Narrow(folder.Caption) + " " + std::to_string(from) + ">" +
                              std::to_string(to));
            folder.MoveTo(to);
        };
        // The text goes to the end of the target, so a text dropped on F2 (two texts) becomes its
        // third child.
        folders_->OnTextToFolderDrop = [this](DataItem& text, DataItem& folder) {
            events_.push_back("text to folder " + Narrow(text.Caption) + " " + Narrow(folder.Caption));
            text.MoveToEndOf(folder);
        };
        texts_->OnTextClick = [this](DataItem& text) { events_.push_back("click " + Narrow(text.Caption)); };
        texts_->OnTextEnter = [this](DataItem& text) { events_.push_back("enter " + Narrow(text.Caption)); };
        texts_->OnTextLeave = [this] { events_.push_back("leave"); };
        // Counts hint hides; a click raises two.
        texts_->OnHintHide = [this] { ++hintHides_; };
        texts_->OnTextDrop = [this](DataItem& text, std::size_t from, std::size_t to) {
            events_.push_back("text drop " + Narrow(text.Caption) + " " + std::to_string(from) + ">" +
                              std::to_string(to));
            text.MoveTo(to);
        };
        // Lets creation and first painting finish before any test runs.
        PumpFor(50);
    }

    // Rebuilds the library and selects F1. The events are cleared twice: once after the click,
    // then again after the pointer has moved off every label, so each test starts with an empty
    // log and no hover.
    void Show(int folders, int texts) {
        root_ = Library(folders, texts);
        folders_->SetFolders(root_.get());
        folders_->Click(0);
        events_.clear();
        PointerTo(Outside());
        PumpFor(50);
        events_.clear();
        hintHides_ = 0;
    }

    // The label rectangle is in the area's client coordinates; it is converted to screen
    // coordinates for the real pointer.
    static POINT Centre(const LabelArea& area, std::size_t index) {
        const RECT rect = area.LabelRect(index);
        POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(area.Handle(), &point);
        return point;
    }
    static POINT Offset(POINT point, int dx, int dy) { return POINT{point.x + dx, point.y + dy}; }
    // A point of the host below both areas.
    POINT Outside() const {
        POINT point{100, kHostHeight - 20};
        ClientToScreen(host_.Handle(), &point);
        return point;
    }
    // A left click on a part of a scroll bar, as the bar receives it.
    static void ClickBar(const FlowScrollBar& bar, const RECT& part) {
        // The press and release go straight to the bar window, in its client coordinates, so the
        // part is hit wherever the pointer is. MAKELPARAM packs x into the low word and y into the
        // high word.
        const LPARAM at = MAKELPARAM((part.left + part.right) / 2, (part.top + part.bottom) / 2);
        SendMessageW(bar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(bar.Handle(), WM_LBUTTONUP, 0, at);
    }

    // The captions in the area's current label order, used to check the effect of drops.
    std::vector<std::u16string> TextOrder() const {
        std::vector<std::u16string> order;
        for (std::size_t i = 0; i < texts_->Count(); ++i) {
            order.push_back(texts_->Label(i).Caption);
        }
        return order;
    }

    kit::testing::HostWindow host_;
    kit::Panel* data_ = nullptr;
    FolderColumn* folders_ = nullptr;
    TextArea* texts_ = nullptr;
    FolderSplitter* splitter_ = nullptr;
    // The first skin of the table.
    Skin skin_ = SkinTable()[0];
    std::unique_ptr<DataItem> root_;
    std::vector<std::string> events_;
    int hintHides_ = 0;
};

TEST_F(LabelAreaTest, TwelveFoldersInThreeHundredPixelsShowTheBarAndTheArrowsScrollByRows) {
    Show(12, 3);
    const FlowScrollBar& bar = folders_->ScrollBar();
    // Twelve rows need 301 pixels, one more than the column's 300, so the bar appears.
    EXPECT_EQ(folders_->FlowPanel().Height, 301);
    EXPECT_TRUE(IsWindowVisible(bar.Handle()));
    // The 16-pixel bar takes its width from the column: 150 − 16 = 134.
    EXPECT_EQ(folders_->FlowPanel().Width, 134);
    // The track is the column's 300 pixels less 32, the same subtraction as 600 − 32 in the text
    // area test.
    EXPECT_EQ(bar.Track(), 268);

    // One pixel is hidden: the arrow moves by that pixel, not a row, and the thumb goes to the end of the track.
    ClickBar(bar, bar.ForwardButtonRect());
    EXPECT_EQ(folders_->FlowPanel().Top, -1);
    // The thumb is 20 long, so the end of the track is 268 − 20 = 248.
    EXPECT_EQ(bar.Thumb(), 248);
    // At the end, a further forward press changes nothing.
    ClickBar(bar, bar.ForwardButtonRect());
    EXPECT_EQ(folders_->FlowPanel().Top, -1);
    ClickBar(bar, bar.BackButtonRect());
    EXPECT_EQ(folders_->FlowPanel().Top, 0);
    EXPECT_EQ(bar.Thumb(), 0);

    // Twenty folders: a whole row of 25 pixels per arrow, a page of 11 rows per track press.
    Show(20, 3);
    ClickBar(bar, bar.ForwardButtonRect());
    EXPECT_EQ(folders_->FlowPanel().Top, -25);
    // Twenty rows are 501 pixels, a range of 201. One row of 25 gives a thumb of 25 × 248 / 201 ≈
    // 30.8, shown as 31.
    EXPECT_EQ(bar.Thumb(), 31);
    ClickBar(bar, RECT{0, 250, 16, 260});  // on the track below the thumb
    // A page of 11 rows would reach −25 − 275 = −300, which is clamped to the end at −201.
    EXPECT_EQ(folders_->FlowPanel().Top, -201);
    EXPECT_EQ(bar.Thumb(), 248);
    // Paging back from −201 would go past 0, so it stops at the start.
    ClickBar(bar, RECT{0, 20, 16, 30});  // above the thumb
    EXPECT_EQ(folders_->FlowPanel().Top, 0);
    EXPECT_EQ(bar.Thumb(), 0);

    // A column tall enough for every folder hides the bar and takes the full width.
    folders_->Place(1, 1, 150, 600);
    EXPECT_FALSE(IsWindowVisible(bar.Handle()));
    EXPECT_EQ(folders_->FlowPanel().Width, 150);
    EXPECT_EQ(folders_->FlowPanel().Top, 0);
}

// Labels removed with their nodes: laid out again, the column and the area leave no gap and no stale bar.
TEST_F(LabelAreaTest, AfterLabelsGoTheColumnAndTheAreaAreLaidOutAgain) {
    Show(13, 45);
    const FlowScrollBar& folderBar = folders_->ScrollBar();
    ASSERT_TRUE(IsWindowVisible(folderBar.Handle()));
    // Thirteen rows are 326 pixels, so the page clamps to the end at −26.
    ClickBar(folderBar, RECT{0, 250, 16, 260});  // a page toward the end
    ASSERT_LT(folders_->FlowPanel().Top, -1);
    const auto removeFolder = [this](std::size_t index) {
        // Each removal drops the label, then its node, then lays the column out again.
        folders_->RemoveLabel(index);
        root_->RemoveAt(index);
        folders_->LayOutAgain();
    };
    // Twelve folders leave a range of 1, so the −26 offset is clamped to −1.
    removeFolder(12);
    EXPECT_EQ(folders_->FlowPanel().Height, 301);
    EXPECT_EQ(folders_->FlowPanel().Top, -1) << "the offset is kept as far as the content still reaches";
    EXPECT_EQ(folderBar.Thumb(), 248);
    // Eleven rows need 276 pixels, which fits in 300.
    removeFolder(11);
    EXPECT_FALSE(IsWindowVisible(folderBar.Handle())) << "the bar stayed after the content came to fit";
    EXPECT_EQ(folders_->FlowPanel().Top, 0);
    EXPECT_EQ(folders_->FlowPanel().Width, 150);

    // At 500 pixels the three 200-pixel columns (602 pixels) no longer fit, so the bar shows.
    texts_->Place(160, 1, 500, 506);
    const FlowScrollBar& textBar = texts_->ScrollBar();
    ASSERT_TRUE(IsWindowVisible(textBar.Handle()));
    DataItem& folder = *texts_->Folder();
    // Removing five texts leaves 40, two columns of 20, 402 pixels wide. The layout runs once,
    // after all five are gone.
    for (int i = 0; i < 5; ++i) {
        texts_->RemoveLabel(0);
        folder.RemoveAt(0);
    }
    texts_->LayOutAgain();
    EXPECT_EQ(texts_->Count(), 40u);
    EXPECT_EQ(texts_->FlowPanel().Width, 402);
    EXPECT_FALSE(IsWindowVisible(textBar.Handle())) << "two columns fit without the bar";
}

TEST_F(LabelAreaTest, FortyFiveTextsIn506PixelsTakeThreeColumnsAndTheBarWhenNarrower) {
    Show(3, 45);
    const FlowScrollBar& bar = texts_->ScrollBar();
    EXPECT_EQ(texts_->Count(), 45u);
    // Twenty rows need 20 × 25 + 2 = 502 pixels, within 506, so 45 texts take three columns: 3 ×
    // 200 + 2 = 602.
    EXPECT_EQ(texts_->Grid().Rows, 20);
    EXPECT_EQ(texts_->FlowPanel().Width, 602);
    EXPECT_EQ(texts_->FlowPanel().Height, 502);
    EXPECT_FALSE(IsWindowVisible(bar.Handle()));
    // Label 44 sits in column 44 / 20 = 2 (left 1 + 2 × 200) and row 44 − 40 = 4.
    const RECT last = texts_->LabelRect(44);
    EXPECT_EQ(last.left, 401);
    EXPECT_EQ(last.top, 1 + 4 * 25);
    EXPECT_EQ(last.right - last.left, 200);

    // At 600 wide the 602 pixels overflow. The bar then takes 16 pixels of height, so only 19 rows
    // fit, and 45 texts in 19 rows still need three columns.
    texts_->Place(160, 1, 600, 506);
    EXPECT_TRUE(IsWindowVisible(bar.Handle()));
    EXPECT_EQ(texts_->Grid().Rows, 19);
    EXPECT_EQ(texts_->FlowPanel().Width, 602);
    ClickBar(bar, bar.ForwardButtonRect());
    // Only 2 pixels are hidden, so the arrow moves by 2 and the thumb goes to the end of the
    // track.
    EXPECT_EQ(texts_->FlowPanel().Left, -2);
    EXPECT_EQ(bar.Thumb(), 600 - 32 - 20);

    // Widening until all columns fit puts the content back at 0 and hides the bar.
    texts_->Place(160, 1, 700, 506);
    EXPECT_EQ(texts_->FlowPanel().Left, 0);
    EXPECT_FALSE(IsWindowVisible(bar.Handle()));

    // A folder without texts: 2 pixels of border, no bar.
    texts_->SetFolder(&root_->ChildAt(2));
    EXPECT_EQ(texts_->FlowPanel().Width, 2);
    EXPECT_FALSE(IsWindowVisible(bar.Handle()));
}

TEST_F(LabelAreaTest, AListWidthBelowOneIsShownAsTheDefault) {
    Show(2, 45);
    // A Tag of 0 is the case under test: ListWidthTag and the grid both fall back to 200.
    root_->ChildAt(0).Tag = 0;
    texts_->SetFolder(&root_->ChildAt(0));
    EXPECT_EQ(texts_->ListWidthTag(), 200);
    EXPECT_EQ(texts_->Grid().ColumnWidth, 200);
    texts_->Place(160, 1, 300, 506);
    // The page press moves by one column, 200 pixels, so the default width is the one in use.
    ClickBar(texts_->ScrollBar(), RECT{100, 0, 110, 16});  // a page press on the track
    EXPECT_EQ(texts_->FlowPanel().Left, -200);
}

TEST_F(LabelAreaTest, HoverFollowsThePointerAndAClickPlaysTheText) {
    Show(2, 10);
    PointerTo(Centre(*texts_, 3));
    EXPECT_TRUE(texts_->Label(3).MouseEnter);
    PointerTo(Centre(*texts_, 4));
    EXPECT_FALSE(texts_->Label(3).MouseEnter);
    EXPECT_TRUE(texts_->Label(4).MouseEnter);
    PointerTo(Outside());
    EXPECT_FALSE(texts_->Label(4).MouseEnter);
    // Moving straight from one label to the next raises a leave before the next enter.
    EXPECT_EQ(events_, (std::vector<std::string>{"enter T4", "leave", "enter T5", "leave"}));

    events_.clear();
    LeftClickAt(Centre(*texts_, 4));
    // The click moves the pointer in first, so the enter comes before the click.
    EXPECT_EQ(events_, (std::vector<std::string>{"enter T5", "click T5"}));
    EXPECT_EQ(hintHides_, 2);  // the press and the release

    // Folder labels highlight too, and a click on another folder shows its texts.
    PointerTo(Centre(*folders_, 1));
    EXPECT_TRUE(folders_->Label(1).MouseEnter);
    LeftClickAt(Centre(*folders_, 1));
    EXPECT_EQ(folders_->SelectedIndex(), 1);
    // The click goes through OnFolderClick, which loads F2 and its two texts.
    EXPECT_EQ(texts_->Count(), 2u);
}

TEST_F(LabelAreaTest, WhileTheMenuShowsThePointerHighlightsNothing) {
    Show(2, 10);
    bool menuVisible = true;
    // The lambdas capture menuVisible by reference, so clearing the local below ends the menu
    // state for both areas.
    texts_->MenuVisible = [&] { return menuVisible; };
    folders_->MenuVisible = [&] { return menuVisible; };
    PointerTo(Centre(*texts_, 1));
    PointerTo(Centre(*folders_, 1));
    EXPECT_FALSE(texts_->Label(1).MouseEnter);
    EXPECT_FALSE(folders_->Label(1).MouseEnter);
    // Only a single leave is logged, and no enter.
    EXPECT_EQ(events_, (std::vector<std::string>{"leave"}));

    menuVisible = false;
    events_.clear();
    PointerTo(Centre(*texts_, 2));
    EXPECT_TRUE(texts_->Label(2).MouseEnter);
    EXPECT_EQ(events_, (std::vector<std::string>{"enter T3"}));
}

TEST_F(LabelAreaTest, FivePixelsStillClickAndMoreStartADragThatDropsNothingOnItself) {
    Show(2, 10);
    struct Case {
        const char* Name;
        std::vector<POINT> Moves;  // offsets from the press point, in order
        bool Clicks;
    };
    const Case cases[] = {
        {"5 pixels right", {{5, 0}}, true},
        {"5 pixels down and back", {{0, 5}, {0, 0}}, true},
        {"6 pixels: the drag flag is up, not past the threshold", {{6, 0}}, false},
        {"a drag that ends on its own label", {{8, 0}, {20, 0}, {30, 2}, {0, 0}}, false},
        {"5 pixels with the drag, then back", {{8, 8}, {0, 0}}, false},
    };
    for (const Case& c : cases) {
        events_.clear();
        const POINT start = Centre(*texts_, 0);
        PointerTo(start);
        PointerButton(MOUSEEVENTF_LEFTDOWN);
        EXPECT_TRUE(texts_->PressFlag()) << c.Name;
        for (const POINT& move : c.Moves) {
            PointerTo(Offset(start, move.x, move.y));
        }
        // A move of more than 5 pixels raises the drag flag, and it stays up even when the pointer
        // comes back within 5 pixels of the press.
        EXPECT_EQ(texts_->DragFlag(), !c.Clicks) << c.Name;
        PointerButton(MOUSEEVENTF_LEFTUP);
        EXPECT_FALSE(texts_->PressFlag()) << c.Name;
        EXPECT_FALSE(texts_->DragFlag()) << c.Name;
        // A press that became a drag gives no click, even when it is released on its own label.
        const bool clicked = std::find(events_.begin(), events_.end(), "click T1") != events_.end();
        EXPECT_EQ(clicked, c.Clicks) << c.Name;
        // None of the cases drops anything, including the drag that ends on its own label.
        for (const std::string& event : events_) {
            EXPECT_EQ(event.find("drop"), std::string::npos) << c.Name << ": " << event;
        }
        EXPECT_EQ(TextOrder().front(), u"T1") << c.Name;
        PointerTo(Outside());
        PumpFor(600);  // the next case's press is no double click
    }
}

TEST_F(LabelAreaTest, DroppingATextOnAnotherMovesItThere) {
    Show(2, 5);
    const POINT from = Centre(*texts_, 2);
    PointerTo(from);
    PointerButton(MOUSEEVENTF_LEFTDOWN);
    // Two small moves pass the drag threshold before the pointer goes to the target.
    PointerTo(Offset(from, 0, -8));
    PointerTo(Offset(from, 0, -20));
    PointerTo(Centre(*texts_, 0));
    PointerButton(MOUSEEVENTF_LEFTUP);
    // The handler's MoveTo(0) puts T3 first, and the labels follow the data.
    EXPECT_EQ(TextOrder(), (std::vector<std::u16string>{u"T3", u"T1", u"T2", u"T4", u"T5"}));
    EXPECT_NE(std::find(events_.begin(), events_.end(), "text drop T3 2>0"), events_.end());
    EXPECT_EQ(std::find(events_.begin(), events_.end(), "click T3"), events_.end());
    // The area's first label refers to the moved node itself.
    EXPECT_EQ(&root_->ChildAt(0).ChildAt(0), texts_->NodeOf(0));
}

TEST_F(LabelAreaTest, ATextDroppedOnAnotherFolderLeavesTheAreaAndOnItsOwnFolderIsRefused) {
    Show(3, 5);
    // Five texts fill one column. Four still do, so the width must not change after a text leaves.
    const int widthBefore = texts_->FlowPanel().Width;
    const auto drag = [this](std::size_t text, std::size_t folder) {
        const POINT from = Centre(*texts_, text);
        PointerTo(from);
        PointerButton(MOUSEEVENTF_LEFTDOWN);
        // Moving left starts the drag before the pointer crosses into the folder column.
        PointerTo(Offset(from, -8, 0));
        PointerTo(Offset(from, -20, 0));
        PointerTo(Centre(*folders_, folder));
        PointerButton(MOUSEEVENTF_LEFTUP);
        PointerTo(Outside());
    };
    drag(1, 0);  // onto the folder that shows it
    // A drop on the folder the area shows is refused: the area and F1 keep all five texts.
    EXPECT_EQ(texts_->Count(), 5u);
    EXPECT_EQ(root_->ChildAt(0).Count(), 5u);

    drag(1, 1);
    EXPECT_NE(std::find(events_.begin(), events_.end(), "text to folder T2 F2"), events_.end());
    EXPECT_EQ(TextOrder(), (std::vector<std::u16string>{u"T1", u"T3", u"T4", u"T5"}));
    EXPECT_EQ(root_->ChildAt(1).Count(), 3u);
    EXPECT_EQ(root_->ChildAt(1).ChildAt(2).Caption, u"T2");
    EXPECT_EQ(texts_->FlowPanel().Width, widthBefore);
}

TEST_F(LabelAreaTest, DroppingAFolderOnAnotherKeepsTheSelectionWithIt) {
    Show(3, 2);
    // Click(0) in Show selected F1; this selects F3 before it is dragged.
    folders_->Click(2);
    ASSERT_EQ(folders_->SelectedIndex(), 2);
    const POINT from = Centre(*folders_, 2);
    PointerTo(from);
    PointerButton(MOUSEEVENTF_LEFTDOWN);
    PointerTo(Offset(from, 0, -8));
    PointerTo(Offset(from, 0, -20));
    PointerTo(Centre(*folders_, 0));
    PointerButton(MOUSEEVENTF_LEFTUP);
    EXPECT_NE(std::find(events_.begin(), events_.end(), "folder drop F3 2>0"), events_.end());
    EXPECT_EQ(folders_->Label(0).Caption, u"F3");
    // The selection follows F3 to its new index 0.
    EXPECT_EQ(folders_->SelectedIndex(), 0);
    EXPECT_EQ(root_->ChildAt(0).Caption, u"F3");
    EXPECT_EQ(root_->ChildAt(1).Caption, u"F1");
}

TEST_F(LabelAreaTest, TheRightButtonReleaseNamesTheLabelOrTheEmptyPart) {
    Show(3, 5);
    RightClickAt(Centre(*texts_, 1));
    // The label centre is about 100 pixels into the area, so 400 further lands beyond the single
    // 200-pixel column.
    RightClickAt(Offset(Centre(*texts_, 0), 400, 0));  // right of the only column
    RightClickAt(Centre(*folders_, 2));
    // Three folders end 76 pixels down, so y 250 hits no label.
    POINT belowFolders{50, 250};
    ClientToScreen(folders_->Handle(), &belowFolders);
    RightClickAt(belowFolders);
    std::vector<std::string> rights;
    for (const std::string& event : events_) {
        // rfind from position 0 is a prefix test.
        if (event.rfind("right", 0) == 0) {
            rights.push_back(event);
        }
    }
    EXPECT_EQ(rights, (std::vector<std::string>{"right T2", "right empty", "right F3", "right empty"}));
    // A right-button release on a label raises no click.
    EXPECT_EQ(std::find(events_.begin(), events_.end(), "click T2"), events_.end());
}

TEST_F(LabelAreaTest, DraggingTheThumbMovesTheFolders) {
    Show(20, 2);
    const FlowScrollBar& bar = folders_->ScrollBar();
    const RECT thumb = bar.ThumbRect();
    POINT at{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    ClientToScreen(bar.Handle(), &at);
    PointerTo(at);
    PointerButton(MOUSEEVENTF_LEFTDOWN);
    PointerTo(Offset(at, 0, 30));
    PointerTo(Offset(at, 0, 50));
    EXPECT_EQ(bar.Thumb(), 50);
    // The content follows the thumb: 50 × 201 / 248 ≈ 40.5, shown as 41.
    EXPECT_EQ(folders_->FlowPanel().Top, -41);
    PointerTo(Offset(at, 0, 400));
    // The thumb is clamped to the end of the track (248), and the content to the end of its range
    // (−201).
    EXPECT_EQ(bar.Thumb(), 248);
    EXPECT_EQ(folders_->FlowPanel().Top, -201);
    PointerButton(MOUSEEVENTF_LEFTUP);
    PointerTo(Offset(at, 0, 100));
    // Once the button is up, moving the pointer no longer drags the thumb.
    EXPECT_EQ(bar.Thumb(), 248);
}

TEST_F(LabelAreaTest, TheSplitterKeepsTheFolderColumnBetween60And180) {
    int width = 150;
    std::vector<int> reported;
    // FolderWidth stays 150 because the handler only records reports. Each report is therefore 150
    // plus the pointer's offset from the press, kept within 60 to 180.
    splitter_->FolderWidth = [&] { return width; };
    splitter_->OnFolderWidthChanged = [&](int newWidth) { reported.push_back(newWidth); };
    POINT at{2, 300};
    ClientToScreen(splitter_->Handle(), &at);
    PointerTo(at);
    PointerButton(MOUSEEVENTF_LEFTDOWN);
    // 150 − 130 = 20 is raised to 60, 150 + 150 = 300 is cut to 180, and 150 + 10 = 160 passes.
    PointerTo(Offset(at, -130, 0));
    PointerTo(Offset(at, 150, 0));
    PointerTo(Offset(at, 10, 0));
    PointerButton(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(reported, (std::vector<int>{60, 180, 160}));
}

TEST_F(LabelAreaTest, FiveThousandTextsAreOneWindowAndScrollToTheLast) {
    Show(2, 5000);
    EXPECT_EQ(texts_->Count(), 5000u);
    // With the bar shown only 19 rows fit, so 5000 texts need 5000 / 19 ≈ 263.2, rounded up to 264
    // columns.
    EXPECT_EQ(texts_->Grid().Rows, 19);
    EXPECT_EQ(texts_->FlowPanel().Width, 200 * 264 + 2);
    // The scroll bar is the only window inside the area, however many labels it shows.
    EXPECT_EQ(GetWindow(texts_->Handle(), GW_CHILD), texts_->ScrollBar().Handle());
    EXPECT_EQ(GetWindow(texts_->ScrollBar().Handle(), GW_HWNDNEXT), nullptr);

    // Reloading and painting 5000 labels may add at most two GDI objects.
    const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    texts_->SetFolder(&root_->ChildAt(0));
    UpdateWindow(texts_->Handle());
    const DWORD gdiAfter = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    EXPECT_LE(gdiAfter, gdiBefore + 2);

    const FlowScrollBar& bar = texts_->ScrollBar();
    // Pages to the right until the content's right edge reaches the area's 700 pixels. The press
    // point is recomputed each time because the thumb moves, and 200 presses is a cap against a
    // loop that never ends.
    for (int i = 0; i < 200 && texts_->FlowPanel().Left + texts_->FlowPanel().Width > 700; ++i) {
        ClickBar(bar, RECT{bar.ThumbRect().right + 2, 0, bar.ThumbRect().right + 4, 16});
    }
    // At the end, the last column's right edge meets the area's right edge.
    EXPECT_EQ(texts_->FlowPanel().Left, 700 - texts_->FlowPanel().Width);
    EXPECT_EQ(bar.Thumb(), bar.Track() - 20);
    UpdateWindow(texts_->Handle());
    // The last label can be hovered once it has been scrolled into view.
    PointerTo(Centre(*texts_, 4999));
    EXPECT_EQ(texts_->HoverIndex(), 4999);
    EXPECT_TRUE(texts_->Label(4999).MouseEnter);
}

// The look of both areas at the window's own density: a selected and a hovered folder, hotkeys in red, a hovered
// text, a long caption cut short, and both scroll bars.
TEST_F(LabelAreaTest, Screenshot) {
    const int dpi = static_cast<int>(kit::DpiOf(host_.Handle()));
    const TitleBarMetrics metrics = TitleBarMetricsFor(dpi);
    // Converts layout units to pixels at the host's density.
    const auto scaled = [dpi](int units) { return kit::Scale(units, static_cast<UINT>(dpi)); };
    SetWindowPos(host_.Handle(), nullptr, 0, 0, scaled(720), scaled(330), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(data_->Handle(), nullptr, 0, 0, scaled(720), scaled(330), SWP_NOZORDER | SWP_NOACTIVATE);
    // Fourteen folders overflow the column and 45 texts overflow the area, so both bars show.
    root_ = Library(14, 45);
    DataItem& first = root_->ChildAt(0);
    first.ChildAt(0).ShortCut = TextToShortCut(u"F1");
    first.ChildAt(1).ShortCut = TextToShortCut(u"Ctrl+F2");
    first.ChildAt(2).ShortCut = TextToShortCut(u"Shift+F12");
    first.ChildAt(3).Caption = u"A caption far too long for the width of its label";
    first.ChildAt(3).ShortCut = TextToShortCut(u"Ctrl+A");
    root_->ChildAt(4).Caption = u"A folder with a long name";
    // Tag is the value ListWidthTag reports, as the default-width test shows, so F1's texts take
    // columns of 150 instead of 200.
    first.Tag = 150;
    // The labels take the title bar's item height at this density, in place of the fixed 24 at 96.
    for (LabelArea* area : {static_cast<LabelArea*>(folders_), static_cast<LabelArea*>(texts_)}) {
        area->SetMetrics(
            LabelMetrics{.ItemHeight = metrics.ItemHeight, .Dpi = dpi, .LabelFontSize = 9, .FontDpi = dpi});
    }
    const int folderWidth = scaled(128);
    folders_->Place(1, 1, folderWidth, scaled(300));
    splitter_->Place(folderWidth + 2, 0, scaled(4), scaled(302));
    splitter_->SetColor(skin_.Splitter);
    // The text area starts one pixel after the splitter.
    texts_->Place(folderWidth + 2 + scaled(4) + 1, 1, scaled(560), scaled(300));
    folders_->SetFolders(root_.get());
    folders_->Click(0);
    // The pointer ends over text 5, which is drawn hovered.
    PointerTo(Centre(*folders_, 2));
    PointerTo(Centre(*texts_, 5));
    PumpFor(200);
    EXPECT_TRUE(texts_->ScrollBar().Shown());
    EXPECT_TRUE(folders_->ScrollBar().Shown());
    // The density is part of the file name, so runs at different densities keep separate images.
    const std::wstring name = L"labels_" + std::to_wstring(dpi) + L".png";
    EXPECT_TRUE(e2e::SaveScreenshot((testing::ScreenshotFolder() / name).wstring()));
}

}  // namespace
}  // namespace norvane
