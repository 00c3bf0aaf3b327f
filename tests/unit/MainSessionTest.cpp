// Tests for MainSession against in-memory doubles: the start-up load and its failures, each command's resulting
// tree, file, settings and registered hotkeys, suspended text hotkeys, hotkey presses and the texts of outcomes.
#include "core/MainSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "FakeTimer.h"
#include "MemoryFileStore.h"
#include "MemoryIniStore.h"
#include "RecordingInputDevice.h"
#include "SystemHotkeys.h"
#include "TreeDump.h"
#include "core/BuiltInStrings.h"
#include "core/DataFile.h"
#include "core/DataStore.h"
#include "core/DefaultLibrary.h"
#include "core/ExchangeFile.h"
#include "core/LanguageStrings.h"
#include "core/SessionMessages.h"
#include "core/ShortCut.h"
#include "core/StringTable.h"
#include "core/TextInfo.h"
#include "core/Utf.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;
using test::FakeTimer;
using test::RecordingInputDevice;
using test::SystemHotkeys;

// The data file every test reads and writes through the in-memory store; its parent folder is the
// data folder in Locations, and ReloadedShape, the export refusals and the copy-aside checks all
// compare against this exact path.
const fs::path kDataFile = "/docs/Norvane/Norvane.db";
const fs::path kSettingsFolder = "/roaming/Norvane";
const ScreenInfo kScreen{1920, 1080, 1920, 1080};

// Builds locations with both folders marked as existing and both file names inside them; the test
// for a data folder with no name starts from this and clears the two file names.
DataLocations Locations() {
    DataLocations locations;
    locations.DataFolder = kDataFile.parent_path();
    locations.SettingsFolder = kSettingsFolder;
    locations.DataFileName = kDataFile;
    locations.SettingsFileName = kSettingsFolder / "Settings.ini";
    locations.DataFolderExists = true;
    locations.SettingsFolderExists = true;
    return locations;
}

// Wraps a string as a single text step in the encoded form that MakeText, NewText and EditText
// take as a Hint; the playback test shows that such a text puts exactly that string on the
// clipboard.
std::u16string PlainText(std::u16string_view text) {
    return EncodeTextInfo(std::vector{TKeyInfo::MakeText(std::u16string(text), 100)});
}

// Work: w1 w2 w3; Home: h1; Empty.
std::unique_ptr<DataItem> Library() {
    // The root owns three folders: Work with three texts, so selecting it binds three combinations
    // (F1 to F3 by default); Home with one text; and Empty with none, so selecting it binds
    // nothing.
    auto root = std::make_unique<DataItem>();
    DataItem& work = root->Append(MakeFolder(u"Work", u"", kDefaultListWidth, 24));
    for (const char16_t* caption : {u"w1", u"w2", u"w3"}) {
        work.Append(MakeText(caption, PlainText(caption), 24));
    }
    root->Append(MakeFolder(u"Home", u"", kDefaultListWidth, 24)).Append(MakeText(u"h1", PlainText(u"h1"), 24));
    root->Append(MakeFolder(u"Empty", u"", kDefaultListWidth, 24));
    return root;
}

// Returns a set so that comparisons with hotkeys_.Ours ignore order, and repeated names collapse
// into one code.
std::set<std::uint16_t> Codes(std::initializer_list<std::u16string_view> texts) {
    std::set<std::uint16_t> codes;
    for (const std::u16string_view text : texts) {
        codes.insert(TextToShortCut(text));
    }
    return codes;
}

// Captions in tree order, folders first then their texts: "Work:w1,w2,w3".
std::vector<std::u16string> Shape(const DataItem& root) {
    // Looks at two levels only, folders and their direct children; deeper nodes are not shown. An
    // empty folder still yields a line, such as "Empty:", so a folder that lost all its texts
    // stays visible in the comparison.
    std::vector<std::u16string> shape;
    for (std::size_t i = 0; i < root.Count(); ++i) {
        const DataItem& folder = root.ChildAt(i);
        std::u16string line = folder.Caption + u":";
        for (std::size_t j = 0; j < folder.Count(); ++j) {
            // The comma goes before every child but the first, so w1, w2, w3 join as "w1,w2,w3"
            // with no leading or trailing separator.
            line += (j > 0 ? u"," : u"") + folder.ChildAt(j).Caption;
        }
        shape.push_back(line);
    }
    return shape;
}

// session_ is declared after every service it refers to, so each reference it takes in its
// initializer names an object that is already built. Tests that build their own local session
// reuse the same services, which is why they reset files_ and hotkeys_ first.
class MainSessionTest : public ::testing::Test {
  protected:
    MainSessionTest() {
        // Timer expiry is forwarded to session_ only, so RunUntilIdle and Armed drive the playback
        // of the fixture's session and not of sessions that tests build locally.
        timerGen_.OnExpiry([this] { session_.TimerGenTimer(); });
    }

    // The start-up as the main window runs it, up to the selected folder and the show/hide hotkey.
    void Start(std::u16string_view loginPassword = u"") {
        // The start-up order matters: settings first, then the default library, then the open,
        // login, read, parse, load and selection steps. When PutLibrary has already written a
        // file, the library that CreateDefaultLibrary would write does not replace it, as the
        // tests that expect a count of three after Start show.
        session_.ReadSettings(kScreen, 96);
        session_.CreateDefaultLibrary(96);
        const OpenResult opened = session_.OpenDataFile();
        // If the open fails outright, the problem's error text is printed with the failure so the
        // test log shows why.
        ASSERT_NE(opened.Step, OpenStep::Unreadable) << opened.Problem.Error;
        // A protected file stops at NeedsLogin; the password is checked before Login is called,
        // and only then can the payload be read.
        if (opened.Step == OpenStep::NeedsLogin) {
            ASSERT_TRUE(session_.PasswordOpensDataFile(loginPassword));
            session_.Login(std::u16string(loginPassword));
        }
        // ReadPayload reports trouble as an engaged optional, so an empty result means the payload
        // was read.
        ASSERT_FALSE(session_.ReadPayload().has_value());
        const ParseResult parsed = session_.ParseDataFile();
        ASSERT_EQ(parsed.Step, ParseStep::Loaded);
        ASSERT_FALSE(parsed.Problem.has_value());
        session_.InitAppData();
        // An empty optional leaves nothing selected, so SelectFolder is called only when there is
        // an index to select.
        if (const std::optional<std::size_t> index = session_.ClampSelectedIndex()) {
            session_.SelectFolder(*index);
        }
        // The show/hide hotkey is registered last, after the selected folder's texts have taken
        // their combinations.
        session_.RegisterShowHideHotkey();
    }

    // Writes the sample library straight to the data file under the given password, without going
    // through the session, so the next Start loads it.
    void PutLibrary(std::u16string_view password = u"") { SaveDataToFile(files_, *Library(), kDataFile, password); }

    // Reads the file as it now lies in the store rather than the session's memory, so equality
    // with Shape of the live library proves the change was saved.
    std::vector<std::u16string> ReloadedShape(std::u16string_view password) {
        DataItem reloaded;
        LoadDataFromFile(files_, kDataFile, password, reloaded);
        return Shape(reloaded);
    }

    // An absent key reads as "<missing>" so a failed expectation shows that the key was never
    // written rather than an empty value.
    std::u16string Setting(std::u16string_view key) {
        return ini_.ReadString(kSettingsSection, key).value_or(u"<missing>");
    }

    // Writes every setting together with a fixed geometry; the tests later read it back as Left
    // 10, Top 20 and Width 700.
    bool WriteSettings() { return session_.WriteSettingsFile(WindowGeometry{10, 20, 700, 500, 128}, 96); }

    // Indexes into the fixture session's live tree, so the reference follows whatever order the
    // last command left the folders in.
    DataItem& Folder(std::size_t index) { return session_.Library().ChildAt(index); }

    MemoryFileStore files_;
    MemoryIniStore ini_;
    SystemHotkeys hotkeys_;
    RecordingInputDevice device_;
    InputSimulator input_{device_};
    FakeTimer timerGen_;
    // Built from the members above with the standard locations; tests that need other locations or
    // several fresh sessions construct their own.
    MainSession session_{SessionServices{files_, ini_, hotkeys_, input_, timerGen_}, Locations()};
};

TEST_F(MainSessionTest, FirstRunWritesTheDefaultLibraryAndSelectsItsExamples) {
    // An empty store is the first run: CreateDefaultLibrary writes the default library before it
    // is opened.
    Start();
    ASSERT_TRUE(files_.HasFile(kDataFile));
    EXPECT_EQ(session_.Library().Count(), kDefaultFolderCount);
    // The default library starts with folder 9 selected; the number of hotkeys bound is that
    // folder's text count, capped at kDefaultHotkeyCount.
    EXPECT_EQ(session_.SelectedIndex(), 9);
    EXPECT_EQ(session_.SelectedMenu(), &Folder(9));
    EXPECT_EQ(ReloadedShape(u""), Shape(session_.Library()));
    EXPECT_EQ(hotkeys_.Ours.size(), std::min<std::size_t>(Folder(9).Count(), kDefaultHotkeyCount));
    EXPECT_TRUE(hotkeys_.Ours.contains(TextToShortCut(u"F1")));

    // Start never writes settings; they reach the store only through WriteSettingsFile, which then
    // records the selection and the geometry.
    EXPECT_FALSE(ini_.FileExists()) << "settings are written when asked, not at start";
    EXPECT_TRUE(WriteSettings());
    EXPECT_EQ(Setting(u"SelectedFolder"), u"9");
    EXPECT_EQ(Setting(u"Width"), u"700");
}

