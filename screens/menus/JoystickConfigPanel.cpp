/*
 * Builds an overlay panel that holds two controls menus, one per player, and keeps one of them
 * visible and enabled at a time. shownPlayer_ records which one is shown, and SelectPlayer is the
 * only place that switches the menus' flags and refreshes the newly shown menu. Opening first
 * silently ends any capture or message left in either menu, picks the menu from the given player
 * and then runs the base open. Closing resets both menus before the base close. An input-mode
 * event from the current game refreshes the menu of the player it names.
 */
#include "screens/menus/JoystickConfigPanel.h"

#include "engine/stage/ExtendedStage.h"
#include "engine/stage/Game.h"
#include "services/data/GameData.h"
#include "services/player/PlayerData.h"
#include "screens/app/AppConstants.h"
#include "screens/app/PlayerEventData.h"

namespace zelka {

Ref<JoystickConfigPanel> JoystickConfigPanel::New()
{
    auto panel = std::make_shared<JoystickConfigPanel>();
    panel->menu1_ = JoystickConfigMenu::New(GameData::player1);
    panel->menu2_ = JoystickConfigMenu::New(GameData::player2);
    panel->menu1_->name = U"P1_MENU";
    panel->menu2_->name = U"P2_MENU";
    // Sets the panel to unfold along scale.y, from 0 to 1, over kPanelDefaultMs.
    Setup(*panel, nullptr, U"scale.y", 0.0f, 1.0f, kPanelDefaultMs, nullptr);
    panel->AddChild(panel->menu1_);
    panel->AddChild(panel->menu2_);
    panel->name = U"JOYSTICKCFG_PANEL";
    // Needs both menus to exist, so it comes after they are created above.
    panel->SelectPlayer(kOverlayPlayer1);
    // Registered with no source filter; HandleEvent itself checks that the source is the current
    // game.
    EventManager::RegisterListener(panel, nullptr, kEventPlayerInputModeChanged);
    return panel;
}

const Ref<JoystickConfigMenu>& JoystickConfigPanel::GetMenu(int player) const
{
    // Any value other than kOverlayPlayer2, kOverlayNoPlayer included, gives player 1's menu.
    return player == kOverlayPlayer2 ? menu2_ : menu1_;
}

void JoystickConfigPanel::SelectPlayer(int player)
{
    // Unknown values fall back to player 1, so shownPlayer_ only ever holds one of the two player
    // constants.
    shownPlayer_ = player == kOverlayPlayer2 ? kOverlayPlayer2 : kOverlayPlayer1;
    const bool first = shownPlayer_ == kOverlayPlayer1;
    menu1_->visible = first;
    menu1_->enabled = first;
    menu2_->visible = !first;
    menu2_->enabled = !first;
    // Events are lost while a transition mutes them: read the device again on showing.
    const Ref<JoystickConfigMenu>& shown = GetMenu(shownPlayer_);
    // A menu whose owner has no input mapping is left as it is.
    if (shown->GetOwner() && shown->GetOwner()->GetInputMapping()) {
        shown->RefreshInputDeviceForPlayer();
    }
}

void JoystickConfigPanel::Open(bool immediate, bool playSound, int delayMs)
{
    OpenForPlayer(nullptr, immediate, playSound, delayMs);
}

void JoystickConfigPanel::OpenForPlayer(const PlayerData* player, bool immediate, bool playSound,
                                        int delayMs)
{
    // A capture or message left from before would greet this opening, and a capture would
    // take the first key pressed here. It belongs to an earlier visit: it ends at once,
    // without the closing sound.
    for (const Ref<JoystickConfigMenu>& menu : {menu1_, menu2_}) {
        menu->GetOverMsg()->Close2(true, false);
    }
    // A player that is not null and not player 1 gets player 2's menu.
    const bool first = player == nullptr || player == GameData::player1.get();
    SelectPlayer(first ? kOverlayPlayer1 : kOverlayPlayer2);
    // The menu is chosen before the base open, so the right one is shown from the first frame of
    // the unfold.
    Panel::Open(immediate, playSound, delayMs);
}

void JoystickConfigPanel::Close2(bool immediate, bool playSound)
{
    for (const Ref<JoystickConfigMenu>& menu : {menu1_, menu2_}) {
        menu->Reset();
    }
    Panel::Close2(immediate, playSound);
}

void JoystickConfigPanel::HandleEvent(Object* source, int id, Object* data)
{
    // Input-mode events from any other source are ignored.
    if (id != kEventPlayerInputModeChanged || source != Game::GetCurrentGame()) {
        return;
    }
    const auto* event = dynamic_cast<const PlayerEventData*>(data);
    if (event == nullptr || !event->player) {
        return;
    }
    // Any player other than player 1 maps to player 2's menu.
    const Ref<JoystickConfigMenu>& menu =
        event->player == GameData::player1 ? menu1_ : menu2_;
    menu->RefreshInputDeviceForPlayer();
}

}  // namespace zelka
