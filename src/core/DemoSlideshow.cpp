// The demo window's slideshow rules.
#include "core/DemoSlideshow.h"

namespace norvane {

void DemoSlideshow::SelectTab(DemoTab tab) {
    ShownOf(tab) = 1;
    Counter(tab) = 1;
    running_ = tab;
    started_ = true;
}

int DemoSlideshow::Tick(DemoTab tab) {
    const int count = PictureCount(tab);
    int& counter = Counter(tab);
    // A counter kept from elsewhere may be out of range; it still names a picture of this slideshow.
    const int index = ((counter % count) + count) % count;
    ShownOf(tab) = index + 1;
    counter = (index + 1) % count;
    return ShownOf(tab);
}

}  // namespace norvane
