// The language mechanism: current language name, registered receivers and the last computed texts.
#include "core/LanguageApplier.h"

#include <algorithm>
#include <stdexcept>

#include "core/BuiltInStrings.h"
#include "core/StringTable.h"

namespace norvane {

// Counts running passes so receivers removed during one are compacted only when the outermost pass ends, whether
// it returns or a receiver throws.
class LanguageApplier::PassGuard {
  public:
    explicit PassGuard(LanguageApplier& applier) : applier_(applier) { ++applier_.passDepth_; }
    ~PassGuard() {
        if (--applier_.passDepth_ == 0) {
            std::erase(applier_.receivers_, nullptr);
        }
    }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;

  private:
    LanguageApplier& applier_;
};

LanguageApplier::LanguageApplier(IniStore& ini)
    : ini_(ini),
      languageName_(kDefaultLanguageName),
      strings_(std::make_shared<const LanguageStrings>(ComputeLanguageStrings(StringTable{}))) {}

void LanguageApplier::ApplyLanguage() {
    languageName_ = ReadCurrentLanguage(ini_);
    if (mainWindow_ == nullptr) {
        return;
    }
    // Held for the whole pass, so a nested pass replacing strings_ cannot pull texts from under a receiver.
    const std::shared_ptr<const LanguageStrings> strings = std::make_shared<const LanguageStrings>(
        ComputeLanguageStrings(UsesBuiltInTable(languageName_) ? BuiltInTable() : StringTable{}));
    strings_ = strings;

    const PassGuard guard(*this);
    mainWindow_->ApplyStrings(*strings);
    // By index: receivers created during the pass append to the list and are served too.
    for (std::size_t i = 0; i < receivers_.size(); ++i) {
        if (StringsReceiver* receiver = receivers_[i]) {
            receiver->ApplyStrings(*strings);
        }
    }
}

void LanguageApplier::Register(StringsReceiver& receiver, ReceiverRole role) {
    if (role == ReceiverRole::MainWindow) {
        if (mainWindow_ != nullptr && mainWindow_ != &receiver) {
            throw std::logic_error("a main window is already registered for strings");
        }
        mainWindow_ = &receiver;
        return;
    }
    if (std::ranges::find(receivers_, &receiver) == receivers_.end()) {
        receivers_.push_back(&receiver);
    }
}

void LanguageApplier::Unregister(StringsReceiver& receiver) {
    if (mainWindow_ == &receiver) {
        mainWindow_ = nullptr;
    }
    const auto found = std::ranges::find(receivers_, &receiver);
    if (found == receivers_.end()) {
        return;
    }
    if (passDepth_ > 0) {
        *found = nullptr;
    } else {
        receivers_.erase(found);
    }
}

ScopedStringsReceiver::ScopedStringsReceiver(LanguageApplier& applier, StringsReceiver& receiver, ReceiverRole role)
    : applier_(applier), receiver_(receiver) {
    applier_.Register(receiver_, role);
}

ScopedStringsReceiver::~ScopedStringsReceiver() {
    applier_.Unregister(receiver_);
}

}  // namespace norvane
