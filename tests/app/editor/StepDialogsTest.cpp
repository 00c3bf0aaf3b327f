// The text and keystroke dialogs under Wine: the waiting time control and its ranges, the settings they read and
// write, the empty text message, long pasted texts, Word Wrap, the keys and their codes, and screenshots.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "KitTestSupport.h"
#include "app/editor/TFmAddText.h"
#include "app/editor/TFmKey.h"
#include "core/BuiltInStrings.h"
#include "core/LanguageStrings.h"
#include "core/StringTable.h"
#include "kit/Fonts.h"
#include "kit/PaintScope.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {
namespace {

using kit::ModalResult;
using kit::testing::HostWindow;
using testing::Click;
using testing::MessageBoxRecorder;
using testing::Retype;
using testing::ShowWithSteps;
using testing::TextOf;

// Puts text on the clipboard and pastes it into the edit, as Ctrl+V does.
void Paste(HWND edit, const std::wstring& text) {
    // The clipboard is opened with the edit as owner. A failed ASSERT here returns from this
    // helper only, so the calling step goes on with the failure recorded.
    ASSERT_TRUE(OpenClipboard(edit));
    EmptyClipboard();
    // The size counts the terminating null that CF_UNICODETEXT needs, so a 3-character text takes
    // (3 + 1) * 2 = 8 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    ASSERT_NE(memory, nullptr);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // Once SetClipboardData succeeds, the system owns the memory, which is why it is not freed
    // here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    // WM_PASTE makes the edit insert the clipboard text at its caret, which takes the edit's own
    // paste path instead of setting its text directly.
    SendMessageW(edit, WM_PASTE, 0, 0);
}

// Each test gets a new owner window and a new Settings. The dialogs read Settings when they are
// created and write the waiting time back when a step is accepted.
class StepDialogsTest : public ::testing::Test {
  protected:
    HostWindow Owner;
    Settings Values;
};

TEST_F(StepDialogsTest, TheWaitingTimeIsClampedToEachDialogsRangeAndDefaultFollowsIt) {
    struct Case {
        std::wstring Typed;
        int Text;  // 1 .. 120000
        int Key;   // 0 .. 2147483647
    };
    // Each typed string goes to both dialogs. The text dialog clamps to 1..120000, so "0" and ""
    // give 1 and "120001" gives 120000. The key dialog keeps 0 and large values. "123456789" loses
    // its last digit to the box's limit, which leaves 12345678.
    const Case cases[] = {
        {L"100", 100, 100},
        {L"0", 1, 0},
        {L"", 1, 0},
        {L"120001", 120000, 120001},
        {L"99999999", 120000, 99999999},
        {L"123456789", 120000, 12345678},  // the box takes eight digits
        {L"7", 7, 7},
    };
    TFmAddText text(Owner.Handle(), Values);
    TFmKey key(Owner.Handle(), Values);
    text.EnsureCreated();
    key.EnsureCreated();
    // The Default button is disabled only while the value equals 100, so a new Settings must start
    // both dialogs at 100.
    EXPECT_FALSE(text.WaitingTimeBox->BtnDefault.IsEnabled());
    EXPECT_FALSE(key.WaitingTimeBox->BtnDefault.IsEnabled());
    for (const Case& c : cases) {
        // The wide text is narrowed unit by unit only for the failure message; every case is ASCII
        // digits.
        const std::string typed(c.Typed.begin(), c.Typed.end());
        Retype(text.WaitingTimeBox->SpinEditWaitingTime, c.Typed);
        Retype(key.WaitingTimeBox->SpinEditWaitingTime, c.Typed);
        EXPECT_EQ(text.WaitingTime(), c.Text) << typed;
        EXPECT_EQ(key.WaitingTime(), c.Key) << typed;
        // After each retype, the button's state follows the clamped value, not the typed text: "0"
        // in the text dialog becomes 1, which enables Default.
        EXPECT_EQ(text.WaitingTimeBox->BtnDefault.IsEnabled(), c.Text != 100) << typed;
        EXPECT_EQ(key.WaitingTimeBox->BtnDefault.IsEnabled(), c.Key != 100) << typed;
    }
    // Default puts 100 back in both the value and the box's text, and then disables itself.
    Click(text.WaitingTimeBox->BtnDefault);
    EXPECT_EQ(text.WaitingTime(), 100);
    EXPECT_EQ(TextOf(text.WaitingTimeBox->SpinEditWaitingTime.Handle()), L"100");
    EXPECT_FALSE(text.WaitingTimeBox->BtnDefault.IsEnabled());
}

TEST_F(StepDialogsTest, TheDialogsStartFromTheirSettings) {
    Values.TextWaitingTime = 321;
    // 0 lies outside the text dialog's range but inside the key dialog's, so the key dialog must
    // show it unclamped.
    Values.KeyWaitingTime = 0;
    // One setting drives both the Word Wrap box and the memo's wrapping.
    Values.TextShowVertical = true;
    TFmAddText text(Owner.Handle(), Values);
    TFmKey key(Owner.Handle(), Values);
    text.EnsureCreated();
    key.EnsureCreated();
    EXPECT_EQ(text.WaitingTime(), 321);
    EXPECT_EQ(key.WaitingTime(), 0);
    EXPECT_TRUE(text.CheckBoxWordWrap->Checked());
    EXPECT_TRUE(text.MemoText->WordWrap());
}

TEST_F(StepDialogsTest, AnEmptyTextIsRefusedAndASpaceIsAccepted) {
    // The value is stored in Settings only on an accepted OK, so 55 at the end proves the second
    // OK stored what the first attempt typed.
    Values.TextWaitingTime = 100;
    TFmAddText dialog(Owner.Handle(), Values);
    MessageBoxRecorder boxes;
    HWND focusAfterMessage = nullptr;
    // In the first step the memo is empty, so OK must show exactly one box and leave the dialog
    // open. The focus is read as soon as the click returns.
    const ModalResult result = ShowWithSteps(dialog, {[&] {
                                                          Retype(dialog.WaitingTimeBox->SpinEditWaitingTime, L"55");
                                                          Click(*dialog.BtnOk);
                                                          focusAfterMessage = GetFocus();
                                                      },
                                                      [&] {
                                                          // A single space is enough for OK to close the
                                                          // dialog, so the dialog rejects only an empty text,
                                                          // not a blank one.
                                                          testing::Type(dialog.MemoText->Handle(), L" ");
                                                          Click(*dialog.BtnOk);
                                                      }});
    ASSERT_EQ(result, ModalResult::Ok);
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, L"The text cannot be empty.");
    EXPECT_EQ(boxes.Boxes[0].Caption, L"Information");
    EXPECT_EQ(focusAfterMessage, dialog.MemoText->Handle());
    EXPECT_EQ(dialog.Text(), u" ");
    EXPECT_EQ(Values.TextWaitingTime, 55);
}