TEST_F(MainSessionTest, SavedSelectionIsKeptAndClampedIntoTheLibrary) {
    PutLibrary();
    // Index 7 points past the three folders, so clamping gives the last one, index 2 (Empty).
    ini_.Put(kSettingsSection, u"SelectedFolder", u"7");
    Start();
    EXPECT_EQ(session_.SelectedIndex(), 2) << "beyond the last folder selects the last";
    // No show/hide hotkey is set in the settings, and Empty has no texts, so nothing at all is
    // registered.
    EXPECT_TRUE(hotkeys_.Ours.empty()) << "the empty folder binds nothing";
}

TEST_F(MainSessionTest, CommandsChangeTreeFileSelectionAndHotkeys) {
    struct Case {
        const char* Name;
        std::function<SaveResult(MainSession&)> Command;
        std::vector<std::u16string> Shape;
        int SelectedIndex;
        std::set<std::uint16_t> Registered;
    };
    const auto text = [](MainSession& s, std::size_t folder, std::size_t index) -> DataItem& {
        return s.Library().ChildAt(folder).ChildAt(index);
    };
    // Moving w1 to position 2 puts it last. Moving the selected Work folder to 2 makes the
    // selection follow it there. Moving Empty from 2 to 0 shifts Work to 1. Moving w2 to Home
    // leaves Work bound to F1 and F3, so w3 keeps its own combination instead of taking F2.
    const std::vector<Case> cases = {
        {"a text dropped on a later text",
         [&](MainSession& s) { return s.MoveText(text(s, 0, 0), 2); },
         {u"Work:w2,w3,w1", u"Home:h1", u"Empty:"},
         0,
         Codes({u"F1", u"F2", u"F3"})},
        {"the selected folder dropped last keeps its selection",
         [](MainSession& s) { return s.MoveFolder(s.Library().ChildAt(0), 2); },
         {u"Home:h1", u"Empty:", u"Work:w1,w2,w3"},
         2,
         Codes({u"F1", u"F2", u"F3"})},
        {"another folder moved before the selected one",
         [](MainSession& s) { return s.MoveFolder(s.Library().ChildAt(2), 0); },
         {u"Empty:", u"Work:w1,w2,w3", u"Home:h1"},
         1,
         Codes({u"F1", u"F2", u"F3"})},
        {"a text dropped on another folder frees its hotkey",
         [&](MainSession& s) { return s.MoveTextToFolder(text(s, 0, 1), s.Library().ChildAt(1)); },
         {u"Work:w1,w3", u"Home:h1,w2", u"Empty:"},
         0,
         Codes({u"F1", u"F3"})},
    };
    // Each case starts from a fresh store holding only the sample file and a new session, so no
    // case depends on what an earlier one saved.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Assigning to files_ keeps the object the services refer to and only replaces its
        // contents.
        files_ = MemoryFileStore{};
        // Cleared so that the expected set holds only the combinations of this case's session.
        hotkeys_.Ours.clear();
        PutLibrary();
        // A local session is built so that each case starts unloaded; settings in ini_ are shared
        // with the other cases.
        MainSession session(SessionServices{files_, ini_, hotkeys_, input_, timerGen_}, Locations());
        session.ReadSettings(kScreen, 96);
        // The file carries the empty password, so it opens at once with no login step.
        ASSERT_EQ(session.OpenDataFile().Step, OpenStep::Opened);
        ASSERT_FALSE(session.ReadPayload().has_value());
        ASSERT_EQ(session.ParseDataFile().Step, ParseStep::Loaded);
        session.InitAppData();
        // Selecting Work binds F1 to F3 before the command runs, so each case's Registered set
        // shows how the command changed those bindings.
        session.SelectFolder(0);

        // Every command here returns a SaveResult whose Saved outcome shows the change reached the
        // file, which ReloadedShape then confirms.
        EXPECT_EQ(c.Command(session).Outcome, SaveOutcome::Saved);
        EXPECT_EQ(Shape(session.Library()), c.Shape);
        EXPECT_EQ(ReloadedShape(u""), c.Shape);
        EXPECT_EQ(session.SelectedIndex(), c.SelectedIndex);
        EXPECT_EQ(hotkeys_.Ours, c.Registered);
        // Close frees the show/hide hotkey and empties the library before the next case builds
        // another session on the same services.
        session.Close();
    }
}

// The editing commands on Work: w1 w2 w3 (F1-F3); Home: h1; Empty, with the case's folder selected first.
TEST_F(MainSessionTest, EditingCommandsChangeTreeFileSelectionAndHotkeys) {
    struct Case {
        const char* Name;
        std::size_t Selected;
        // Returns an optional because DeleteFolder does, and it gives none when asked to delete
        // the last remaining folder.
        std::function<std::optional<SaveResult>(MainSession&)> Command;
        std::vector<std::u16string> Shape;
        int SelectedIndex;
        std::set<std::uint16_t> Registered;
    };
    const auto folder = [](MainSession& s, std::size_t index) -> DataItem& { return s.Library().ChildAt(index); };
    const auto text = [](MainSession& s, std::size_t index) -> DataItem& {
        return s.Library().ChildAt(0).ChildAt(index);
    };
    // NewFolder appends New at index 3 and selects it, so nothing is bound. Deleting the selected
    // Home (1) leaves Empty at 1 selected; deleting the selected Empty (2) selects Home at 1 and
    // binds F1; deleting Work before the selected Home moves Home to 0; deleting one text frees
    // only its own combination.
    const std::vector<Case> cases = {
        {"a new folder is appended and selected",
         0,
         [](MainSession& s) { return s.NewFolder(u"New", 24); },
         {u"Work:w1,w2,w3", u"Home:h1", u"Empty:", u"New:"},
         3,
         {}},
        {"a folder renamed",
         0,
         [&](MainSession& s) { return s.Rename(folder(s, 1), u"House"); },
         {u"Work:w1,w2,w3", u"House:h1", u"Empty:"},
         0,
         Codes({u"F1", u"F2", u"F3"})},
        {"a new text in the selected folder gets the next hotkey",
         0,
         [&](MainSession& s) { return s.NewText(folder(s, 0), u"w4", PlainText(u"w4"), 24); },
         {u"Work:w1,w2,w3,w4", u"Home:h1", u"Empty:"},
         0,
         Codes({u"F1", u"F2", u"F3", u"F4"})},
        {"a new text in another folder binds nothing",
         0,
         [&](MainSession& s) { return s.NewText(folder(s, 2), u"e1", PlainText(u"e1"), 24); },
         {u"Work:w1,w2,w3", u"Home:h1", u"Empty:e1"},
         0,
         Codes({u"F1", u"F2", u"F3"})},
        {"an edited text",
         0,
         [&](MainSession& s) { return s.EditText(text(s, 1), u"W2", PlainText(u"changed")); },
         {u"Work:w1,W2,w3", u"Home:h1", u"Empty:"},
         0,
         Codes({u"F1", u"F2", u"F3"})},
        {"the selected middle folder deleted selects the next",
         1,
         [&](MainSession& s) { return s.DeleteFolder(folder(s, 1)); },
         {u"Work:w1,w2,w3", u"Empty:"},
         1,
         {}},
        {"the selected last folder deleted selects the new last",
         2,
         [&](MainSession& s) { return s.DeleteFolder(folder(s, 2)); },
         {u"Work:w1,w2,w3", u"Home:h1"},
         1,
         Codes({u"F1"})},
        {"a folder before the selected one deleted keeps the selection",
         1,
         [&](MainSession& s) { return s.DeleteFolder(folder(s, 0)); },
         {u"Home:h1", u"Empty:"},
         0,
         Codes({u"F1"})},
        {"a folder after the selected one deleted keeps the selection",
         0,
         [&](MainSession& s) { return s.DeleteFolder(folder(s, 1)); },
         {u"Work:w1,w2,w3", u"Empty:"},
         0,
         Codes({u"F1", u"F2", u"F3"})},
        {"a deleted text frees its combination at once",
         0,
         [&](MainSession& s) { return s.DeleteText(text(s, 1)); },
         {u"Work:w1,w3", u"Home:h1", u"Empty:"},
         0,
         Codes({u"F1", u"F3"})},
        {"delete all empties the folder and frees its combinations",
         0,
         [&](MainSession& s) { return s.DeleteAllTexts(folder(s, 0)); },
         {u"Work:", u"Home:h1", u"Empty:"},
         0,
         {}},
    };
    // As in the previous test, a fresh store, a new session and the case's selected folder give
    // every case the same starting point.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        files_ = MemoryFileStore{};
        hotkeys_.Ours.clear();
        PutLibrary();
        MainSession session(SessionServices{files_, ini_, hotkeys_, input_, timerGen_}, Locations());
        session.ReadSettings(kScreen, 96);
        ASSERT_EQ(session.OpenDataFile().Step, OpenStep::Opened);
        ASSERT_FALSE(session.ReadPayload().has_value());
        ASSERT_EQ(session.ParseDataFile().Step, ParseStep::Loaded);
        session.InitAppData();
        session.SelectFolder(c.Selected);

        const std::optional<SaveResult> result = c.Command(session);
        // None of these cases deletes the only folder, so a result is always expected.
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->Outcome, SaveOutcome::Saved);
        EXPECT_EQ(Shape(session.Library()), c.Shape);
        EXPECT_EQ(ReloadedShape(u""), c.Shape);
        EXPECT_EQ(session.SelectedIndex(), c.SelectedIndex);
        // SelectedMenu must point into the live tree at SelectedIndex after the tree changes, not
        // at the node that was selected before.
        EXPECT_EQ(session.SelectedMenu(), &session.Library().ChildAt(static_cast<std::size_t>(c.SelectedIndex)));
        EXPECT_EQ(hotkeys_.Ours, c.Registered);
        session.Close();
    }
}

