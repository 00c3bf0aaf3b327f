// The demo window's two slideshows without a window: which picture each shows, which slideshow timer runs, and the
// counters that outlive the window.
#pragma once

namespace norvane {

inline constexpr int kSingleDemoPictures = 9;
inline constexpr int kMultipleDemoPictures = 3;

// The counter of each slideshow: the number of pictures shown since the last picture 1, taken modulo its count
// (0 once the last picture showed, so the next tick shows picture 1 again).
struct DemoCounters {
    int Single = 1;
    int Multiple = 1;
};

enum class DemoTab { Single, Multiple };

// Pictures are numbered from 1. A tab change shows that tab's picture 1, restarts its counter and runs only its
// timer; each tick of a running slideshow shows the picture after the counter and advances it, wrapping after the
// last picture, so the pictures go 1, 2, ..., last, 1, ...
class DemoSlideshow {
  public:
    explicit DemoSlideshow(DemoCounters& counters) : counters_(counters) {}

    void SelectTab(DemoTab tab);
    // A tick of tab's slideshow timer; returns the picture now shown.
    int Tick(DemoTab tab);

    int Shown(DemoTab tab) const { return tab == DemoTab::Single ? singleShown_ : multipleShown_; }
    bool Running(DemoTab tab) const { return running_ == tab && started_; }
    static int PictureCount(DemoTab tab) {
        return tab == DemoTab::Single ? kSingleDemoPictures : kMultipleDemoPictures;
    }

  private:
    int& Counter(DemoTab tab) { return tab == DemoTab::Single ? counters_.Single : counters_.Multiple; }
    int& ShownOf(DemoTab tab) { return tab == DemoTab::Single ? singleShown_ : multipleShown_; }

    DemoCounters& counters_;
    int singleShown_ = 1;
    int multipleShown_ = 1;
    DemoTab running_ = DemoTab::Single;
    bool started_ = false;
};

}  // namespace norvane
