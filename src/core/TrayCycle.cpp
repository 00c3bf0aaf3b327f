// The tray icon's left-click cycle.
#include "core/TrayCycle.h"

namespace norvane {

TrayAction TrayLeftClickAction(MainWindowVisibility visibility) {
    // Hidden gives ShowAndRestore, Minimized gives Restore, and Shown leaves the switch.
    switch (visibility) {
        case MainWindowVisibility::Hidden:
            return TrayAction::ShowAndRestore;
        case MainWindowVisibility::Minimized:
            return TrayAction::Restore;
        case MainWindowVisibility::Shown:
            break;
    }
    // Shown, and any value outside the enum, reach this line and give Minimize.
    return TrayAction::Minimize;
}

MainWindowVisibility VisibilityAfter(TrayAction action) {
    // ShowAndRestore and Restore both end at Shown. Only Minimize ends at Minimized.
    return action == TrayAction::Minimize ? MainWindowVisibility::Minimized : MainWindowVisibility::Shown;
}

}  // namespace norvane