TEST_F(MainSessionTest, NewNodesAndEditedTextsCarryTheirFields) {
    PutLibrary();
    Start();
    ASSERT_EQ(session_.NewFolder(u"Mail", 30).Outcome, SaveOutcome::Saved);
    ASSERT_EQ(session_.NewText(Folder(0), u"w4", PlainText(u"w4"), 30).Outcome, SaveOutcome::Saved);
    // A nonzero Tag lets the test see that EditText resets it to 0.
    Folder(0).ChildAt(0).Tag = 5;
    ASSERT_EQ(session_.EditText(Folder(0).ChildAt(0), u"w1", PlainText(u"new")).Outcome, SaveOutcome::Saved);
    DataItem reloaded;
    LoadDataFromFile(files_, kDataFile, u"", reloaded);
    // The appended folder is the fourth child on reload, and its Tag holds the default list width.
    const DataItem& mail = reloaded.ChildAt(3);
    EXPECT_EQ(mail.Caption, u"Mail");
    // The file's copy of the folder is not checked for Hint; in memory, NewFolder sets the Hint to
    // the caption.
    EXPECT_EQ(Folder(3).Hint, u"Mail") << "the folder's Hint lives in memory only";
    EXPECT_EQ(mail.ImageIndex, kImageIndexFolder);
    EXPECT_EQ(mail.Tag, kDefaultListWidth);
    // HelpContext carries the row height passed to NewFolder and NewText (30 here). The edited
    // text below loses both its Tag and its height.
    EXPECT_EQ(mail.HelpContext, 30);
    const DataItem& added = reloaded.ChildAt(0).ChildAt(3);
    EXPECT_EQ(added.ImageIndex, kImageIndexText);
    EXPECT_EQ(added.Hint, PlainText(u"w4"));
    EXPECT_EQ(added.Tag, 0);
    EXPECT_EQ(added.HelpContext, 30);
    const DataItem& edited = reloaded.ChildAt(0).ChildAt(0);
    EXPECT_EQ(edited.Hint, PlainText(u"new"));
    EXPECT_EQ(edited.Tag, 0);
    EXPECT_EQ(edited.HelpContext, 0) << "an edited text keeps no row height";
}

TEST_F(MainSessionTest, TheLastFolderCannotBeDeleted) {
    // The lambda is called at once to build a tree with a single folder, written under the empty
    // password.
    files_.PutFile(kDataFile, BuildDataFile(
                                  *[] {
                                      auto root = std::make_unique<DataItem>();
                                      root->Append(MakeFolder(u"Only", u"", kDefaultListWidth, 24))
                                          .Append(MakeText(u"t", PlainText(u"t"), 24));
                                      return root;
                                  }(),
                                  u""));
    Start();
    const std::vector<std::uint8_t> before = files_.FileBytes(kDataFile);
    // DeleteFolder gives no result for the only folder; the tree and the file bytes stay as they
    // were, so nothing was saved.
    EXPECT_FALSE(session_.DeleteFolder(Folder(0)).has_value());
    EXPECT_EQ(Shape(session_.Library()), (std::vector<std::u16string>{u"Only:t"}));
    EXPECT_EQ(files_.FileBytes(kDataFile), before);
}

TEST_F(MainSessionTest, NodesThatLeftTheTreeAreNoLongerHeld) {
    PutLibrary();
    Start();
    // Pointers are taken before the delete; Empty moves from index 2 to 1 when Home goes, yet
    // stays held, so Holds goes by node identity, not by position.
    const DataItem* text = &Folder(1).ChildAt(0);
    const DataItem* folder = &Folder(2);
    EXPECT_TRUE(session_.Holds(text));
    EXPECT_TRUE(session_.Holds(folder));
    // A null pointer is never held.
    EXPECT_FALSE(session_.Holds(nullptr));
    EXPECT_FALSE(session_.Holds(&session_.Library())) << "the root is no folder or text";
    ASSERT_TRUE(session_.DeleteFolder(Folder(1)).has_value());
    EXPECT_FALSE(session_.Holds(text));
    EXPECT_TRUE(session_.Holds(folder));
}

TEST_F(MainSessionTest, ExportAndImportGoThroughTheExchangeFile) {
    PutLibrary();
    Start();
    session_.SelectFolder(1);
    const fs::path all = "/docs/all.nvpak";
    const fs::path home = "/docs/home.nvpak";
    // A null folder exports the whole library and is compared with ExportData called with true; a
    // single folder is compared with ExportData called with false.
    ASSERT_EQ(session_.Export(nullptr, all), ExportOutcome::Written);
    ASSERT_EQ(session_.Export(&Folder(1), home), ExportOutcome::Written);
    EXPECT_EQ(files_.FileBytes(all), ExportData(session_.Library(), true));
    EXPECT_EQ(files_.FileBytes(home), ExportData(Folder(1), false));

    const std::vector<std::u16string> before = Shape(session_.Library());
    // Importing the library's own export merges nothing new, yet it still reports a save and
    // selects the last folder of the file, here index 2.
    const ImportOutcome again = session_.Import(all);
    EXPECT_EQ(again.Outcome, ImportOutcome::Status::Merged);
    EXPECT_EQ(again.Save.Outcome, SaveOutcome::Saved);
    EXPECT_EQ(Shape(session_.Library()), before) << "the library's own export adds nothing";
    EXPECT_EQ(session_.SelectedIndex(), 2) << "the file's last folder is selected";

    // Changing h1's content in memory makes the Home export differ from the tree: the import keeps
    // both, naming the incoming text "h1 (1)".
    Folder(1).ChildAt(0).Hint = PlainText(u"changed at home");
    // Selecting Work first shows that the import moves the selection to the imported folder, Home
    // at index 1, whose two texts then take F1 and F2.
    session_.SelectFolder(0);
    ASSERT_EQ(session_.Import(home).Outcome, ImportOutcome::Status::Merged);
    EXPECT_EQ(Shape(session_.Library()), (std::vector<std::u16string>{u"Work:w1,w2,w3", u"Home:h1,h1 (1)", u"Empty:"}));
    EXPECT_EQ(ReloadedShape(u""), Shape(session_.Library()));
    EXPECT_EQ(session_.SelectedIndex(), 1);
    EXPECT_EQ(hotkeys_.Ours, Codes({u"F1", u"F2"})) << "the selected folder's texts are bound";
}

TEST_F(MainSessionTest, ExportNeverWritesOverTheLibraryOrTheSettings) {
    PutLibrary();
    Start();
    const std::vector<std::uint8_t> before = files_.FileBytes(kDataFile);
    // Both exports that would land on the data file are refused: the path itself, and a spelling
    // that differs only in letter case and a "." segment.
    EXPECT_EQ(session_.Export(nullptr, kDataFile), ExportOutcome::RefusedTarget);
    EXPECT_EQ(session_.Export(&Folder(0), "/DOCS/Norvane/./NORVANE.DB"), ExportOutcome::RefusedTarget);
    // The settings file is refused too, and the check below shows that nothing was created at its
    // path.
    EXPECT_EQ(session_.Export(&Folder(0), kSettingsFolder / "Settings.ini"), ExportOutcome::RefusedTarget);
    EXPECT_EQ(files_.FileBytes(kDataFile), before);
    EXPECT_FALSE(files_.HasFile(kSettingsFolder / "Settings.ini"));
}

