// Plays one text at a time: its first step at once, each later one at a timer expiry after its waiting time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/InputSimulator.h"
#include "core/KeyInfo.h"
#include "core/OneShotTimer.h"

namespace norvane {

// A text step whose clipboard is held by another program is tried again this often, at this interval, before
// the rest of the text is abandoned.
inline constexpr int kClipboardTries = 6;
inline constexpr std::uint32_t kClipboardRetryIntervalMs = 50;

class PlaybackEngine {
  public:
    PlaybackEngine(InputSimulator& input, OneShotTimer& timerGen, WindowRef clipboardOwner)
        : input_(input), timerGen_(timerGen), clipboardOwner_(clipboardOwner) {}

    // The window that owns the clipboard while a text step pastes.
    void SetClipboardOwner(WindowRef owner) { clipboardOwner_ = owner; }

    // Replaces whatever is playing with the given text and runs its first step before returning; the steps after it
    // follow at timer expiries, each after the waiting time of the one before. Called from inside a step (a nested
    // message), the new text takes over: the interrupted step finishes but neither advances nor re-arms the timer,
    // and the new text's first step runs at the next expiry.
    void PlayText(std::u16string_view textInfo);
    // The expiry of the one-shot timer: carries out the next step and arms the timer for the one after it (or for a
    // retry of a step whose clipboard was busy).
    void TimerGenTimer();

    // Replaces the list's steps by the decoded steps of the text info, every category included.
    static void TextInfoToPlayList(std::u16string_view textInfo, KeyInfoList& list);

    bool IsPlaying() const { return playing_; }
    const KeyInfoList& PlayList() const { return playList_; }
    std::size_t PlayIndex() const { return playIndex_; }

  private:
    // Marks the engine as inside a step for as long as the step runs, however it ends.
    class StepScope {
      public:
        explicit StepScope(bool& flag) : flag_(flag), outer_(std::exchange(flag, true)) {}
        ~StepScope() { flag_ = outer_; }
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;

      private:
        bool& flag_;
        bool outer_;
    };

    InputSimulator& input_;
    OneShotTimer& timerGen_;
    WindowRef clipboardOwner_;
    KeyInfoList playList_;
    std::size_t playIndex_ = 0;
    std::uint64_t generation_ = 0;  // counts PlayText calls
    int clipboardFailures_ = 0;
    bool playing_ = false;
    bool inStep_ = false;
};

}  // namespace norvane
