// What a left click on the tray icon does to the main window: hidden comes back, minimised is restored, shown is
// minimised.
#pragma once

namespace norvane {

enum class MainWindowVisibility { Hidden, Minimized, Shown };

enum class TrayAction { ShowAndRestore, Restore, Minimize };

TrayAction TrayLeftClickAction(MainWindowVisibility visibility);

// The window's visibility after the action.
MainWindowVisibility VisibilityAfter(TrayAction action);

}  // namespace norvane
