// The tray icon's left-click cycle.
#include "core/TrayCycle.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvane {
namespace {

TEST(TrayCycle, EachStateLeadsToTheNext) {
    EXPECT_EQ(TrayLeftClickAction(MainWindowVisibility::Hidden), TrayAction::ShowAndRestore);
    EXPECT_EQ(TrayLeftClickAction(MainWindowVisibility::Minimized), TrayAction::Restore);
    EXPECT_EQ(TrayLeftClickAction(MainWindowVisibility::Shown), TrayAction::Minimize);
}

TEST(TrayCycle, FromTheTrayClicksShowMinimiseRestore) {
    MainWindowVisibility state = MainWindowVisibility::Hidden;
    std::vector<TrayAction> actions;
    for (int click = 0; click < 4; ++click) {
        const TrayAction action = TrayLeftClickAction(state);
        actions.push_back(action);
        state = VisibilityAfter(action);
    }
    EXPECT_EQ(actions, (std::vector<TrayAction>{TrayAction::ShowAndRestore, TrayAction::Minimize, TrayAction::Restore,
                                                TrayAction::Minimize}));
}

}  // namespace
}  // namespace norvane
