// The demo window: two slideshows of Norvane at work, one per tab.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/DemoSlideshow.h"
#include "core/LanguageApplier.h"
#include "core/LanguageStrings.h"
#include "kit/Button.h"
#include "kit/Dialog.h"
#include "kit/Label.h"
#include "kit/Panel.h"
#include "kit/Picture.h"
#include "kit/SpinEdit.h"
#include "kit/TabControl.h"
#include "kit/Timer.h"

namespace norvane {

class TFmDemo : public kit::Dialog, public StringsReceiver {
  public:
    static constexpr SIZE kClientUnits{1042, 852};
    static constexpr RECT kPageUnits{4, 38, 1038, 816};
    static constexpr int kTabWidthUnits = 180;
    static constexpr int kMinSeconds = 1;
    static constexpr int kMaxSeconds = 10;
    static constexpr int kInitialSeconds = 3;

    // counters: the slideshows' counters, kept by the opener between openings.
    TFmDemo(HWND owner, DemoCounters& counters);

    void ApplyStrings(const LanguageStrings& strings) override;

    // The number of the picture of tab's slideshow that is visible (1-based), 0 when none is.
    int ShownPicture(DemoTab tab) const;
    bool SlideshowVisible(DemoTab tab) const;
    bool SlideshowRunning(DemoTab tab) const;
    std::uint32_t SlideIntervalMs() const { return intervalMs_; }
    // Picks a tab as the user's click does.
    void SelectTab(DemoTab tab);

    // The controls, created with the window (null before EnsureCreated).
    kit::TabControl* PageControl1 = nullptr;
    kit::Panel* TabSheetSingle = nullptr;
    kit::Panel* TabSheetMultiple = nullptr;
    kit::Label* LabelTime = nullptr;
    kit::SpinEdit* SpinEdit1 = nullptr;
    kit::Button* BtnClose = nullptr;

  protected:
    void Build() override;

  private:
    void WriteStrings();
    kit::Panel& AddSlideshow(std::vector<kit::Picture*>& pictures, int firstResource, int count);
    void ShowPicture(DemoTab tab, int picture);
    void Timer1Timer();
    void PageControl1Change();
    void TimerSingleCnTimer();
    void TimerMultipleCnTimer();
    void SpinEdit1Change();

    DemoStrings strings_;
    DemoSlideshow slideshow_;
    std::vector<kit::Picture*> singlePictures_;
    std::vector<kit::Picture*> multiplePictures_;
    std::uint32_t intervalMs_ = kInitialSeconds * 1000;
    kit::Timer Timer1;
    kit::Timer TimerSingleCn;
    kit::Timer TimerMultipleCn;
};

// Creates the demo window, applies the strings, shows it modally and frees it.
void RunDemo(HWND owner, const LanguageStrings& strings, DemoCounters& counters);

}  // namespace norvane
