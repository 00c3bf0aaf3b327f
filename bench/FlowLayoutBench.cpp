// The work behind selecting a folder and scrolling its texts, without the painting: label records for every text,
// the flow's size, and the labels a paint of the visible area walks; and every label's position for comparison.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

#include "core/DataTree.h"
#include "core/FlowLayout.h"

namespace {

constexpr int kDpi = 96;
constexpr int kItemHeight = 24;
// The text area of a window of 700 x 500 at 96 DPI.
constexpr int kViewWidth = 520;
constexpr int kViewHeight = 440;
constexpr int kScrollBar = 16;

std::unique_ptr<norvane::DataItem> FolderWithTexts(std::size_t count) {
    auto folder = norvane::MakeFolder(u"Bench", u"", norvane::kDefaultListWidth, kItemHeight);
    for (std::size_t i = 0; i < count; ++i) {
        folder->Append(
            norvane::MakeText(u"Text number " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)), u"", 0));
    }
    return folder;
}

// What the text area does for a folder click: records, the flow's size and fit, then the paint's label ranges.
void TextRebuild(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto folder = FolderWithTexts(count);
    for (auto _ : state) {
        auto labels = norvane::MakeTextLabels(*folder);
        const norvane::TextFlowSize size =
            norvane::SizeTextFlow(labels.size(), folder->Tag, kDpi, kItemHeight, kViewWidth, kViewHeight, kScrollBar);
        const norvane::TextFit fit =
            norvane::FitTextFlow(0, 0, size.Width, kViewWidth, size.ScrollBarVisible, kViewWidth - 2 * kScrollBar);
        const norvane::FlowGrid grid{.Rows = size.Rows, .ColumnWidth = size.ColumnWidth, .ItemHeight = kItemHeight};
        int painted = 0;
        for (const auto& range : grid.RangesIn(-fit.Left, 0, kViewWidth - fit.Left, kViewHeight, labels.size())) {
            for (std::size_t i = range.First; i < range.Last; ++i) {
                painted += grid.RectOf(i).Left;
            }
        }
        benchmark::DoNotOptimize(labels.data());
        benchmark::DoNotOptimize(painted);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(TextRebuild)->Arg(1000)->Arg(5000);

// Every label's rectangle, which the rebuild never needs: the cost it avoids.
void AllTextPositions(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const norvane::FlowGrid grid{.Rows = 17, .ColumnWidth = 200, .ItemHeight = kItemHeight};
    for (auto _ : state) {
        long long sum = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const norvane::Rect rect = grid.RectOf(i);
            sum += rect.Left + rect.Top;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(AllTextPositions)->Arg(1000)->Arg(5000);

// One press on the text track, and the hit test of a pointer movement.
void ScrollAndHitTest(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const norvane::TextFlowSize size =
        norvane::SizeTextFlow(count, 200, kDpi, kItemHeight, kViewWidth, kViewHeight, kScrollBar);
    const norvane::FlowGrid grid{.Rows = size.Rows, .ColumnWidth = size.ColumnWidth, .ItemHeight = kItemHeight};
    const norvane::ScrollExtent extent{size.Width, kViewWidth, kViewWidth - 2 * kScrollBar};
    norvane::ScrollOffsets offsets;
    for (auto _ : state) {
        offsets = norvane::ScrollForward(offsets, extent, 200, norvane::TrackPageCount(kViewWidth, 200));
        if (offsets.Pos + size.Width <= kViewWidth) {
            offsets = norvane::ScrollOffsets{};
        }
        benchmark::DoNotOptimize(grid.IndexAt(250 - offsets.Pos, 120, count));
    }
}
BENCHMARK(ScrollAndHitTest)->Arg(5000);

}  // namespace
