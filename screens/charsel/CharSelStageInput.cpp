// CharSelStage: the update, its three phases and the players' input.
#include "screens/charsel/CharSelStage.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/MathUtil.h"
#include "engine/media/Sprite.h"
#include "engine/media/StaticImage.h"
#include "engine/text/Label.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Panel.h"
#include "services/data/GameData.h"
#include "services/input/InputConstants.h"
#include "services/mapping/InputMapping.h"
#include "services/player/PlayerData.h"
#include "services/roster/Roster.h"
#include "services/settings/GameMode.h"
#include "services/settings/GameWorld.h"
#include "screens/app/AppConstants.h"
#include "screens/app/ZELKA.h"
#include "screens/charsel/CharRoulette.h"
#include "screens/charsel/CharSelConstants.h"
#include "screens/charsel/LockNotice.h"
#include "screens/charsel/MatchSettings.h"
#include "screens/charsel/ProfileCard.h"
#include "screens/charsel/WorldSelector.h"

#include <string>
#include <utility>

namespace zelka {

namespace {

// Handed to Leave as extraWaitMs, so the change to the match stage goes through
// GoToStageWithWaitTime instead of GoToStage.
constexpr int kRaceStartWaitMs = 2000;   // the world's voice is heard before the match
// The one child name under worldRoot_ for the world phase's notice, whichever world it belongs to.
const String kWorldNoticeName = U"WORLD_LOCK";

// Side 0 gives "CHAR0_LOCK" and side 1 "CHAR1_LOCK", so each roulette's notice has a slot of its
// own under worldRoot_.
String CharNoticeName(int i)
{
    return U"CHAR" + FromLatin1(std::to_string(i)) + U"_LOCK";
}

// Puts `current`, the selection's own lock notice (null when it is unlocked), under `name`
// in `root`, at the position `place` gives for it. A different notice still showing there
// is closed first and waited for (false); a hidden one is only detached, for its roulette
// or selector keeps it for the next time its entry comes by.
template <class Place>
bool KeepNotice(GDO& root, const Ref<GDO>& current, const String& name, Place place)
{
    Ref<GDO> found = root.GetChildByName(name);
    // A node already under the name that is not this selection's own notice is stale.
    if (found && found != current) {
        // A stale notice still showing gets its close started once (skipped while it is already
        // closing), and false tells the caller to wait until it has hidden.
        if (found->visible) {
            Panel* panel = AsNoticePanel(found);
            if (panel && !panel->IsClosing()) {
                panel->Close2(false, false);
            }
            return false;
        }
        // found.reset() only drops this local reference, which lets the branch below add the
        // current notice in its place.
        found->DetachFromParent();
        found.reset();
    }
    // When current already sits under the name, nothing is added and the result is still true.
    if (current && !found) {
        // place returns the offset at which the notice is added under root.
        const auto [x, y] = place(*current);
        current->name = name;
        root.AddChild2(current, x, y);
    }
    return true;
}

// Side i is zero-based and the tween names one-based: side 0 with "SelectionLockTween" gives
// "p1SelectionLockTween".
String SideTween(int i, const char32_t* suffix)
{
    return U"p" + FromLatin1(std::to_string(i + 1)) + suffix;
}

bool Hit(const PlayerData* player, int action)
{
    // False for a missing player or a player without a mapping, so callers need no null checks of
    // their own.
    return player && player->GetInputMapping() && player->GetInputMapping()->InputHit(action);
}

bool IsClosing(const Panel* panel)
{
    // A missing panel counts as not closing.
    return panel && panel->IsClosing();
}

// Visible and not on its way out.
bool IsShown(const Panel* panel)
{
    return panel && panel->IsOpen() && !panel->IsClosing();
}

void OpenNoticeIfClosed(const Ref<GDO>& notice)
{
    // Only a closed notice is opened, so an open one is left as it is; null or a node that is not
    // a panel does nothing.
    if (Panel* panel = AsNoticePanel(notice); panel && !panel->IsOpen()) {
        panel->Open(false, true, 0);
    }
}

}  // namespace

void CharSelStage::Update(int ms)
{
    // No phase runs until the second roulette and the world panel exist, nor once leaving has
    // begun; the base update below still runs either way.
    if (roulettes_[1] && worldPanel_ && !leaving_) {
        const PlayerData* player2 = GameData::player2.get();
        // In two-player mode wins_[1] is shown only while player 2 has an input mapping.
        if (GameData::Is2PMode() && wins_[1]) {
            wins_[1]->visible = player2 && player2->GetInputMapping();
        }
        // The phase follows the panels: settings while its panel is shown, world while its panel
        // is shown and settings is absent, closed or closing, characters only once both panels are
        // closed; while the world panel is still closing, none of the three runs.
        if (IsShown(settingsPanel_.get())) {
            UpdateSettings();
        } else if (IsShown(worldPanel_.get()) &&
                   (!settingsPanel_ || !settingsPanel_->IsOpen() ||
                    IsClosing(settingsPanel_.get()))) {
            UpdateWorld();
        } else if (!worldPanel_->IsOpen() && (!settingsPanel_ || !settingsPanel_->IsOpen())) {
            UpdateCharacters();
        }
        // Checked after the phase, so a phase that already called Leave is not followed by a
        // second Leave; otherwise the global cancel returns to the title from any phase.
        if (!leaving_ && GameData::GlobalCancelPressed()) {
            Leave(kStageTitle);
        }
    }
    ExtendedStage::Update(ms);
}

void CharSelStage::Leave(int stage, int extraWaitMs)
{
    // Set before the null check, so the screen stops reading input even when there is no current
    // game.
    leaving_ = true;
    ZELKA* game = ZELKA::Current();
    if (game == nullptr) {
        return;
    }
    if (extraWaitMs > 0) {
        game->GoToStageWithWaitTime(stage, extraWaitMs);
    } else {
        game->GoToStage(stage);
    }
}

// ---- Character phase ----

void CharSelStage::UpdateCharacters()
{
    // In two-player mode each player drives their own roulette; player 2 is skipped when player
    // 1's input has already started leaving.
    if (GameData::Is2PMode()) {
        ParsePlayerInput(GameData::player1.get(), 0);
        if (!leaving_) {
            ParsePlayerInput(GameData::player2.get(), 1);
        }
    } else {
        UpdateOnePlayerCharacters();
    }
    // Once both sides are confirmed the world panel opens, and from then on Update no longer picks
    // the character phase.
    if (!leaving_ && roulettes_[0]->IsConfirmed() && roulettes_[1]->IsConfirmed()) {
        worldPanel_->Open(false, false, 0);
    }
}

void CharSelStage::UpdateOnePlayerCharacters()
{
    // In one-player mode player 1 picks both sides in turn: their own roulette first, then
    // roulette 1 for the computer; with both confirmed nothing is read here.
    const PlayerData* player1 = GameData::player1.get();
    if (!roulettes_[0]->IsConfirmed()) {
        ParsePlayerInput(player1, 0);
        return;
    }
    if (roulettes_[1]->IsConfirmed()) {
        return;
    }
    const Ref<GDO> notice = worldRoot_->GetChildByName(CharNoticeName(1));
    const bool noticeShown = notice && notice->visible;
    // While roulette 1's notice is shown, the cancel goes through side 1 instead, where CancelSide
    // closes that notice rather than stepping back.
    if (Hit(player1, kActionCancel) && !noticeShown) {
        // Cancel while picking the computer's character takes back player 1's own pick.
        cards_[1]->Hide();
        // Side 0 is confirmed at this point, so this cancel reaches ConfirmSelection(false) on
        // player 1's own roulette.
        ParsePlayerInput(player1, 0);
    } else {
        ParsePlayerInput(player1, 1);
    }
}

bool CharSelStage::KeepCharacterNotice(int i)
{
    const CharRoulette& roulette = *roulettes_[i];
    return KeepNotice(*worldRoot_, roulette.GetLockNotice(roulette.GetSelected()),
                      CharNoticeName(i), [&](const GDO& notice) {
                          // Out from the roulette's base towards the portrait's side.
                          const float s = math::Sgn(portraits_[i]->position->x);
                          // s is the sign of the portrait's x: a portrait at x = -200 with a 100 x
                          // 40 notice gives (-50, base - 20).
                          return std::pair{s * notice.GetWidth() / 2,
                                           roulette.GetBaseY() + s * notice.GetHeight() / 2};
                      });
}

void CharSelStage::ParsePlayerInput(const PlayerData* player, int i)
{
    // Sides outside 0-1, a missing player, mapping or roulette: the input is ignored.
    if (!player || !player->GetInputMapping() || i < 0 || i > 1 || !roulettes_[i]) {
        return;
    }
    // While an older notice of this side is still closing, the whole input of this update is
    // dropped.
    if (!KeepCharacterNotice(i)) {
        return;
    }
    const InputMapping& input = *player->GetInputMapping();
    CharRoulette& roulette = *roulettes_[i];
    bool downward = false;
    bool scrolled = false;
    // Down is held-state input and wins over up; ScrollDown and ScrollUp report whether a step was
    // made, and only a step refreshes the profile.
    if (input.InputDown(kActionDown)) {
        downward = true;
        scrolled = roulette.ScrollDown();
    } else if (input.InputDown(kActionUp)) {
        scrolled = roulette.ScrollUp();
    }
    if (scrolled) {
        UpdateSelectedProfile(i, downward);
        if (masks_[i]) {
            masks_[i]->Stop2(true);  // a finished "open" is still current: restart it
            masks_[i]->PlaySequence(U"open");
        }
    } else if (input.InputHit(kActionStart)) {
        ShowPauseMenu();
    } else if (input.InputHit(kActionAccept)) {
        ConfirmSide(i);
    } else if (input.InputHit(kActionCancel)) {
        CancelSide(player, i);
    } else if ((input.InputHit(kActionLeft) || input.InputHit(kActionRight)) &&
               !roulette.IsConfirmed()) {
        TogglePlayerBio(i);
    }
}

void CharSelStage::ConfirmSide(int i)
{
    CharRoulette& roulette = *roulettes_[i];
    // A refused confirm opens the selected entry's lock notice; on success the card hides and the
    // cursor turns to its locked angle.
    if (!roulette.ConfirmSelection(true)) {
        OpenNoticeIfClosed(roulette.GetLockNotice(roulette.GetSelected()));
        return;
    }
    cards_[i]->Hide();
    TurnCursor(i, true);
}

void CharSelStage::CancelSide(const PlayerData* player, int i)
{
    CharRoulette& roulette = *roulettes_[i];
    // An open notice takes the cancel: it is closed (once) and no pick is taken back.
    if (Panel* notice = AsNoticePanel(roulette.GetLockNotice(roulette.GetSelected()));
        notice && notice->IsOpen()) {
        if (!notice->IsClosing()) {
            notice->Close2(false, true);
        }
        return;
    }
    // When ConfirmSelection(false) returns false, player 1 plays the cancel sound and leaves for
    // the title, while any other player's cancel does nothing.
    if (!roulette.ConfirmSelection(false)) {
        if (player == GameData::player1.get()) {
            SoundManager::PlaySFX(kSfxCancel, kSfxChannelGeneral, false);
            Leave(kStageTitle);
        }
        return;
    }
    TurnCursor(i, false);
}

void CharSelStage::TurnCursor(int i, bool locked)
{
    // Cursor tween bindings are on only while the side is unlocked.
    SetCursorTweenBindings(i, !locked);
    if (!cursors_[i]) {
        return;
    }
    const String lockTween = SideTween(i, U"SelectionLockTween");
    const String unlockTween = SideTween(i, U"SelectionUnLockTween");
    // The opposite turn is stopped first so that two tweens never drive the rotation at the same
    // time; only the start value of the new turn is replaced.
    engine_->GetTween(locked ? unlockTween : lockTween)->Stop();
    // From wherever the other turn left the cursor.
    const Ref<Tween> turn = engine_->GetTween(locked ? lockTween : unlockTween);
    turn->SetValues(cursors_[i]->rotation, turn->GetEnd());
    turn->Start();
}

void CharSelStage::TogglePlayerBio(int i)
{
    // Shows or hides the side's profile card; a side outside 0-1 or a missing card is ignored.
    if (i < 0 || i > 1 || !cards_[i]) {
        return;
    }
    if (cards_[i]->visible) {
        cards_[i]->Hide();
    } else {
        cards_[i]->Show();
    }
}

// ---- World phase ----

void CharSelStage::KeepWorldNotice()
{
    // A stale notice still closing holds nothing up here: the world phase reads input on.
    KeepNotice(*worldRoot_,
               worldSelector_->GetLockNotice(worldSelector_->GetSelectedWorld()),
               kWorldNoticeName, [](const GDO&) { return std::pair{0.0f, 0.0f}; });
}

void CharSelStage::UpdateWorld()
{
    // Runs every update, so the notice under kWorldNoticeName follows the selector as it moves.
    KeepWorldNotice();
    const PlayerData* player1 = GameData::player1.get();
    if (Hit(player1, kActionLeft) || Hit(player1, kActionRight)) {
        SoundManager::PlaySFX(kSfxCursorMoved, kSfxChannelGeneral, false);
        // Left wins when both are hit; the index may step past either end and SelectWorld gets it
        // as is.
        const int step = Hit(player1, kActionLeft) ? -1 : 1;
        worldSelector_->SelectWorld(worldSelector_->GetSelectedWorld() + step);
    } else if (Hit(player1, kActionCancel)) {
        const Ref<GDO> shown = worldRoot_->GetChildByName(kWorldNoticeName);
        if (Panel* notice = AsNoticePanel(shown);
            notice && notice->IsOpen() && !notice->IsClosing()) {
            notice->Close2(false, true);
            return;
        }
        // No notice, or one already on its way out: the cancel steps back a phase.
        worldPanel_->Close2(false, true);
        // The cancel goes on to the last roulette confirmed and takes that pick back.
        ParsePlayerInput(player1, GameData::Is2PMode() ? 0 : 1);
    } else if (Hit(player1, kActionStart) || Hit(player1, kActionAccept)) {
        // Start and accept both accept the world.
        AcceptWorld();
    }
}

void CharSelStage::AcceptWorld()
{
    const int world = worldSelector_->GetSelectedWorld();
    // A locked world only opens its notice.
    if (const Ref<GDO> notice = worldSelector_->GetLockNotice(world)) {
        OpenNoticeIfClosed(notice);
        return;
    }
    if (const Ref<GDO> stale = worldRoot_->GetChildByName(kWorldNoticeName); stale && stale->visible) {
        return;  // another world's notice is still on its way out
    }
    SoundManager::PlaySFX(kSfxAccept, kSfxChannelGeneral, false);
    // The world is set before the voice, so GetCurrentWorldId gives the chosen world's id: world
    // id 3 plays sound 203.
    GameData::SetCurrentWorldByIndex(world);
    // Both roulettes' picks go to the players; a missing player is skipped.
    for (int i = 0; i < 2; ++i) {
        PlayerData* player = (i == 0 ? GameData::player1 : GameData::player2).get();
        if (player) {
            player->characterIndex = roulettes_[i]->GetSelected();
            player->character = roulettes_[i]->GetSelectedProfile();
        }
    }
    SoundManager::PlaySFX(kSfxWorldVoiceFirst + GameData::GetCurrentWorldId(), kSfxChannelVoice, false);
    // An idol race, or no settings panel, goes straight to the match after the wait; otherwise the
    // world panel closes and the settings panel opens, which Update reads from the next update on.
    if (GameData::GetCurrentGameType() == kGameKindIdolRace || !settingsPanel_) {
        Leave(kStageMatch, kRaceStartWaitMs);
        return;
    }
    worldPanel_->Close2(false, true);
    settingsPanel_->Open(false, false, 0);
}

// ---- Match-settings phase ----

void CharSelStage::UpdateSettings()
{
    const PlayerData* player1 = GameData::player1.get();
    MatchSettings& settings = *matchSettings_;
    // Left or right change the selected field's value and up or down move between fields, one
    // action per update in that order.
    const auto moved = [] { SoundManager::PlaySFX(kSfxCursorMoved, kSfxChannelGeneral, false); };
    if (Hit(player1, kActionLeft)) {
        moved();
        settings.PrevValue();
    } else if (Hit(player1, kActionRight)) {
        moved();
        settings.NextValue();
    } else if (Hit(player1, kActionUp)) {
        moved();
        // The field index may step past either end; SelectField gets it as is.
        settings.SelectField(settings.GetSelectedField() - 1);
    } else if (Hit(player1, kActionDown)) {
        moved();
        settings.SelectField(settings.GetSelectedField() + 1);
    } else if (Hit(player1, kActionCancel)) {
        // Cancel steps back to the world phase.
        settingsPanel_->Close2(false, true);
        worldPanel_->Open(false, false, 0);
    } else if (Hit(player1, kActionStart) || Hit(player1, kActionAccept)) {
        SoundManager::PlaySFX(kSfxAccept, kSfxChannelGeneral, false);
        // No extra wait here, unlike the race path in AcceptWorld.
        Leave(kStageMatch);
    }
}

}  // namespace zelka