TEST_F(MainSessionTest, AFailedExportLeavesThePreviousExportWhole) {
    PutLibrary();
    Start();
    const fs::path target = "/docs/all.nvpak";
    const std::vector<std::uint8_t> previous{1, 2, 3};
    // The target already holds an earlier export, so each failure can be checked against those
    // three bytes.
    files_.PutFile(target, previous);
    // The temporary file cannot be written, or cannot take the target's name: the window shows the store's message.
    for (const StoreCall call : {StoreCall::WriteNewFile, StoreCall::ReplaceWith}) {
        SCOPED_TRACE(static_cast<int>(call));
        // FailCall with CallCount plus one makes the next call of that kind fail, whatever count
        // the store has already reached.
        files_.FailCall(call, files_.CallCount(call) + 1);
        // The store's error is not caught by Export, and the earlier export keeps its bytes
        // whether the write of the temporary file or the replacement fails.
        EXPECT_THROW(session_.Export(nullptr, target), FileStoreError);
        EXPECT_EQ(files_.FileBytes(target), previous);
        // Rebuilds the store with only the target and the data file, which also drops the injected
        // failure before the next kind is tried.
        files_ = [&] {
            MemoryFileStore fresh;
            fresh.PutFile(target, previous);
            fresh.PutFile(kDataFile, files_.FileBytes(kDataFile));
            return fresh;
        }();
    }
    // With no failure left, the export is written and replaces the earlier bytes.
    EXPECT_EQ(session_.Export(nullptr, target), ExportOutcome::Written);
    EXPECT_EQ(files_.FileBytes(target), ExportData(session_.Library(), true));
}

TEST_F(MainSessionTest, ARejectedOrMissingImportChangesNothing) {
    PutLibrary();
    Start();
    session_.SelectFolder(1);
    std::vector<std::uint8_t> damaged = ExportData(session_.Library(), true);
    // One bit of an otherwise valid export is flipped, and that is enough to reject it as a format
    // error.
    damaged[10] ^= 0x01;
    files_.PutFile("/docs/damaged.nvpak", damaged);
    // A hundred bytes of one repeated value stand for a file of some other kind.
    files_.PutFile("/docs/foreign.nvpak", std::vector<std::uint8_t>(100, 0x41));
    const std::vector<std::uint8_t> before = files_.FileBytes(kDataFile);
    const std::size_t filesBefore = files_.Files().size();
    struct Case {
        fs::path File;
        ImportOutcome::Status Expected;
    };
    for (const Case& c : {Case{"/docs/damaged.nvpak", ImportOutcome::Status::FormatError},
                          Case{"/docs/foreign.nvpak", ImportOutcome::Status::FormatError},
                          Case{"/docs/gone.nvpak", ImportOutcome::Status::Missing}}) {
        SCOPED_TRACE(c.File.string());
        EXPECT_EQ(session_.Import(c.File).Outcome, c.Expected);
        EXPECT_EQ(files_.FileBytes(kDataFile), before);
        // A rejected import neither backs up nor saves, so the count of files in the store stays
        // the same.
        EXPECT_EQ(files_.Files().size(), filesBefore) << "no backup, no save";
        // Home stays selected, because only a merged import moves the selection.
        EXPECT_EQ(session_.SelectedIndex(), 1);
        EXPECT_EQ(Shape(session_.Library()), (std::vector<std::u16string>{u"Work:w1,w2,w3", u"Home:h1", u"Empty:"}));
    }
}

TEST(NameCheckTest, NamesAreComparedWithTheOtherChildrenIgnoringAsciiCaseOnly) {
    DataItem root;
    DataItem& work = root.Append(MakeFolder(u"Work", u"", kDefaultListWidth, 24));
    root.Append(MakeFolder(u"\u00c9t\u00e9", u"", kDefaultListWidth, 24));
    DataItem& text = work.Append(MakeText(u"Hello", u"", 24));
    struct Case {
        const char* Name;
        const DataItem& Parent;
        std::u16string Candidate;
        const DataItem* Self;
        NameCheck Expected;
    };
    const std::vector<Case> cases = {
        {"empty", root, u"", nullptr, NameCheck::Empty},
        {"empty even for the node itself", root, u"", &work, NameCheck::Empty},
        {"ASCII case differs", root, u"WORK", nullptr, NameCheck::Exists},
        {"a trailing space is another name", root, u"Work ", nullptr, NameCheck::Accepted},
        {"non-ASCII case differs", root, u"\u00e9t\u00e9", nullptr, NameCheck::Accepted},
        {"only ASCII case differs beside non-ASCII letters", root, u"\u00c9T\u00e9", nullptr, NameCheck::Exists},
        {"its own name on rename", root, u"work", &work, NameCheck::Accepted},
        {"another folder's name on rename", root, u"work", &root.ChildAt(1), NameCheck::Exists},
        {"a text's name in its folder", work, u"hello", nullptr, NameCheck::Exists},
        {"a text's own name on rename", work, u"HELLO", &text, NameCheck::Accepted},
        {"a text may take a folder's name", work, u"Work", nullptr, NameCheck::Accepted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CheckName(c.Parent, c.Candidate, c.Self), c.Expected);
    }
}

TEST(ProposedExportNameTest, NamesBecomeFileNamesTheSystemTakes) {
    // 150 units are cut to 100.
    const std::u16string longName(150, u'a');
    // 99 units followed by a surrogate pair put the pair across the cut at 100; the result keeps
    // 99 units rather than half a pair.
    std::u16string pairAtTheCut(99, u'b');
    pairAtTheCut += u"\U0001F600tail";
    struct Case {
        std::u16string Folder;
        std::u16string Expected;
    };
    const std::vector<Case> cases = {
        {u"Mail/Work: 2", u"MailWork 2"},
        {u"a\"b*c/d:e<f>g?h\\i|j", u"abcdefghij"},
        {u"tab\there\x01", u"tabhere"},
        {u"Notes. . ", u"Notes"},
        {u"CON", u"CON_"},
        {u"nul.txt", u"nul_.txt"},
        {u"Aux .notes", u"Aux _.notes"},
        {u"CONOUT$", u"CONOUT$_"},
        {u"lpt\u00B9", u"lpt\u00B9_"},
        {u"Com7", u"Com7_"},
        {u"COM0", u"COM0"},
        {u"Console", u"Console"},
        {u"???", u"Norvane"},
        {u"...", u"Norvane"},
        {longName, std::u16string(100, u'a')},
        {pairAtTheCut, std::u16string(99, u'b')},
        {u"\u00c9t\u00e9", u"\u00c9t\u00e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.Folder));
        EXPECT_EQ(ProposedExportName(c.Folder), c.Expected);
    }
}

TEST_F(MainSessionTest, SelectingAFolderMovesTheHotkeysToItsTexts) {
    PutLibrary();
    // Another program holds F1, so binding skips it: Work's three texts take F2, F3 and F4, and
    // the first text records F2 as its ShortCut.
    hotkeys_.Others = Codes({u"F1"});
    Start();
    EXPECT_EQ(hotkeys_.Ours, Codes({u"F2", u"F3", u"F4"})) << "a combination another program holds is skipped";
    EXPECT_EQ(Folder(0).ChildAt(0).ShortCut, TextToShortCut(u"F2"));

    // Changing folders frees Work's combinations and binds Home's only text to the first free one,
    // F2 again.
    session_.SelectFolder(1);
    EXPECT_EQ(session_.SelectedIndex(), 1);
    EXPECT_EQ(session_.SelectedMenu(), &Folder(1));
    EXPECT_EQ(hotkeys_.Ours, Codes({u"F2"}));
    EXPECT_EQ(Folder(1).ChildAt(0).ShortCut, TextToShortCut(u"F2"));
}

TEST_F(MainSessionTest, ListWidthIsStoredInTheFolder) {
    PutLibrary();
    Start();
    // The width is saved in the folder's Tag, and the whole reloaded tree must match the one in
    // memory.
    EXPECT_EQ(session_.SetListWidth(Folder(1), 320).Outcome, SaveOutcome::Saved);
    DataItem reloaded;
    LoadDataFromFile(files_, kDataFile, u"", reloaded);
    EXPECT_EQ(reloaded.ChildAt(1).Tag, 320);
    EXPECT_EQ(DumpTree(reloaded), DumpTree(session_.Library()));
}

TEST_F(MainSessionTest, SettingsCommandsAreWrittenWithTheWindowGeometry) {
    struct Case {
        const char* Name;
        std::function<void(MainSession&)> Command;
        std::u16string Key;
        std::u16string Value;
    };
    // The cases run in order on one session, so state carries over: "auto hide off" turns off what
    // "auto hide on" turned on. The toggles return the new state; ShowFolder and EnableHotkey
    // start on, so the first toggle gives false.
    const std::vector<Case> cases = {
        {"show folder", [](MainSession& s) { EXPECT_FALSE(s.ToggleShowFolder()); }, u"ShowFolder", u"0"},
        {"enable shortcut keys", [](MainSession& s) { EXPECT_FALSE(s.ToggleEnableHotkey()); }, u"EnableHotkey", u"0"},
        {"auto hide on", [](MainSession& s) { EXPECT_TRUE(s.ToggleAutoHide()); }, u"AutoHide", u"1"},
        {"auto hide off", [](MainSession& s) { EXPECT_FALSE(s.ToggleAutoHide()); }, u"AutoHide", u"0"},
        {"auto hide by a drag", [](MainSession& s) { s.SetAutoHide(true); }, u"AutoHide", u"1"},
        {"hotkey list", [](MainSession& s) { s.SetHotkeyList(u"Ctrl+A;F5;"); }, u"HotkeyList", u"Ctrl+A;F5;"},
        {"show/hide hotkey", [](MainSession& s) { s.SetShowHideHotkey(u"Shift+F9"); }, u"ShowHideHotkey", u"Shift+F9"},
        {"skin colour", [](MainSession& s) { s.SetSkinColor(255); }, u"SkinColor", u"255"},
        {"selected folder", [](MainSession& s) { s.SelectFolder(1); }, u"SelectedFolder", u"1"},
    };
    PutLibrary();
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Command(session_);
        // Each write must carry the geometry as well as the changed setting, checked here through
        // Left and Top.
        EXPECT_TRUE(WriteSettings());
        EXPECT_EQ(Setting(c.Key), c.Value);
        EXPECT_EQ(Setting(u"Left"), u"10");
        EXPECT_EQ(Setting(u"Top"), u"20");
    }
}

