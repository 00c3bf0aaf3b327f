// The help file beside the program, opened in the system's help viewer.
#pragma once

namespace norvane {

enum class HelpLanguage { Chinese, English };

// Asks the shell to open Help.chm from the program folder on the pages of the language. Nothing is shown when the
// file is missing.
void OpenHelpFile(HelpLanguage language);

}  // namespace norvane