TEST_F(StepDialogsTest, EnterInTheMemoIsALineBreakAndLongPastedTextsAreKept) {
    TFmAddText dialog(Owner.Handle(), Values);
    std::wstring longText;
    // Numbered CRLF lines are added until there are at least 50000 characters, and the text is
    // then cut to exactly 50000, possibly in the middle of a line.
    for (int i = 0; longText.size() < 50000; ++i) {
        longText += L"line " + std::to_wstring(i) + L"\r\n";
    }
    longText.resize(50000);
    MessageBoxRecorder boxes;
    std::wstring typed;
    int pastedLength = 0;
    const ModalResult result = ShowWithSteps(
        dialog, {[&] {
                     testing::Type(dialog.MemoText->Handle(), L"A");
                     // Posted, Enter takes the way of a key press: through the dialog's message loop, which
                     // gives it to the default button unless the focused control wants it.
                     PostMessageW(dialog.MemoText->Handle(), WM_KEYDOWN, VK_RETURN, 0x001C0001);
                     PostMessageW(dialog.MemoText->Handle(), WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001));
                 },
                 [&] {
                     testing::Type(dialog.MemoText->Handle(), L"B");
                     // The text is read before the paste replaces it. The Enter between A and B
                     // must have become CRLF in the memo rather than closing the dialog.
                     typed = TextOf(dialog.MemoText->Handle());
                     // The memo is cleared so that the length read afterwards is that of the
                     // pasted text alone.
                     SetWindowTextW(dialog.MemoText->Handle(), L"");
                     Paste(dialog.MemoText->Handle(), longText);
                     pastedLength = GetWindowTextLengthW(dialog.MemoText->Handle());
                 },
                 [&] { Click(*dialog.BtnOk); }});
    ASSERT_EQ(result, ModalResult::Ok);
    EXPECT_TRUE(boxes.Boxes.empty());
    EXPECT_EQ(typed, L"A\r\nB");
    // No character may be dropped, so the memo must accept at least 50000 characters.
    EXPECT_EQ(pastedLength, 50000);
    // The expected value is converted one code unit at a time, which gives the same text because
    // the built string is ASCII.
    EXPECT_EQ(dialog.Text(), std::u16string(longText.begin(), longText.end()));
}