// The language is written at once and alone; a later full write keeps it.
TEST_F(MainSessionTest, TheLanguageIsWrittenAtOnceAndAlone) {
    PutLibrary();
    Start();
    // Clearing the store first proves that SetLanguage writes its key alone and does not wait for
    // a full write.
    ini_.Clear();
    EXPECT_TRUE(session_.SetLanguage(u"English"));
    EXPECT_EQ(ini_.Keys(kSettingsSection), std::vector<std::u16string>{u"CurrentLanguage"});
    EXPECT_EQ(Setting(u"CurrentLanguage"), u"English");
    EXPECT_TRUE(WriteSettings());
    EXPECT_EQ(Setting(u"CurrentLanguage"), u"English");
    // With writes failing, SetLanguage reports false instead of claiming success.
    ini_.FailWrites();
    EXPECT_FALSE(session_.SetLanguage(u"Chinese"));
}

TEST_F(MainSessionTest, HotkeyListAndEnableSwitchDecideTheNextBinding) {
    PutLibrary();
    Start();
    // As the shortcut key dialog runs: the old combinations are freed before the list changes.
    ASSERT_TRUE(session_.SuspendTextHotkeys());
    session_.SelectFolder(0);
    // The unparsable "bogus" entry is dropped, leaving two combinations in list order.
    session_.SetHotkeyList(u"Ctrl+A;bogus;F5;");
    EXPECT_EQ(session_.Active(), (ActiveHotkeys{u"Ctrl+A", u"F5"}));
    session_.ResumeTextHotkeys();
    // Selecting again binds what the new list allows: Work has three texts, but only Ctrl+A and F5
    // are registered.
    session_.SelectFolder(0);
    EXPECT_EQ(hotkeys_.Ours, Codes({u"Ctrl+A", u"F5"}));

    // With the switch off, reselecting binds nothing and clears the ShortCut each text had
    // recorded.
    session_.ToggleEnableHotkey();
    session_.SelectFolder(0);
    EXPECT_TRUE(hotkeys_.Ours.empty());
    EXPECT_EQ(Folder(0).ChildAt(0).ShortCut, 0);
}

TEST_F(MainSessionTest, SuspendedTextHotkeysAreFreeUntilResumedAndTheSettingStaysOn) {
    PutLibrary();
    ini_.Put(kSettingsSection, u"ShowHideHotkey", u"Ctrl+F12");
    Start();
    // The show/hide hotkey from the settings is registered beside the three text combinations.
    ASSERT_EQ(hotkeys_.Ours, Codes({u"F1", u"F2", u"F3", u"Ctrl+F12"}));

    EXPECT_TRUE(session_.SuspendTextHotkeys()) << "bound hotkeys are to be freed";
    // While suspended, reselecting binds no text combinations, yet Ctrl+F12 stays held.
    session_.SelectFolder(0);
    EXPECT_EQ(hotkeys_.Ours, Codes({u"Ctrl+F12"}));
    EXPECT_TRUE(session_.CurrentSettings().EnableHotkey);
    EXPECT_TRUE(WriteSettings());
    EXPECT_EQ(Setting(u"EnableHotkey"), u"1") << "suspending is no change of the setting";

    session_.ResumeTextHotkeys();
    session_.SelectFolder(0);
    EXPECT_EQ(hotkeys_.Ours, Codes({u"F1", u"F2", u"F3", u"Ctrl+F12"}));

    session_.ToggleEnableHotkey();
    // With the switch off there is nothing bound to free, so SuspendTextHotkeys returns false; the
    // matching resume follows anyway.
    EXPECT_FALSE(session_.SuspendTextHotkeys()) << "with hotkeys off nothing is bound to free";
    session_.ResumeTextHotkeys();
}

TEST_F(MainSessionTest, ShowHideHotkeyIsRegisteredUnregisteredAndRefreshed) {
    PutLibrary();
    ini_.Put(kSettingsSection, u"ShowHideHotkey", u"Shift+F2");
    Start();
    EXPECT_TRUE(session_.ShowHideHotkeyRegistered());
    // Unregistering releases only the show/hide combination.
    session_.UnregisterShowHideHotkey();
    EXPECT_FALSE(hotkeys_.Ours.contains(TextToShortCut(u"Shift+F2")));
    session_.SetShowHideHotkey(u"Ctrl+F3");
    // Another program takes Ctrl+F3 first, so registration fails and ShowHideHotkeyRegistered
    // reports the failure.
    hotkeys_.Others = Codes({u"Ctrl+F3"});
    EXPECT_FALSE(session_.RegisterShowHideHotkey());
    EXPECT_FALSE(session_.ShowHideHotkeyRegistered());
    hotkeys_.Others.clear();
    // RefreshShowHideHotkey tries again, and succeeds once the combination is free.
    EXPECT_TRUE(session_.RefreshShowHideHotkey());
    EXPECT_TRUE(hotkeys_.Ours.contains(TextToShortCut(u"Ctrl+F3")));
}

TEST_F(MainSessionTest, HotkeyPressesPlayToggleOrForward) {
    constexpr std::uint8_t kVkF2 = 0x71;
    constexpr std::uint8_t kVkF9 = 0x78;
    constexpr unsigned kModShiftFlag = 0x0004;
    PutLibrary();
    ini_.Put(kSettingsSection, u"ShowHideHotkey", u"Shift+F9");
    Start();
    // The owner given here is passed unchanged into every clipboard write, as the Owner check
    // below shows.
    session_.SetClipboardOwner(0xC0FFEE);

    // F2 with no modifiers is bound to Work's second text, so the press plays w2.
    EXPECT_EQ(session_.HotkeyPressed(0, kVkF2, false).Action, HotkeyAction::PlayText);
    // The first step is played by the press itself, without waiting for the timer.
    ASSERT_EQ(device_.ClipboardPuts().size(), 1u);
    EXPECT_EQ(device_.ClipboardPuts()[0].Text, u"w2");
    EXPECT_EQ(device_.ClipboardPuts()[0].Owner, WindowRef{0xC0FFEE});

    device_.ClearLog();
    // Shift plus F9 matches the show/hide hotkey from the settings and asks for the window to be
    // toggled.
    EXPECT_EQ(session_.HotkeyPressed(kModShiftFlag, kVkF9, false).Action, HotkeyAction::ToggleWindow);
    // The same F2 with the last argument true is handed to the editor instead of being played.
    EXPECT_EQ(session_.HotkeyPressed(0, kVkF2, true).Action, HotkeyAction::ForwardToEditor);
    // F9 without Shift is bound to no text, yet it is still reported as PlayText; running the
    // timer shows that nothing was sent to the device.
    EXPECT_EQ(session_.HotkeyPressed(0, kVkF9, false).Action, HotkeyAction::PlayText) << "bound to no text";
    timerGen_.RunUntilIdle();
    EXPECT_TRUE(device_.Log().empty());

    // PlayText can be called directly on any text, even outside the selected folder.
    session_.PlayText(Folder(1).ChildAt(0));
    ASSERT_EQ(device_.ClipboardPuts().size(), 1u);
    EXPECT_EQ(device_.ClipboardPuts()[0].Text, u"h1");
}

TEST_F(MainSessionTest, ProtectedFileNeedsTheLoginAndChangingThePasswordReseals) {
    PutLibrary(u"secret");
    session_.ReadSettings(kScreen, 96);
    session_.CreateDefaultLibrary(96);
    EXPECT_EQ(session_.OpenDataFile().Step, OpenStep::NeedsLogin);
    // Both a wrong password and the empty password fail against the protected file.
    EXPECT_FALSE(session_.PasswordOpensDataFile(u"wrong"));
    EXPECT_FALSE(session_.PasswordOpensDataFile(u""));
    ASSERT_TRUE(session_.PasswordOpensDataFile(u"secret"));
    session_.Login(u"secret");
    ASSERT_FALSE(session_.ReadPayload().has_value());
    ASSERT_EQ(session_.ParseDataFile().Step, ParseStep::Loaded);
    EXPECT_EQ(Shape(session_.Library()), Shape(*Library()));
    // A second parse does nothing, and the library keeps its three folders instead of loading them
    // twice.
    EXPECT_EQ(session_.ParseDataFile().Step, ParseStep::AlreadyLoaded) << "the tick works once";
    EXPECT_EQ(session_.Library().Count(), 3u);

    EXPECT_EQ(session_.ChangePassword(u"new").Outcome, SaveOutcome::Saved);
    EXPECT_EQ(session_.Password(), u"new");
    EXPECT_EQ(ReloadedShape(u"new"), Shape(*Library()));
    // ChangePassword saves the file again under the new password and updates Password(); the old
    // password no longer opens the file.
    EXPECT_FALSE(IsPasswordCorrect(files_.FileBytes(kDataFile), u"secret"));
}

