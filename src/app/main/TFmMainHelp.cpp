// The Help menu's commands: the help file, the demo and about windows, the update check and the contact entries.
// Windows and message boxes take the main window out of the topmost band while they show (see kit::ModalScope).
#include "app/help/CheckForUpdate.h"
#include "app/help/ContactLinks.h"
#include "app/help/HelpFile.h"
#include "app/help/TFmAbout.h"
#include "app/main/TFmMain.h"
#include "core/ProductInfo.h"
#include "core/StringTable.h"
#include "kit/MessageBoxes.h"
#include "platform/win32/WideText.h"

namespace norvane {

void TFmMain::MnHelp1Click() {
    OpenHelpFile(UsesBuiltInTable(applier_.CurrentLanguageName()) ? HelpLanguage::Chinese : HelpLanguage::English);
}

void TFmMain::MnDemoClick() {
    RunDemo(Handle(), applier_.Strings(), demoCounters_);
    WriteSettingsFile();
}

void TFmMain::MnAboutClick() {
    RunAbout(Handle(), applier_.Strings());
}

void TFmMain::MnCheckForUpdateClick() {
    RunUpdateCheck(Handle(), applier_.Strings());
}

void TFmMain::MnHomePageClick() {
    OpenWebAddress(Wide(kProductWebAddress));
}

void TFmMain::MnEmailClick() {
    OpenMailTo(Wide(kProductSupportMail));
}

void TFmMain::MnWeixinClick() {
    CopyContactNumber(kWeixinContact.Number);
}

void TFmMain::MnQQClick() {
    CopyContactNumber(kQQContact.Number);
}

void TFmMain::CopyContactNumber(std::u16string_view number) {
    const SharedStrings& shared = applier_.Strings().Shared;
    if (CopyTextToClipboard(Handle(), Wide(number))) {
        kit::MessageBoxes::Information(Handle(), Wide(shared.The_number_has_been_copied_to_the_clipboard_Str),
                                       Wide(shared.Information_Str));
    }
}

}  // namespace norvane
