// Plays one text at a time: its steps one per timer expiry, each followed by its waiting time.
#include "core/PlaybackEngine.h"

#include <algorithm>

#include "core/TextInfo.h"

namespace norvane {
namespace {

constexpr std::uint32_t kStartIntervalMs = 1;

}  // namespace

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
    timerGen_.Start(kStartIntervalMs);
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