TEST_F(MainSessionTest, CancelledLoginWritesNothing) {
    PutLibrary(u"secret");
    const std::vector<std::uint8_t> before = files_.FileBytes(kDataFile);
    session_.ReadSettings(kScreen, 96);
    ASSERT_EQ(session_.OpenDataFile().Step, OpenStep::NeedsLogin);
    // Cancelling at the login ends the session, so WriteSettingsFile refuses and the store records
    // no write at all.
    session_.CancelLogin();
    EXPECT_TRUE(session_.EndedByLogin());
    EXPECT_FALSE(WriteSettings());
    EXPECT_EQ(ini_.WriteCount(), 0);
    EXPECT_EQ(files_.FileBytes(kDataFile), before);
}

TEST_F(MainSessionTest, UnavailableDataFolderSavesNothingAndKeepsThePassword) {
    PutLibrary();
    Start();
    const std::vector<std::uint8_t> before = files_.FileBytes(kDataFile);
    // Makes the next EnsureDirectory call fail, so the save finds no data folder.
    const auto failNext = [this](StoreCall call) { files_.FailCall(call, files_.CallCount(call) + 1); };
    failNext(StoreCall::EnsureDirectory);
    EXPECT_EQ(session_.MoveText(Folder(0).ChildAt(0), 1).Outcome, SaveOutcome::FolderUnavailable);
    failNext(StoreCall::EnsureDirectory);
    // A failed save of a password change keeps the old password in the session, and the file keeps
    // its bytes.
    EXPECT_EQ(session_.ChangePassword(u"new").Outcome, SaveOutcome::FolderUnavailable);
    EXPECT_EQ(session_.Password(), u"");
    EXPECT_EQ(files_.FileBytes(kDataFile), before);
}

TEST_F(MainSessionTest, DataFolderWithoutANameIsReportedAtTheFirstTick) {
    DataLocations locations = Locations();
    // With no file names the data folder counts as unavailable: nothing is created, nothing is
    // copied, and the settings write fails.
    locations.DataFileName.clear();
    locations.SettingsFileName.clear();
    MainSession session(SessionServices{files_, ini_, hotkeys_, input_, timerGen_}, locations);
    session.ReadSettings(kScreen, 96);
    session.CreateDefaultLibrary(96);
    const OpenResult opened = session.OpenDataFile();
    EXPECT_EQ(opened.Step, OpenStep::Unreadable);
    EXPECT_TRUE(opened.Problem.FolderUnavailable);
    EXPECT_EQ(opened.Problem.Copy, DataFileProblem::CopyState::NoFile);
    EXPECT_TRUE(files_.Files().empty());
    EXPECT_FALSE(session.WriteSettingsFile(WindowGeometry{0, 0, 700, 500, 128}, 96)) << "no settings file";
    EXPECT_EQ(ini_.WriteCount(), 0);
}

TEST_F(MainSessionTest, UnreadableFileIsCopiedAsideAndTheLibraryStaysEmpty) {
    // The head says "empty password", but the envelope is cut short of the length it states: no password opens it,
    // so it is refused at the first tick.
    const std::vector<std::uint8_t> real = BuildDataFile(*Library(), u"");
    // Filler bytes follow the head taken from a real file, so the envelope falls short of the
    // length it states.
    std::vector<std::uint8_t> damaged(200, 0x5A);
    std::copy_n(real.begin(), 72, damaged.begin());
    files_.PutFile(kDataFile, damaged);

    session_.ReadSettings(kScreen, 96);
    const OpenResult opened = session_.OpenDataFile();
    ASSERT_EQ(opened.Step, OpenStep::Unreadable);
    const DataFileProblem& problem = opened.Problem;
    EXPECT_EQ(problem.Shape, DataFileShape::NotADataFile);
    ASSERT_EQ(problem.Copy, DataFileProblem::CopyState::Kept);
    // The copy is kept beside the data file with identical bytes, while the data file itself is
    // left in place unchanged.
    EXPECT_EQ(problem.CopyPath.parent_path(), kDataFile.parent_path());
    EXPECT_EQ(files_.FileBytes(problem.CopyPath), damaged);
    EXPECT_EQ(files_.FileBytes(kDataFile), damaged);
    EXPECT_EQ(session_.Library().Count(), 0u);
}

TEST_F(MainSessionTest, ContentMismatchLeavesTheLibraryEmptyAndStartUpGoesOn) {
    PutLibrary();
    // Flips the last payload byte and wraps it again, so the envelope opens but the content digest
    // no longer matches.
    std::vector<std::uint8_t> payload = RemoveOuterLayer(files_.FileBytes(kDataFile), u"");
    payload.back() ^= 0x01;
    files_.PutFile(kDataFile, AddOuterLayer(payload, u""));

    session_.ReadSettings(kScreen, 96);
    ASSERT_EQ(session_.OpenDataFile().Step, OpenStep::Opened);
    ASSERT_FALSE(session_.ReadPayload().has_value());
    const ParseResult parsed = session_.ParseDataFile();
    // Parsing still ends as Loaded, with an empty library and a problem that names the digest
    // error and the kept copy; start-up goes on from there.
    EXPECT_EQ(parsed.Step, ParseStep::Loaded);
    ASSERT_TRUE(parsed.Problem.has_value());
    EXPECT_EQ(parsed.Problem->Error, kContentDigestError);
    EXPECT_EQ(parsed.Problem->Copy, DataFileProblem::CopyState::Kept);
    EXPECT_EQ(session_.Library().Count(), 0u);
    EXPECT_TRUE(session_.Loaded());
}

TEST_F(MainSessionTest, FailuresOfTheFirstTickCarryTheCreationErrorAndTheCopyFailure) {
    // Writes fail from the start, so CreateDefaultLibrary cannot write the default library.
    files_.FailCall(StoreCall::WriteNewFile);
    session_.ReadSettings(kScreen, 96);
    session_.CreateDefaultLibrary(96);
    ASSERT_FALSE(files_.HasFile(kDataFile));
    const OpenResult missing = session_.OpenDataFile();
    EXPECT_EQ(missing.Step, OpenStep::Unreadable);
    // The open carries the creation error, and with no file there is nothing to copy.
    EXPECT_FALSE(missing.Problem.CreateError.empty()) << "why the default library is missing";
    EXPECT_EQ(missing.Problem.Copy, DataFileProblem::CopyState::NoFile);

    files_.PutFile(kDataFile, {1, 2, 3});
    // The next read and the next write both fail, so the three-byte file cannot be read or copied
    // and the problem holds the copy's error.
    files_.FailCall(StoreCall::ReadFile, files_.CallCount(StoreCall::ReadFile) + 1);
    files_.FailCall(StoreCall::WriteNewFile, files_.CallCount(StoreCall::WriteNewFile) + 1);
    const OpenResult unreadable = session_.OpenDataFile();
    EXPECT_EQ(unreadable.Step, OpenStep::Unreadable);
    EXPECT_EQ(unreadable.Problem.Copy, DataFileProblem::CopyState::Failed);
    EXPECT_FALSE(unreadable.Problem.CopyError.empty());
}

// What a data file holds at the first tick, and what becomes of it.
struct FirstTickCase {
    // Bytes builds the file's contents per case; Step is the expected result of the open, and
    // Shape is compared only when the file is refused.
    const char* Name;
    std::function<std::vector<std::uint8_t>()> Bytes;
    OpenStep Step;
    DataFileShape Shape;
};

// Repeats one line until at least 6000 bytes, ending at the first whole multiple of the line's
// length at or past that size.
std::vector<std::uint8_t> ForeignFile() {
    // A document of several kilobytes, the kind a user might pick by mistake.
    std::vector<std::uint8_t> bytes;
    const std::string line =
        "<p>Not a library, just a page of text that happens to sit where the data file goes.</p>\n";
    while (bytes.size() < 6000) {
        bytes.insert(bytes.end(), line.begin(), line.end());
    }
    return bytes;
}

