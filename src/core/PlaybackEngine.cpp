// Plays one text at a time: its first step at once, each later one at a timer expiry after its waiting time.
#include "core/PlaybackEngine.h"

#include <algorithm>

#include "core/TextInfo.h"

namespace norvane {

void PlaybackEngine::TextInfoToPlayList(std::u16string_view textInfo, KeyInfoList& list) {
    list.clear();
    list = std::move(DecodeTextInfo(textInfo).Steps);
}

void PlaybackEngine::PlayText(std::u16string_view textInfo) {
    TextInfoToPlayList(textInfo, playList_);
    playIndex_ = 0;
    ++generation_;
    clipboardFailures_ = 0;
    playing_ = true;
    if (inStep_) {
        // Started by a message dispatched inside a step: that step finishes first, and this text starts at the next
        // expiry, so the target never sees the two interleaved.
        timerGen_.Start(0);
        return;
    }
    // The first step runs now rather than at a timer expiry, which the system rounds up to its timer period. It
    // also disarms whatever the replaced text had pending.
    TimerGenTimer();
}

void PlaybackEngine::TimerGenTimer() {
    // Disarm first: if a step throws, the rest of the text is not played.
    timerGen_.Stop();
    playing_ = false;
    if (playIndex_ >= playList_.size()) {
        return;
    }
    // A copy, and the generation, because a step may run nested messages; should one of them start another
    // text, the list is replaced under us and that text's schedule stands.
    const TKeyInfo step = playList_[playIndex_];
    const std::uint64_t generation = generation_;
    const StepScope scope(inStep_);
    switch (step.ItemInfo.Category) {
        case kCategoryText:
            if (!input_.PasteTextByClipboard(clipboardOwner_, step.Text())) {
                if (generation != generation_) {
                    return;
                }
                if (++clipboardFailures_ < kClipboardTries) {
                    playing_ = true;
                    timerGen_.Start(kClipboardRetryIntervalMs);
                } else {
                    // Whatever follows was meant to come after this text: stop rather than play it out of place.
                    playIndex_ = playList_.size();
                }
                return;
            }
            break;
        case kCategoryKeystroke:
            input_.SimulateKeystroke(step);
            break;
        case kCategoryMouse:
            input_.SimulateMouse(step);
            break;
        default:
            break;
    }
    if (generation != generation_) {
        return;
    }
    clipboardFailures_ = 0;
    ++playIndex_;
    if (playIndex_ < playList_.size()) {
        playing_ = true;
        timerGen_.Start(static_cast<std::uint32_t>(std::max(step.ItemInfo.WaitingTime, 0)));
    }
}

}  // namespace norvane
