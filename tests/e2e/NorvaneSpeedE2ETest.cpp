// What the user waits for in a large library: a click on a folder until its first text row is painted, for a
// folder of 4 texts and one of 5 000 in the same run. Figures only; they never fail the test.
#include "NorvaneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/KeyInfo.h"
#include "core/TextInfo.h"

namespace norvane {
namespace {

using namespace e2e;
namespace fs = std::filesystem;

constexpr int kLargeFolderTexts = 5000;
constexpr int kRuns = 5;

// Three folders: four texts, five thousand texts of about 200 characters, none.
std::unique_ptr<DataItem> LargeLibrary() {
    auto root = std::make_unique<DataItem>();
    DataItem& small = root->Append(MakeFolder(u"Small", u"", kDefaultListWidth, 24));
    DataItem& large = root->Append(MakeFolder(u"Large", u"", kDefaultListWidth, 24));
    root->Append(MakeFolder(u"Empty", u"", kDefaultListWidth, 24));
    const std::u16string body(190, u'x');
    for (int i = 0; i < kLargeFolderTexts; ++i) {
        const std::u16string number = e2e::ToU16(std::to_wstring(i + 1));
        const std::u16string info = EncodeTextInfo(std::vector{TKeyInfo::MakeText(u"Text " + number + body, 100)});
        if (i < 4) {
            small.Append(MakeText(u"Small text " + number, info, 24));
        }
        large.Append(MakeText(u"Large text " + number, info, 24));
    }
    return root;
}

class NorvaneSpeedE2ETest : public NorvaneAppE2ETest {
  protected:
    // The first text row of the text area, in screen pixels.
    static RECT FirstRow(HWND texts) {
        const int itemHeight = MulDiv(24, static_cast<int>(GetDpiForWindow(texts)), 96);
        RECT rect{1, 1, 1 + MulDiv(kDefaultListWidth, static_cast<int>(GetDpiForWindow(texts)), 96), 1 + itemHeight};
        MapWindowPoints(texts, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    static bool Uniform(const std::vector<std::uint8_t>& rgb) {
        for (std::size_t i = 3; i + 2 < rgb.size(); i += 3) {
            if (rgb[i] != rgb[0] || rgb[i + 1] != rgb[1] || rgb[i + 2] != rgb[2]) {
                return false;
            }
        }
        return !rgb.empty();
    }

    // From the empty folder, a click on the folder at `row` until the first text row shows something; milliseconds.
    double SwitchTime(HWND folders, HWND texts, int row) {
        Click(LabelPoint(folders, 2));
        const RECT first = FirstRow(texts);
        EXPECT_TRUE(Pump(5000, [&] { return Uniform(CaptureScreenRgb(first)); })) << "the empty folder left a row";
        Pump(200);
        const auto clicked = std::chrono::steady_clock::now();
        Click(LabelPoint(folders, row));
        const bool painted = Pump(10000, [&] { return !Uniform(CaptureScreenRgb(first)); });
        const auto elapsed = std::chrono::steady_clock::now() - clicked;
        EXPECT_TRUE(painted) << "no text row appeared after a click on folder " << row;
        Pump(300);
        return std::chrono::duration<double, std::milli>(elapsed).count();
    }

    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
};

TEST_F(NorvaneSpeedE2ETest, AFolderOfFiveThousandTextsOpensAsFastAsASmallOne) {
    const fs::path exe = PrepareCopy(L"app");
    {
        Win32FileStore store;
        SaveDataToFile(store, *LargeLibrary(), exe.parent_path() / L"Norvane.db", u"");
    }
    CreateTarget();
    Running& running = StartAndWait(exe);
    ASSERT_NE(running.Main, nullptr);
    Pump(2000);
    const Areas areas = FindAreas(running.Main);
    ASSERT_NE(areas.Texts, nullptr);

    std::vector<double> small;
    std::vector<double> large;
    for (int run = 0; run < kRuns; ++run) {
        small.push_back(SwitchTime(areas.Folders, areas.Texts, 0));
        large.push_back(SwitchTime(areas.Folders, areas.Texts, 1));
    }
    SaveScreenshot(L"norvane_large_folder.png");
    EXPECT_EQ(GetForegroundWindow(), target_) << "a folder click took the foreground";

    const double smallMs = Median(small);
    const double largeMs = Median(large);
    char line[200];
    std::snprintf(line, sizeof line,
                  "folder click to first text row painted: %.1f ms (4 texts), %.1f ms (%d texts), ratio %.1f "
                  "(medians of %d)",
                  smallMs, largeMs, kLargeFolderTexts, smallMs > 0 ? largeMs / smallMs : 0.0, kRuns);
    ReportFigure(line);
    Close(running);
}

}  // namespace
}  // namespace norvane