TEST_F(MainSessionTest, FilesNoPasswordOpensAreCopiedAsideInsteadOfAskingForALogin) {
    // A file cut short or whose head has the wrong form is refused and copied aside, even when it
    // started as a protected library. Only an intact file asks for a login (another password) or
    // opens at once (empty password).
    const std::vector<FirstTickCase> cases = {
        {"ten bytes", [] { return std::vector<std::uint8_t>(10, 0x41); }, OpenStep::Unreadable,
         DataFileShape::TooShort},
        {"an empty file", [] { return std::vector<std::uint8_t>(); }, OpenStep::Unreadable, DataFileShape::TooShort},
        {"a page of text", ForeignFile, OpenStep::Unreadable, DataFileShape::NotADataFile},
        {"a digest head before a body of broken blocks",
         [] {
             std::vector<std::uint8_t> bytes = BuildDataFile(*Library(), u"secret");
             bytes.pop_back();
             return bytes;
         },
         OpenStep::Unreadable, DataFileShape::NotADataFile},
        {"a digest head in lower case",
         [] {
             std::vector<std::uint8_t> bytes = BuildDataFile(*Library(), u"secret");
             // Every other byte of the first 64 is lowered, and the first is set to 'a', so the
             // head has the wrong letter case.
             for (std::size_t i = 0; i < 64; i += 2) {
                 bytes[i] = static_cast<std::uint8_t>(std::tolower(bytes[i]));
             }
             bytes[0] = 'a';
             return bytes;
         },
         OpenStep::Unreadable, DataFileShape::NotADataFile},
        {"a library under another password", [] { return BuildDataFile(*Library(), u"secret"); }, OpenStep::NeedsLogin,
         DataFileShape::Plausible},
        {"a library under the empty password", [] { return BuildDataFile(*Library(), u""); }, OpenStep::Opened,
         DataFileShape::Plausible},
    };
    for (const FirstTickCase& c : cases) {
        SCOPED_TRACE(c.Name);
        files_ = MemoryFileStore{};
        const std::vector<std::uint8_t> bytes = c.Bytes();
        files_.PutFile(kDataFile, bytes);
        MainSession session(SessionServices{files_, ini_, hotkeys_, input_, timerGen_}, Locations());
        session.ReadSettings(kScreen, 96);
        session.CreateDefaultLibrary(96);
        const OpenResult opened = session.OpenDataFile();
        EXPECT_EQ(opened.Step, c.Step);
        // Refusing a file must never rewrite it.
        EXPECT_EQ(files_.FileBytes(kDataFile), bytes) << "the file itself is left as it was";
        if (c.Step != OpenStep::Unreadable) {
            // A readable file adds no copy: the store holds only the data file.
            EXPECT_EQ(files_.Files().size(), 1u) << "a readable file is not copied";
            continue;
        }
        EXPECT_EQ(opened.Problem.Shape, c.Shape);
        ASSERT_EQ(opened.Problem.Copy, DataFileProblem::CopyState::Kept);
        EXPECT_EQ(files_.FileBytes(opened.Problem.CopyPath), bytes);
        EXPECT_EQ(session.Library().Count(), 0u);
        // A kept copy holds what the file held, so saving stays allowed.
        EXPECT_FALSE(session.SavingBlocked()) << "the copy keeps what the file held";
    }
}

// Before the load: a data file of ten bytes, and optionally an injected failure of the copy.
TEST_F(MainSessionTest, AfterAFailedLoadOnlyAKeptCopyLetsCommandsSave) {
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> File;
        bool CopyFails;
        // The failure shows at the parse tick rather than the first.
        bool FailsAtParse;
    };
    std::vector<std::uint8_t> mismatched;
    {
        // Flips the last payload byte and wraps it again, a file that opens but fails at the
        // parse.
        std::vector<std::uint8_t> payload = RemoveOuterLayer(BuildDataFile(*Library(), u""), u"");
        payload.back() ^= 0x01;
        mismatched = AddOuterLayer(payload, u"");
    }
    // Each failure kind is paired with a kept copy and a failed copy, so the effect of the copy's
    // outcome on saving is shown apart from the kind of failure.
    const std::vector<Case> cases = {
        {"too short, copy kept", std::vector<std::uint8_t>(10, 7), false, false},
        {"too short, copy failed", std::vector<std::uint8_t>(10, 7), true, false},
        {"content digest wrong, copy kept", mismatched, false, true},
        {"content digest wrong, copy failed", mismatched, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        files_ = MemoryFileStore{};
        files_.PutFile(kDataFile, c.File);
        MainSession session(SessionServices{files_, ini_, hotkeys_, input_, timerGen_}, Locations());
        session.ReadSettings(kScreen, 96);
        if (c.CopyFails) {
            // The next WriteNewFile fails, so the copy cannot be made and saving is blocked.
            files_.FailCall(StoreCall::WriteNewFile, files_.CallCount(StoreCall::WriteNewFile) + 1);
        }
        if (c.FailsAtParse) {
            ASSERT_EQ(session.OpenDataFile().Step, OpenStep::Opened);
            ASSERT_FALSE(session.ReadPayload().has_value());
            const ParseResult parsed = session.ParseDataFile();
            ASSERT_TRUE(parsed.Problem.has_value());
            EXPECT_EQ(parsed.Problem->Copy,
                      c.CopyFails ? DataFileProblem::CopyState::Failed : DataFileProblem::CopyState::Kept);
        } else {
            const OpenResult opened = session.OpenDataFile();
            ASSERT_EQ(opened.Step, OpenStep::Unreadable);
            EXPECT_EQ(opened.Problem.Copy,
                      c.CopyFails ? DataFileProblem::CopyState::Failed : DataFileProblem::CopyState::Kept);
        }
        // Saving is blocked only when no copy keeps what the file held.
        EXPECT_EQ(session.SavingBlocked(), c.CopyFails);

        // Something for every command to work on, as the user could have made after the failed load.
        DataItem& first = session.Library().Append(MakeFolder(u"A", u"", kDefaultListWidth, 24));
        first.Append(MakeText(u"a1", PlainText(u"a1"), 24));
        first.Append(MakeText(u"a2", PlainText(u"a2"), 24));
        DataItem& second = session.Library().Append(MakeFolder(u"B", u"", kDefaultListWidth, 24));
        const std::vector<std::u16string> before = Shape(session.Library());
        // Every command that saves is tried. Where the copy failed each must report Blocked and
        // change nothing in memory or on the store; otherwise each must report Saved.
        const std::vector<std::function<SaveResult()>> commands = {
            [&] { return session.SaveData(); },
            [&] { return session.MoveText(first.ChildAt(0), 1); },
            [&] { return session.MoveFolder(second, 0); },
            [&] { return session.MoveTextToFolder(first.ChildAt(0), second); },
            [&] { return session.SetListWidth(first, 321); },
            [&] { return session.ChangePassword(u"new"); },
            [&] { return session.NewFolder(u"C", 24); },
            [&] { return session.Rename(second, u"D"); },
            [&] { return session.NewText(second, u"b1", PlainText(u"b1"), 24); },
            [&] { return session.EditText(first.ChildAt(0), u"x", PlainText(u"x")); },
            [&] { return *session.DeleteFolder(second); },
            [&] { return session.DeleteText(first.ChildAt(0)); },
            [&] { return session.DeleteAllTexts(first); },
        };
        for (std::size_t i = 0; i < commands.size(); ++i) {
            SCOPED_TRACE(i);
            const SaveResult result = commands[i]();
            EXPECT_EQ(result.Outcome, c.CopyFails ? SaveOutcome::Blocked : SaveOutcome::Saved);
        }
        // The blocked path leaves the bytes, the file count, the tree, the list width in the Tag
        // and the empty password as they were.
        if (c.CopyFails) {
            EXPECT_EQ(files_.FileBytes(kDataFile), c.File) << "the file no copy keeps is untouched";
            EXPECT_EQ(files_.Files().size(), 1u) << "no backup, no temporary file";
            EXPECT_EQ(Shape(session.Library()), before) << "a blocked command changes nothing";
            EXPECT_EQ(first.Tag, kDefaultListWidth);
            EXPECT_EQ(session.Password(), u"");
        } else {
            // ChangePassword is among the commands, so the saved file is reloaded under "new".
            EXPECT_EQ(ReloadedShape(u"new"), Shape(session.Library()));
        }
    }
}

TEST_F(MainSessionTest, AMissingBackupsFolderIsReportedOnceAndSavingGoesOn) {
    PutLibrary();
    Start();
    const auto failBackupsFolder = [this] {
        // The save makes sure of the data folder first, then of its Backups folder.
        files_.FailCall(StoreCall::EnsureDirectory, files_.CallCount(StoreCall::EnsureDirectory) + 2);
    };
    failBackupsFolder();
    const SaveResult first = session_.MoveText(Folder(0).ChildAt(0), 2);
    EXPECT_EQ(first.Outcome, SaveOutcome::Saved);
    // The first save without a backup says so, and the library is saved anyway.
    EXPECT_TRUE(first.BackupFolderUnavailable) << "told the first time";
    EXPECT_EQ(ReloadedShape(u""), Shape(session_.Library()));

    failBackupsFolder();
    const SaveResult second = session_.MoveText(Folder(0).ChildAt(0), 2);
    EXPECT_EQ(second.Outcome, SaveOutcome::Saved);
    // Later failures in the same run are not reported again, and no backup is listed.
    EXPECT_FALSE(second.BackupFolderUnavailable) << "not told again in the same run";
    EXPECT_EQ(ReloadedShape(u""), Shape(session_.Library()));
    EXPECT_TRUE(ListBackups(files_, kDataFile).empty());

    failBackupsFolder();
    const SaveResult third = session_.ChangePassword(u"new");
    EXPECT_EQ(third.Outcome, SaveOutcome::Saved);
    EXPECT_FALSE(third.BackupFolderUnavailable);
    EXPECT_EQ(ReloadedShape(u"new"), Shape(session_.Library()));

    // With no failure injected the Backups folder can be made, and the save keeps one backup.
    EXPECT_EQ(session_.MoveText(Folder(0).ChildAt(0), 2).Outcome, SaveOutcome::Saved);
    EXPECT_EQ(ListBackups(files_, kDataFile).size(), 1u) << "with the folder back, backups are kept again";
}