TEST_F(StepDialogsTest, WordWrapIsStoredAtOnceAndSwitchesTheScrollBars) {
    Values.TextShowVertical = false;
    TFmAddText dialog(Owner.Handle(), Values);
    dialog.EnsureCreated();
    dialog.SetText(u"kept across the switch");
    // The memo's style is read again on each call, because switching Word Wrap changes its scroll
    // bars.
    const auto style = [&] { return GetWindowLongPtrW(dialog.MemoText->Handle(), GWL_STYLE); };
    EXPECT_NE(style() & WS_HSCROLL, 0);
    // A single click writes TextShowVertical into Values at once, without OK.
    Click(*dialog.CheckBoxWordWrap);
    EXPECT_TRUE(Values.TextShowVertical);
    EXPECT_EQ(style() & WS_HSCROLL, 0);
    EXPECT_NE(style() & WS_VSCROLL, 0);
    // The memo's text must survive the change of scroll bars.
    EXPECT_EQ(dialog.Text(), u"kept across the switch");
    Click(*dialog.CheckBoxWordWrap);
    EXPECT_FALSE(Values.TextShowVertical);
    EXPECT_NE(style() & WS_HSCROLL, 0);
}

TEST_F(StepDialogsTest, TheWordWrapBoxFitsItsCaption) {
    // The check runs for an empty string table and for the built-in one, so either source of the
    // caption has to fit.
    for (const StringTable& table : {StringTable{}, BuiltInTable()}) {
        TFmAddText dialog(Owner.Handle(), Values);
        const LanguageStrings strings = ComputeLanguageStrings(table);
        dialog.ApplyStrings(strings);
        dialog.EnsureCreated();
        RECT box{};
        GetWindowRect(dialog.CheckBoxWordWrap->Handle(), &box);
        // The caption is measured with the UI font at its default size and at the dialog's DPI.
        const kit::WindowDc dc(dialog.CheckBoxWordWrap->Handle());
        const SelectGuard font(dc.Get(), kit::Fonts::Ui(kit::Fonts::kDefaultPoints, kit::DpiOf(dialog.Handle())));
        const std::wstring caption(strings.AddText.CheckBoxWordWrap.begin(), strings.AddText.CheckBoxWordWrap.end());
        SIZE extent{};
        GetTextExtentPoint32W(dc.Get(), caption.c_str(), static_cast<int>(caption.size()), &extent);
        // The box's window must be at least 19 pixels wider than the caption's text.
        EXPECT_GE(box.right - box.left, extent.cx + 19);
    }
}

TEST_F(StepDialogsTest, EveryKeyConfirmsWithItsCaptionAndCode) {
    struct Case {
        int VirtualKey;
        int Occurrence;
        std::u16string Name;
    };
    // Different codes can share one caption: 97 and 49 both confirm as "1", and 92 and 91 as
    // "Win". Occurrence picks among buttons that carry the same code, here 1 for Shift.
    const Case cases[] = {{97, 0, u"1"},   {49, 0, u"1"},     {92, 0, u"Win"},
                          {91, 0, u"Win"}, {16, 1, u"Shift"}, {44, 0, u"Print Screen / Sys Rq"},
                          {110, 0, u"."}};
    for (const Case& c : cases) {
        // The value is reset every round because the previous round stored 0.
        Values.KeyWaitingTime = 100;
        TFmKey dialog(Owner.Handle(), Values);
        const ModalResult result =
            ShowWithSteps(dialog, {[&] {
                              Retype(dialog.WaitingTimeBox->SpinEditWaitingTime, L"0");
                              // No OK button is pressed: clicking the key button alone must end
                              // the dialog with Ok and store the waiting time typed before it.
                              testing::ClickKey(dialog, testing::KeyOf(dialog, c.VirtualKey, c.Occurrence));
                          }});
        ASSERT_EQ(result, ModalResult::Ok) << c.VirtualKey;
        EXPECT_EQ(dialog.FKeyValue, c.VirtualKey);
        EXPECT_EQ(dialog.FKeyName, c.Name);
        EXPECT_EQ(Values.KeyWaitingTime, 0);
    }
}

