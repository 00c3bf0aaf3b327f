// Tests for the language mechanism: what ApplyLanguage does before and after the main window exists, the order in
// which receivers are served, and receivers that come and go while a pass runs.
#include "core/LanguageApplier.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MemoryIniStore.h"

namespace norvane {
namespace {

// Appends its name to a shared log on each ApplyStrings, so a test can read the order in which a
// pass served the receivers; LastOk keeps the Ok text it was given, showing which table was
// applied.
class RecordingReceiver final : public StringsReceiver {
  public:
    // The log is held by reference and must outlive the receiver; the fixture's log_ does, since
    // receivers are locals of the test bodies.
    RecordingReceiver(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

    void ApplyStrings(const LanguageStrings& strings) override {
        log_.push_back(name_);
        LastOk = strings.Shared.Ok_Str;
        // The hook runs after the name is logged, so a test can register, unregister or throw from
        // inside a pass and the log still records this call.
        if (OnApply) {
            OnApply();
        }
    }

    std::u16string LastOk;
    std::function<void()> OnApply;

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

// ini_ is declared before applier_ because members are built in declaration order and applier_ is
// built from ini_.
class LanguageApplierTest : public ::testing::Test {
  protected:
    MemoryIniStore ini_;
    LanguageApplier applier_{ini_};
    std::vector<std::string> log_;
};

// The setting names Chinese, yet with no main window registered the pass calls no receiver and the
// table stays English, so Ok stays "Ok".
TEST_F(LanguageApplierTest, BeforeTheMainWindowOnlyTheNameIsRecorded) {
    ini_.Put(u"General", u"CurrentLanguage", u"Chinese");
    RecordingReceiver dialog(log_, "dialog");
    const ScopedStringsReceiver registration(applier_, dialog);

    applier_.ApplyLanguage();

    EXPECT_EQ(applier_.CurrentLanguageName(), u"Chinese");
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(applier_.MainWindowExists());
    EXPECT_EQ(applier_.Strings().Shared.Ok_Str, u"Ok");
}

// The name is read again on each ApplyLanguage; with no entry, in a fresh store or after Clear, it
// is "Default(English)".
TEST_F(LanguageApplierTest, NameFollowsTheSettingsFileOnEveryCall) {
    EXPECT_EQ(applier_.CurrentLanguageName(), u"Default(English)");
    ini_.Put(u"General", u"CurrentLanguage", u"Chinese");
    applier_.ApplyLanguage();
    EXPECT_EQ(applier_.CurrentLanguageName(), u"Chinese");
    ini_.Clear();
    applier_.ApplyLanguage();
    EXPECT_EQ(applier_.CurrentLanguageName(), u"Default(English)");
}

// Only the name English leaves the built-in table out; any other name, a missing file and names from before the
// Language menu existed keep the Chinese interface.
TEST_F(LanguageApplierTest, OnlyEnglishLeavesTheBuiltInTableOut) {
    // An empty Name means the key is absent from the store; Ok is the text every served receiver
    // should get.
    struct Case {
        std::optional<std::u16string> Name;
        std::u16string Ok;
    };
    // Only "English" in any letter case gives "Ok"; a trailing space, an empty value or any other
    // name keeps the Chinese text.
    const Case cases[] = {
        {std::nullopt, u"确定"}, {u"Default(English)", u"确定"}, {u"Chinese", u"确定"}, {u"", u"确定"},
        {u"Deutsch", u"确定"},   {u"English ", u"确定"},         {u"English", u"Ok"},   {u"english", u"Ok"},
        {u"ENGLISH", u"Ok"},
    };
    RecordingReceiver main(log_, "main");
    // Strings reach receivers only while a main window is registered, so one is registered for the
    // whole loop.
    const ScopedStringsReceiver registration(applier_, main, ReceiverRole::MainWindow);
    for (const Case& c : cases) {
        // Clearing first keeps the previous row's name from leaking into the row with no entry.
        ini_.Clear();
        if (c.Name) {
            ini_.Put(u"General", u"CurrentLanguage", *c.Name);
        }
        applier_.ApplyLanguage();
        // The message narrows each UTF-16 unit to a char, which reads right for the ASCII names
        // used here.
        EXPECT_EQ(main.LastOk, c.Ok) << (c.Name ? std::string(c.Name->begin(), c.Name->end()) : "no file");
        EXPECT_EQ(applier_.Strings().Shared.Ok_Str, c.Ok);
    }
}

// The main window is registered last yet served first; the others follow in the order they
// registered.
TEST_F(LanguageApplierTest, MainWindowFirstThenReceiversInRegistrationOrder) {
    RecordingReceiver editor(log_, "editor");
    RecordingReceiver keyDialog(log_, "key");
    RecordingReceiver main(log_, "main");
    const ScopedStringsReceiver editorRegistration(applier_, editor);
    const ScopedStringsReceiver keyRegistration(applier_, keyDialog);
    const ScopedStringsReceiver mainRegistration(applier_, main, ReceiverRole::MainWindow);
    ASSERT_TRUE(applier_.MainWindowExists());

    applier_.ApplyLanguage();

    EXPECT_EQ(log_, (std::vector<std::string>{"main", "editor", "key"}));
    EXPECT_EQ(main.LastOk, u"确定");
    EXPECT_EQ(keyDialog.LastOk, u"确定");
    EXPECT_EQ(applier_.Strings().Shared.Ok_Str, u"确定");
    // The composed menu text carries the "..." that marks an entry opening a dialog.
    EXPECT_EQ(applier_.Strings().MainWindow.MnNewFolder, u"新建文件夹...");
}

// A receiver whose registration object has been destroyed is no longer called, though the receiver
// itself still exists.
TEST_F(LanguageApplierTest, UnregisteredReceiversGetNothing) {
    RecordingReceiver main(log_, "main");
    const ScopedStringsReceiver mainRegistration(applier_, main, ReceiverRole::MainWindow);
    RecordingReceiver about(log_, "about");
    {
        // The registration lives only in this block; its destructor takes the receiver off the
        // list.
        const ScopedStringsReceiver registration(applier_, about);
        applier_.ApplyLanguage();
    }
    // Only the second pass's calls are checked.
    log_.clear();

    applier_.ApplyLanguage();

    EXPECT_EQ(log_, (std::vector<std::string>{"main"}));
}

// Destroying the main window's registration makes MainWindowExists false, and the pass then calls
// no receiver, not even the dialog that is still registered.
TEST_F(LanguageApplierTest, MainWindowGoneStopsTheTexts) {
    RecordingReceiver dialog(log_, "dialog");
    const ScopedStringsReceiver registration(applier_, dialog);
    {
        RecordingReceiver main(log_, "main");
        // Built after the receiver, so it is destroyed first and the receiver is never freed while
        // registered.
        const ScopedStringsReceiver mainRegistration(applier_, main, ReceiverRole::MainWindow);
    }
    applier_.ApplyLanguage();
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(applier_.MainWindowExists());
}

// A receiver registered while a pass runs is served in that same pass, after those that were
// already on the list.
TEST_F(LanguageApplierTest, ReceiverCreatedDuringThePassIsServedToo) {
    RecordingReceiver main(log_, "main");
    RecordingReceiver editor(log_, "editor");
    const ScopedStringsReceiver mainRegistration(applier_, main, ReceiverRole::MainWindow);
    const ScopedStringsReceiver editorRegistration(applier_, editor);

    // The editor opens a step dialog while receiving its texts, as a command inside a pass might.
    std::unique_ptr<RecordingReceiver> stepDialog;
    // Declared after stepDialog so it is destroyed first, unregistering the dialog before the
    // dialog is freed.
    std::unique_ptr<ScopedStringsReceiver> stepRegistration;
    editor.OnApply = [&] {
        // The guard keeps later passes from opening a second dialog.
        if (!stepDialog) {
            stepDialog = std::make_unique<RecordingReceiver>(log_, "step");
            stepRegistration = std::make_unique<ScopedStringsReceiver>(applier_, *stepDialog);
        }
    };

    applier_.ApplyLanguage();

    EXPECT_EQ(log_, (std::vector<std::string>{"main", "editor", "step"}));
    EXPECT_EQ(stepDialog->LastOk, u"确定");
}

TEST_F(LanguageApplierTest, ReceiverDestroyedDuringThePassIsNotCalled) {
    RecordingReceiver main(log_, "main");
    const ScopedStringsReceiver mainRegistration(applier_, main, ReceiverRole::MainWindow);
    auto first = std::make_unique<RecordingReceiver>(log_, "first");
    auto firstRegistration = std::make_unique<ScopedStringsReceiver>(applier_, *first);
    auto second = std::make_unique<RecordingReceiver>(log_, "second");
    auto secondRegistration = std::make_unique<ScopedStringsReceiver>(applier_, *second);
    RecordingReceiver third(log_, "third");
    const ScopedStringsReceiver thirdRegistration(applier_, third);

    // The first receiver closes the second, then itself; the pass must step over both.
    first->OnApply = [&] {
        // The registration is dropped before the receiver is freed, so the list never refers to a
        // freed receiver.
        secondRegistration.reset();
        second.reset();
        // The first receiver drops its own registration while its ApplyStrings is still running;
        // the object stays alive until after the pass.
        firstRegistration.reset();
    };
    applier_.ApplyLanguage();
    // The second receiver is skipped and the third is still reached, so the pass goes on past
    // entries removed during it.
    EXPECT_EQ(log_, (std::vector<std::string>{"main", "first", "third"}));

    // Freed only after the pass has returned; with its registration gone the next pass serves main
    // and third.
    first.reset();
    log_.clear();
    applier_.ApplyLanguage();
    EXPECT_EQ(log_, (std::vector<std::string>{"main", "third"}));
}

// The dialog's first call starts a nested pass, in which the dialog is called again, unregisters
// itself and throws; the exception leaves both passes, and the list must still hold main and last.
TEST_F(LanguageApplierTest, NestedPassAndThrowingReceiverLeaveTheListIntact) {
    RecordingReceiver main(log_, "main");
    const ScopedStringsReceiver mainRegistration(applier_, main, ReceiverRole::MainWindow);
    RecordingReceiver dialog(log_, "dialog");
    auto dialogRegistration = std::make_unique<ScopedStringsReceiver>(applier_, dialog);
    RecordingReceiver last(log_, "last");
    const ScopedStringsReceiver lastRegistration(applier_, last);

    // Counts the dialog's calls across the outer and the nested pass.
    int calls = 0;
    dialog.OnApply = [&] {
        if (++calls == 1) {
            applier_.ApplyLanguage();
        } else {
            dialogRegistration.reset();
            throw std::runtime_error("window failed");
        }
    };
    EXPECT_THROW(applier_.ApplyLanguage(), std::runtime_error);

    // The dialog is unregistered by now; the hook is cleared so no later call can throw.
    dialog.OnApply = nullptr;
    log_.clear();
    applier_.ApplyLanguage();
    EXPECT_EQ(log_, (std::vector<std::string>{"main", "last"}));
}

TEST_F(LanguageApplierTest, SecondMainWindowIsRefused) {
    RecordingReceiver main(log_, "main");
    RecordingReceiver other(log_, "other");
    const ScopedStringsReceiver mainRegistration(applier_, main, ReceiverRole::MainWindow);
    // Register is called directly; the refused receiver is never added, so only the first main
    // window is served.
    EXPECT_THROW(applier_.Register(other, ReceiverRole::MainWindow), std::logic_error);

    applier_.ApplyLanguage();
    EXPECT_EQ(log_, (std::vector<std::string>{"main"}));
}

}  // namespace
}  // namespace norvane
