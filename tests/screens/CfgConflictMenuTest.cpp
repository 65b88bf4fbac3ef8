#include "screens/menus/CfgConflictMenu.h"

#include "services/mapping/InputMapping.h"
#include "services/player/PlayerData.h"
#include "screens/menus/CfgConflictPanel.h"
#include "screens/menus/JoystickConfigPanel.h"
#include "tests/screens/AppFixture.h"

#include <gtest/gtest.h>

namespace zelka {

class CfgConflictMenuTest : public AppFixture {};

// Two players getting through the conflict on the real character select is WholeGameTest's.
TEST_F(CfgConflictMenuTest, ControlsRowsOpenTheAskedPlayersMenuOverTheConflict)
{
    GameData::SetGameMode(1);
    ASSERT_TRUE(GameData::SetNewInputDeviceForPlayer(1, U"KEYBOARD"));
    RunTo(kStageCharSelect);
    ZELKA::RaiseCfgConflictPanel();
    Steps(30);
    CfgConflictPanel& conflict = PanelOf<CfgConflictPanel>(Stage().GetConflictPanel());
    auto& controls = PanelOf<JoystickConfigPanel>(Stage().GetInputConfigPanel());
    EXPECT_EQ(conflict.GetMenu()->name, U"CONFLICT_MENU");

    conflict.GetMenu()->OkPressed(CfgConflictMenu::kRowP2Controls);  // no mapping: nothing
    EXPECT_FALSE(controls.IsVisible());

    ASSERT_TRUE(GameData::SetNewInputDeviceForPlayer(2, U"JOYSTICK 1"));
    conflict.GetMenu()->OkPressed(CfgConflictMenu::kRowP2Controls);
    EXPECT_TRUE(controls.IsVisible());
    EXPECT_EQ(controls.GetShownPlayer(), 2);  // not the player-1 menu that Open forces
    EXPECT_TRUE(controls.GetMenu(2)->IsVisible());
    EXPECT_FALSE(controls.GetMenu(1)->IsEnabled());
    conflict.GetMenu()->OkPressed(CfgConflictMenu::kRowP1Controls);  // already open: kept
    EXPECT_EQ(controls.GetShownPlayer(), 2);
    EXPECT_TRUE(conflict.IsVisible());  // stays beneath

    controls.Close2(true, false);
    Steps(2);
    conflict.GetMenu()->CancelPressed(0, true);
    Steps(30);
    EXPECT_FALSE(conflict.IsVisible());
}

// Player 1 leaves the conflict menu by EXIT; player 2's up and accept in the fold, on the
// shared keyboard and then on a pad, neither move the cursor nor open player 2's controls.
TEST_F(CfgConflictMenuTest, FoldingPanelTakesNoInput)
{
    GameData::SetGameMode(1);
    ASSERT_TRUE(GameData::SetNewInputDeviceForPlayer(1, U"KEYBOARD"));
    RunTo(kStageCharSelect);
    ASSERT_TRUE(GameData::SetNewInputDeviceForPlayer(2, U"KEYBOARD"));  // a clash: the menu opens
    Steps(30);
    auto& conflict = PanelOf<CfgConflictPanel>(Stage().GetConflictPanel());
    auto& controls = PanelOf<JoystickConfigPanel>(Stage().GetInputConfigPanel());
    ASSERT_TRUE(conflict.IsFullyOpen());
    Step(kKeyS);   // player 1's down, twice: EXIT
    Step(kKeyS);
    const CfgConflictMenu& menu = *conflict.GetMenu();
    ASSERT_EQ(menu.GetSelectedOption(), CfgConflictMenu::kRowExit);
    const auto expectNothingTaken = [&](const char* round) {
        SCOPED_TRACE(round);
        EXPECT_FALSE(controls.IsVisible());
        EXPECT_FALSE(conflict.IsVisible());
        EXPECT_EQ(menu.GetSelectedOption(), CfgConflictMenu::kRowExit);
    };

    Step(kKeySpace);    // player 1's accept: the panel folds
    Step(kKeyUp);       // player 2's up 16 ms later, his accept (INS) 32 ms later
    Step(kKeyInsert);
    Steps(30);
    expectNothingTaken("keyboard");

    ASSERT_TRUE(GameData::SetNewInputDeviceForPlayer(2, U"JOYSTICK 1"));
    ZELKA::RaiseCfgConflictPanel();
    Steps(30);
    Step(kKeySpace);
    pads_->SetAxis(0, 1, -1.0f);   // the stick up
    Step();
    pads_->SetAxis(0, 1, 0.0f);
    pads_->SetButton(0, 0, true);  // accept
    Step();
    pads_->SetButton(0, 0, false);
    Steps(30);
    expectNothingTaken("pad");
}

}  // namespace zelka