TEST_F(StepDialogsTest, OnlyAKeyConfirmsTheKeyDialogAndItsTitleBarCancels) {
    Values.KeyWaitingTime = 100;
    TFmKey dialog(Owner.Handle(), Values);
    bool openAfterEnter = false;
    const ModalResult result = ShowWithSteps(dialog, {[&] {
                                                          // 5 differs from the stored 100, so the last check
                                                          // shows that neither the Enter nor the close stored
                                                          // it.
                                                          Retype(dialog.WaitingTimeBox->SpinEditWaitingTime, L"5");
                                                          // What the dialog manager sends for Enter in a dialog without
                                                          // a default button.
                                                          SendMessageW(dialog.Handle(), WM_COMMAND, IDOK, 0);
                                                      },
                                                      [&] {
                                                          // The dialog must still be showing after the IDOK
                                                          // command, because only a key button confirms this
                                                          // dialog.
                                                          openAfterEnter = dialog.IsShowingModal();
                                                          // WM_CLOSE is what the title bar's close button
                                                          // sends, and it must end the dialog with Cancel.
                                                          SendMessageW(dialog.Handle(), WM_CLOSE, 0, 0);
                                                      }});
    EXPECT_TRUE(openAfterEnter) << "Enter is no key of the keyboard";
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_EQ(Values.KeyWaitingTime, 100);
}

TEST_F(StepDialogsTest, SetCurrentkeyPaintsExactlyTheMatchingKeys) {
    TFmKey dialog(Owner.Handle(), Values);
    dialog.EnsureCreated();
    const auto highlighted = [&] {
        std::vector<int> codes;
        // The helper collects the Tag of every highlighted button, in KeyButtons order.
        for (const KeyButton* button : dialog.KeyButtons) {
            if (button->Highlighted()) {
                codes.push_back(button->Tag());
            }
        }
        return codes;
    };
    dialog.SetCurrentkey(17);
    // Code 17 lights two buttons, so every button with the code is highlighted, not only the
    // first.
    EXPECT_EQ(highlighted(), (std::vector<int>{17, 17}));
    dialog.SetCurrentkey(13);
    // Switching to 13 must also clear the two buttons for 17.
    EXPECT_EQ(highlighted(), (std::vector<int>{13, 13}));
    dialog.SetCurrentkey(97);
    EXPECT_EQ(highlighted(), (std::vector<int>{97}));
    // 0 matches no button, so this call only clears the earlier highlight.
    dialog.SetCurrentkey(0);
    EXPECT_TRUE(highlighted().empty());
}

TEST_F(StepDialogsTest, ScreenshotOfTheTextDialog) {
    TFmAddText dialog(Owner.Handle(), Values);
    bool saved = false;
    const ModalResult result =
        ShowWithSteps(dialog, {[&] { testing::Type(dialog.MemoText->Handle(), L"Kind regards,"); },
                               [&] {
                                   // The screenshot is taken a step after the typing so that the
                                   // text is painted. The dialog is then ended with Cancel so that
                                   // ShowWithSteps returns.
                                   saved = testing::SaveScreenshotOf(dialog.Handle(), "step_text");
                                   dialog.EndModal(ModalResult::Cancel);
                               }});
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_TRUE(saved);
}

TEST_F(StepDialogsTest, ScreenshotOfTheKeyDialog) {
    TFmKey dialog(Owner.Handle(), Values);
    dialog.EnsureCreated();
    // The highlight is set before showing so that the screenshot contains a lit key.
    dialog.SetCurrentkey(16);
    bool saved = false;
    // The empty first step gives the dialog a round to show and paint before the screenshot in the
    // second step.
    const ModalResult result = ShowWithSteps(dialog, {[] {},
                                                      [&] {
                                                          saved =
                                                              testing::SaveScreenshotOf(dialog.Handle(), "step_key");
                                                          dialog.EndModal(ModalResult::Cancel);
                                                      }});
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace norvane