TEST_F(MainSessionTest, StartUpRemovesTheTemporaryFilesOfInterruptedSaves) {
    PutLibrary();
    // Ends in the temporary-name suffix with a run of hex digits, the form of a save's temporary
    // file.
    const fs::path leftover = kDataFile.parent_path() / "Norvane.db.tmp-0123456789abcdef";
    // Shares the prefix but not the suffix form, so start-up must leave it alone.
    const fs::path notOurs = kDataFile.parent_path() / "Norvane.db.tmp-notes.txt";
    files_.PutFile(leftover, {1, 2, 3});
    files_.PutFile(notOurs, {4, 5, 6});
    Start();
    EXPECT_FALSE(files_.HasFile(leftover));
    EXPECT_TRUE(files_.HasFile(notOurs));
    EXPECT_EQ(session_.Library().Count(), 3u);
}

TEST_F(MainSessionTest, StartUpGoesOnWhenTheLeftoversCannotBeListed) {
    PutLibrary();
    const fs::path leftover = kDataFile.parent_path() / "Norvane.db.tmp-0123456789abcdef";
    files_.PutFile(leftover, {1, 2, 3});
    // Listing fails, so the leftovers cannot be found; start-up still loads the library and leaves
    // the file for a later start.
    files_.FailCall(StoreCall::ListFiles);
    Start();
    EXPECT_EQ(Shape(session_.Library()), Shape(*Library()));
    EXPECT_TRUE(files_.HasFile(leftover)) << "left for the next start";
}

TEST_F(MainSessionTest, FirstRunWritesTheFirstRunLibraryOfTheDensity) {
    // The first folder's height scales with the density: 24 at 96 and 24 times 144 over 96, giving
    // 36, at 144.
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        files_ = MemoryFileStore{};
        MainSession session(SessionServices{files_, ini_, hotkeys_, input_, timerGen_}, Locations());
        session.ReadSettings(kScreen, dpi);
        session.CreateDefaultLibrary(dpi);
        DataItem written;
        LoadDataFromFile(files_, kDataFile, u"", written);
        // The file written on the first run must match the first-run library built for the same
        // density, node for node.
        EXPECT_EQ(DumpTree(written), DumpTree(*BuildFirstRunLibrary(dpi).Root));
        EXPECT_EQ(written.ChildAt(0).HelpContext, dpi == 96 ? 24 : 36);
    }
}

TEST_F(MainSessionTest, ClosingStopsPlaybackFreesTheShowHideHotkeyAndEmptiesTheLibrary) {
    PutLibrary();
    ini_.Put(kSettingsSection, u"ShowHideHotkey", u"Ctrl+F12");
    Start();
    // A text of two steps still waits for its second one when the session closes.
    DataItem& text = Folder(0).ChildAt(0);
    // The first step waits 500 before the second, so playback still has a step pending and the
    // timer stays armed.
    const std::vector<TKeyInfo> steps{TKeyInfo::MakeText(u"one", 500), TKeyInfo::MakeText(u"two", 0)};
    text.Hint = EncodeTextInfo(steps);
    session_.PlayText(text);
    ASSERT_TRUE(timerGen_.Armed());
    // Close disarms the timer, frees the show/hide hotkey, empties the library and clears the
    // selected menu.
    session_.Close();
    EXPECT_FALSE(timerGen_.Armed());
    EXPECT_FALSE(hotkeys_.Ours.contains(TextToShortCut(u"Ctrl+F12")));
    EXPECT_EQ(session_.Library().Count(), 0u);
    EXPECT_EQ(session_.SelectedMenu(), nullptr);
}

TEST(SessionMessagesTest, DataFileProblemsReadAsTheTableSays) {
    SharedStrings strings;
    strings.The_data_folder_is_not_available_Str = u"NO FOLDER";
    strings.Could_not_open_the_data_file_a_copy_was_kept_at_Str = u"KEPT AT %s.";
    strings.Could_not_open_the_data_file_nor_keep_a_copy_Str = u"NOT KEPT: %s";
    struct Case {
        DataFileProblem Problem;
        std::string Text;
    };
    // A folder problem gives its line alone, with a creation error placed above it. A kept copy
    // gives the kept message with the path substituted, a blank line, then the error; a failed
    // copy substitutes the copy's error instead. A problem with only an error gives the error
    // alone.
    const Case cases[] = {
        {DataFileProblem{.FolderUnavailable = true}, "NO FOLDER"},
        {DataFileProblem{.FolderUnavailable = true, .CreateError = "cannot create"}, "cannot create\nNO FOLDER"},
        {DataFileProblem{.Error = "bad", .Copy = DataFileProblem::CopyState::Kept, .CopyPath = "/d/N.db.copy"},
         "KEPT AT /d/N.db.copy.\n\nbad"},
        {DataFileProblem{.Error = "bad", .Copy = DataFileProblem::CopyState::Failed, .CopyError = "disk full"},
         "NOT KEPT: disk full\n\nbad"},
        {DataFileProblem{.Error = "bad"}, "bad"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataFileProblemText(c.Problem, strings), c.Text);
    }
}

TEST(SessionMessagesTest, EnglishDefaultsReadAsBefore) {
    // An empty string table yields the English defaults, which then appear in full.
    const SharedStrings strings = ComputeLanguageStrings(StringTable{}).Shared;
    const DataFileProblem problem{.Error = "bad", .Copy = DataFileProblem::CopyState::Kept, .CopyPath = "/d/x"};
    EXPECT_EQ(DataFileProblemText(problem, strings),
              "Norvane could not open its data file. A copy was kept at /d/x.\n\nbad");
    SaveResult unavailable;
    unavailable.Outcome = SaveOutcome::FolderUnavailable;
    // The second argument is the text used for FolderUnavailable, so each command can supply its
    // own message.
    EXPECT_EQ(
        SaveResultText(unavailable, strings.The_data_folder_is_not_available_the_library_was_not_saved_Str, strings),
        "The data folder is not available; the library was not saved.");
    SaveResult warned;
    warned.Warning = "old backups stay";
    // A warning alone is returned as it is, and a result with nothing to report gives no text.
    EXPECT_EQ(SaveResultText(warned, u"unused", strings), "old backups stay");
    EXPECT_EQ(SaveResultText(SaveResult{}, u"unused", strings), std::nullopt);
}

TEST(SessionMessagesTest, SaveOutcomesReadAsTheTableSays) {
    SharedStrings strings;
    strings.The_library_was_not_saved_the_data_file_has_no_copy_Str = u"BLOCKED";
    strings.No_backup_was_kept_Str = u"NO BACKUP";
    struct Case {
        SaveResult Result;
        std::optional<std::string> Text;
    };
    // Blocked and a missing Backups folder each map to their own string; when a warning is also
    // present it follows the no-backup line on a new line.
    const Case cases[] = {
        {{.Outcome = SaveOutcome::FolderUnavailable}, "NO FOLDER"},
        {{.Outcome = SaveOutcome::Blocked}, "BLOCKED"},
        {{.BackupFolderUnavailable = true}, "NO BACKUP"},
        {{.Warning = "old backups stay", .BackupFolderUnavailable = true}, "NO BACKUP\nold backups stay"},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveResultText(c.Result, u"NO FOLDER", strings), c.Text);
    }
}

TEST(SessionMessagesTest, FilesRefusedByTheirStructureReadAsTheTableSays) {
    const SharedStrings english = ComputeLanguageStrings(StringTable{}).Shared;
    const SharedStrings chinese = ComputeLanguageStrings(BuiltInTable()).Shared;
    // A refused file's shape chooses the reason text, and it still follows the kept-copy line when
    // a copy was kept.
    const DataFileProblem tooShort{
        .Shape = DataFileShape::TooShort, .Copy = DataFileProblem::CopyState::Kept, .CopyPath = "/d/x"};
    const DataFileProblem foreign{.Shape = DataFileShape::NotADataFile};
    EXPECT_EQ(DataFileProblemText(tooShort, english),
              "Norvane could not open its data file. A copy was kept at /d/x.\n\n"
              "The data file is too short to hold its header.");
    // Without a copy, the shape's reason is the whole message.
    EXPECT_EQ(DataFileProblemText(foreign, english), "The data file is not a Norvane data file.");
    // The built-in table gives its own text for the same shape, so the reason follows the chosen
    // language rather than staying English.
    EXPECT_EQ(DataFileProblemText(foreign, chinese), Utf16ToUtf8(chinese.The_data_file_is_not_a_Norvane_data_file_Str));
    EXPECT_NE(chinese.The_data_file_is_not_a_Norvane_data_file_Str,
              english.The_data_file_is_not_a_Norvane_data_file_Str);
    SaveResult noBackup;
    noBackup.BackupFolderUnavailable = true;
    EXPECT_EQ(SaveResultText(noBackup, u"unused", english),
              "The Backups folder could not be created; the library was saved without a backup.");
}

}  // namespace
}  // namespace norvane
