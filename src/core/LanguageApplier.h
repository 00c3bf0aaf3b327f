// Hands the texts of the string table to the windows that exist: each window receives them in one place, and the
// applier needs no knowledge of window types.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/IniStore.h"
#include "core/LanguageStrings.h"

namespace norvane {

// Implemented by every window that shows table texts; ApplyStrings writes them all into its controls and fields.
class StringsReceiver {
  public:
    virtual ~StringsReceiver() = default;
    virtual void ApplyStrings(const LanguageStrings& strings) = 0;
};

enum class ReceiverRole { MainWindow, Window };

class LanguageApplier {
  public:
    // The settings file must outlive the applier.
    explicit LanguageApplier(IniStore& ini);
    LanguageApplier(const LanguageApplier&) = delete;
    LanguageApplier& operator=(const LanguageApplier&) = delete;

    // Records the current language name; once the main window exists, also computes the texts from the built-in
    // table and hands them to the main window first, then to every other receiver in the order they registered.
    // Receivers that register or unregister meanwhile are safe: a new one is served in the same pass, a removed one
    // is not called again.
    void ApplyLanguage();

    const std::u16string& CurrentLanguageName() const { return languageName_; }
    // The texts of the last ApplyLanguage that wrote them; the English defaults before that.
    const LanguageStrings& Strings() const { return *strings_; }
    bool MainWindowExists() const { return mainWindow_ != nullptr; }

    // Only one main window is registered at a time; registering a second one is a logic_error.
    void Register(StringsReceiver& receiver, ReceiverRole role);
    void Unregister(StringsReceiver& receiver);

  private:
    class PassGuard;

    IniStore& ini_;
    std::u16string languageName_;
    std::shared_ptr<const LanguageStrings> strings_;
    StringsReceiver* mainWindow_ = nullptr;
    // Unregistering during a pass leaves a null slot, removed once no pass runs, so indices stay valid.
    std::vector<StringsReceiver*> receivers_;
    int passDepth_ = 0;
};

// Registration for as long as the window lives: a window holds one as a member.
class ScopedStringsReceiver {
  public:
    ScopedStringsReceiver(LanguageApplier& applier,
                          StringsReceiver& receiver,
                          ReceiverRole role = ReceiverRole::Window);
    ~ScopedStringsReceiver();
    ScopedStringsReceiver(const ScopedStringsReceiver&) = delete;
    ScopedStringsReceiver& operator=(const ScopedStringsReceiver&) = delete;

  private:
    LanguageApplier& applier_;
    StringsReceiver& receiver_;
};

}  // namespace norvane
