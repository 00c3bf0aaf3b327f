// The demo's slideshows: tab changes and ticks played as scripts, the picture shown and the counters checked after
// each step.
#include "core/DemoSlideshow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvane {
namespace {

// Select calls SelectTab; Tick advances the named tab's slideshow and returns the picture it
// shows.
enum class Act { Select, Tick };

// The state expected after one act. Counters holds the Single and then the Multiple counter.
// RunningTab is only checked after a Select.
struct Step {
    Act What;
    DemoTab Tab;
    int Shown;  // the picture of Tab shown afterwards
    DemoCounters Counters;
    DemoTab RunningTab;
};

// Start seeds the counters that the show is built over, so a script can begin from values left by
// an earlier opening.
struct Script {
    const char* Name;
    DemoCounters Start;
    std::vector<Step> Steps;
};

using enum Act;
using enum DemoTab;

// Pictures run 1..9 on Single and 1..3 on Multiple, while the stored counter wraps to 0 on the
// last picture: counter 8 ticks to picture 9 and stores 0. Selecting Multiple leaves Single's
// counter at 3; selecting Single again resets it to 1. Without any Select, a counter of 11 ticks
// to picture 3 and stores 0, and -4 ticks to picture 6 and stores 6.
const std::vector<Script> kScripts = {
    {"the first tab runs through its nine pictures and starts again at 1",
     {},
     {{Select, Single, 1, {1, 1}, Single},
      {Tick, Single, 2, {2, 1}, Single},
      {Tick, Single, 3, {3, 1}, Single},
      {Tick, Single, 4, {4, 1}, Single},
      {Tick, Single, 5, {5, 1}, Single},
      {Tick, Single, 6, {6, 1}, Single},
      {Tick, Single, 7, {7, 1}, Single},
      {Tick, Single, 8, {8, 1}, Single},
      {Tick, Single, 9, {0, 1}, Single},
      {Tick, Single, 1, {1, 1}, Single},
      {Tick, Single, 2, {2, 1}, Single}}},
    {"the second tab's three pictures wrap the same way",
     {},
     {{Select, Multiple, 1, {1, 1}, Multiple},
      {Tick, Multiple, 2, {1, 2}, Multiple},
      {Tick, Multiple, 3, {1, 0}, Multiple},
      {Tick, Multiple, 1, {1, 1}, Multiple},
      {Tick, Multiple, 2, {1, 2}, Multiple}}},
    {"switching away and back restarts the first tab at picture 1",
     {},
     {{Select, Single, 1, {1, 1}, Single},
      {Tick, Single, 2, {2, 1}, Single},
      {Tick, Single, 3, {3, 1}, Single},
      {Select, Multiple, 1, {3, 1}, Multiple},
      {Tick, Multiple, 2, {3, 2}, Multiple},
      {Select, Single, 1, {1, 2}, Single},
      {Tick, Single, 2, {2, 2}, Single}}},
    {"counters kept from an earlier opening are reset by the first tab change",
     {7, 0},
     {{Select, Single, 1, {1, 0}, Single}, {Tick, Single, 2, {2, 0}, Single}}},
    {"a counter out of range still names a picture of its slideshow",
     {-4, 11},
     {{Tick, Multiple, 3, {-4, 0}, Single}, {Tick, Single, 6, {6, 0}, Single}}},
};

// Value-parameterised fixture: each Script in kScripts becomes its own test instance.
class DemoSlideshowTest : public ::testing::TestWithParam<Script> {};

TEST_P(DemoSlideshowTest, FollowsTheScript) {
    const Script& script = GetParam();
    // The show is built over this local object, and the checks read counters directly after each
    // step to see what the show wrote there.
    DemoCounters counters = script.Start;
    DemoSlideshow show(counters);
    for (std::size_t i = 0; i < script.Steps.size(); ++i) {
        const Step& step = script.Steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        if (step.What == Select) {
            show.SelectTab(step.Tab);
        } else {
            // Tick's return value must match the picture reported by Shown right afterwards.
            EXPECT_EQ(show.Tick(step.Tab), step.Shown);
        }
        EXPECT_EQ(show.Shown(step.Tab), step.Shown);
        EXPECT_EQ(counters.Single, step.Counters.Single);
        EXPECT_EQ(counters.Multiple, step.Counters.Multiple);
        // Running is only checked after a Select, and exactly one tab may run then. The last
        // script ticks without any Select, so its RunningTab values are never read.
        if (step.What == Select) {
            EXPECT_TRUE(show.Running(step.RunningTab));
            EXPECT_FALSE(show.Running(step.RunningTab == Single ? Multiple : Single));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts,
                         DemoSlideshowTest,
                         ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<Script>& info) {
                             // Names instances Script0, Script1 and so on, because the scripts'
                             // descriptive names contain spaces, which test names may not.
                             return "Script" + std::to_string(info.index);
                         });

// Before any SelectTab neither slideshow runs, and both report picture 1.
TEST(DemoSlideshowTest, NothingRunsBeforeTheFirstTabChange) {
    DemoCounters counters;
    const DemoSlideshow show(counters);
    EXPECT_FALSE(show.Running(Single));
    EXPECT_FALSE(show.Running(Multiple));
    EXPECT_EQ(show.Shown(Single), 1);
    EXPECT_EQ(show.Shown(Multiple), 1);
}

}  // namespace
}  // namespace norvane
