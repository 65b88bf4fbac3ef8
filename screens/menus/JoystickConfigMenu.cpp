/*
 * Builds and runs one player's controls menu. New adds the rows in the order the kRow constants
 * number them and fills them from the owner's mapping. Update picks capture mode, where
 * UpdateCapture waits for a device or key and stores it through GameData, or browsing, where left
 * and right go to ChangeOptionValue and the rest to the base menu. displayedScheme_ is the scheme
 * shown on MOVEMENT, which may differ from the mapping's current one until CheckBeforeOptionChange
 * commits it as the cursor leaves that row. other_ is the other player, checked so the two do not
 * end up with clashing inputs.
 */
#include "screens/menus/JoystickConfigMenu.h"

#include "engine/text/Font.h"
#include "engine/text/TextConstants.h"
#include "services/config/PlayerConfig.h"
#include "services/data/GameData.h"
#include "services/input/InputConstants.h"
#include "services/input/InputHardware.h"
#include "services/mapping/InputMapping.h"
#include "services/player/PlayerData.h"
#include "screens/app/DeviceIcon.h"
#include "screens/app/ZELKA.h"
#include "screens/menus/MenuConstants.h"

#include <string>

namespace zelka {

namespace {

constexpr float kMenuWidth = 240.0f;  // px
constexpr float kMenuHeight = 260.0f;
constexpr float kTitleY = -114.0f;
constexpr float kDeviceY = -70.0f;
constexpr float kMovementY = -40.0f;
// One y per action-key row; index i matches keys_[i] and kKeyRowNames[i].
constexpr std::array<float, 3> kKeyRowY{-16.0f, 8.0f, 32.0f};
constexpr std::array<const char32_t*, 3> kKeyRowNames{U"ACCEPT / USE ITEM", U"CANCEL / NEXT ITEM",
                                                      U"START / PAUSE"};
constexpr float kDefaultsY = 94.0f;
constexpr float kDefaultsWidth = 220.0f;
constexpr float kDefaultsHeight = 22.0f;
constexpr float kDefaultsScaleX = 0.5f;
constexpr int kDefaultsGrey = 200;
constexpr float kExitX = 70.0f;
constexpr float kExitY = 114.0f;
constexpr float kExitWidth = 80.0f;

// Durations in ms of the timed messages; the capture prompt instead passes kOverMsgCapture as its
// timeout, which InCaptureMode looks for.
constexpr int kSchemeConflictMs = 1000;
constexpr int kSchemeChangedMs = 800;
constexpr int kResetOkMs = 500;

const String kNoneValue = U"< NONE >";

// Scheme shown is the current one: gold; another one, not yet committed: white.
void TintMovement(Label& value, bool current)
{
    if (current) {
        value.tint.Set(255, 204, 0);  // gold
    } else {
        value.tint.Set(255, 255, 255);  // white
    }
}

}  // namespace

JoystickConfigMenu::JoystickConfigMenu() : ConfigurableMenu(kMenuWidth, kMenuHeight)
{
    tint.Set(0, 0, 0);
    // With input active off, the base menu input runs only where UpdateBrowsing calls
    // MenuWithOptions::UpdateInput.
    inputActive = false;
}

Ref<JoystickConfigMenu> JoystickConfigMenu::New(Ref<PlayerData> player)
{
    auto menu = std::make_shared<JoystickConfigMenu>();
    SetupConfigurable(*menu, player);
    JoystickConfigMenu& m = *menu;
    // Player 1's menu takes player 2 as the other and every other number takes player 1; without
    // an owner PlayerNumber gives 1, so the other is player 2.
    m.other_ = GameData::GetPlayer(m.PlayerNumber() == 1 ? 2 : 1);

    const String number = FromLatin1(std::to_string(m.PlayerNumber()));
    const Ref<Label> title = m.CreateLabelForOption(U"PLAYER " + number + U" CONFIG",
                                                    kAlignCentre, 0.0f);
    if (player) {
        title->tint = player->color;
    }
    m.AddChild2(title, 0.0f, kTitleY);

    // Added in order: device 0, movement 1, keys 2-4, defaults 5, exit 6.
    m.AddOption(NewPlayerDeviceIcon(player.get()), 0.0f, kDeviceY);
    m.movement_ = ConfigurableOption::New(U"MOVEMENT", U"NONE");
    m.AddOption(m.movement_, 0.0f, kMovementY);
    for (size_t i = 0; i < m.keys_.size(); ++i) {
        m.keys_[i] = ConfigurableOption::New(kKeyRowNames[i], U"NONE");
        m.AddOption(m.keys_[i], 0.0f, kKeyRowY[i]);
    }
    const Ref<Label> defaults = Label::New(GameData::secFont, 1.0f);
    defaults->SetStyle(kLabelSingleLine);
    defaults->horizontalAlignment = kAlignStart;
    defaults->SetFontScale(kDefaultsScaleX, 1.0f);
    defaults->SetSize(kDefaultsWidth, kDefaultsHeight);
    defaults->tint.Set(kDefaultsGrey, kDefaultsGrey, kDefaultsGrey);
    defaults->SetText(U"DEFAULT SETTINGS");
    m.AddOption(defaults, 0.0f, kDefaultsY);
    m.AddOption(CreateExitLabel(kExitWidth), kExitX, kExitY);

    // Without a mapping the rows keep their "NONE" text and Update shows the capture prompt.
    if (player && player->GetInputMapping()) {
        m.RefreshInputDeviceForPlayer();
    }
    m.MoveCursorToOption(kRowDevice);
    return menu;
}

int JoystickConfigMenu::PlayerNumber() const
{
    // Without an owner the menu acts as player 1.
    return owner_ ? owner_->GetPlayerNumber() : 1;
}

bool JoystickConfigMenu::InCaptureMode() const
{
    // Only a visible message carrying the kOverMsgCapture timeout counts, not the timed
    // confirmations.
    return OverMsgVisible() && OverMsgTimeout() == kOverMsgCapture;
}

void JoystickConfigMenu::RefreshInputDeviceForPlayer()
{
    // The icon is built anew from the owner's present device, then the rows re-read the mapping.
    ReplaceOption(kRowDevice, NewPlayerDeviceIcon(owner_.get()));
    UpdateInputKeysWithCurrentConfig();
}

void JoystickConfigMenu::UpdateInputKeysWithCurrentConfig()
{
    const InputMapping* mapping = owner_ ? owner_->GetInputMapping().get() : nullptr;
    // Without a mapping the scheme shown becomes 0 (shown as "< UNDEFINED >") and each key row
    // shows "< NONE >"; with one, key i of the mapping is named for row i.
    UpdateMovementSchemeSelectionTo(mapping != nullptr ? mapping->GetDirMapping() : 0);
    for (size_t i = 0; i < keys_.size(); ++i) {
        const String name =
            mapping != nullptr ? GetKeyPrettyName(mapping->GetKey(static_cast<int>(i))) : String();
        keys_[i]->GetValueLabel()->SetText(mapping != nullptr ? name : kNoneValue);
    }
}

void JoystickConfigMenu::UpdateMovementSchemeSelectionTo(int index)
{
    // Stored even without a mapping, since ChangeOptionValue and CheckBeforeOptionChange work from
    // it.
    displayedScheme_ = index;
    const InputMapping* mapping = owner_ ? owner_->GetInputMapping().get() : nullptr;
    Label& value = *movement_->GetValueLabel();
    if (mapping == nullptr) {
        value.SetText(U"< UNDEFINED >");
        TintMovement(value, true);
        return;
    }
    value.SetText(mapping->GetDirMappingName(index));
    // Gold when index is the mapping's current scheme, white while it is only previewed.
    TintMovement(value, index == mapping->GetDirMapping());
}

String JoystickConfigMenu::GetKeyPrettyName(const String& inputName) const
{
    if (!owner_ || !owner_->GetInputMapping()) {
        return {};
    }
    const Ref<InputHardware>& device = owner_->GetInputMapping()->GetHardware();
    // No hardware, or hardware that does not know the name, returns the raw name.
    const Ref<InputEntry> entry = device ? device->SearchInputByName(inputName) : nullptr;
    if (!entry) {
        return inputName;
    }
    if (const auto& color = entry->GetColor()) {
        return Font::FT_Color(color->r, color->g, color->b) + entry->GetName();
    }
    return entry->GetName();
}

void JoystickConfigMenu::Reset()
{
    MoveCursorToOption(kRowDevice);
    CloseOverMsg();
}

void JoystickConfigMenu::Update(int ms)
{
    // A disabled menu skips even the base update.
    if (!enabled) {
        return;
    }
    GDO::Update(ms);
    const Ref<GDO> device = GetOption(kRowDevice);
    if (!owner_ || !owner_->GetInputMapping()) {
        // Not reached from the screens: they open a controls menu only for a player who
        // has a device.
        if (device) {
            device->visible = false;
        }
        if (!OverMsgVisible()) {
            // The prompt is shown once and the cursor kept on the device row while the owner has
            // no mapping.
            ShowOverMsg(U"PRESS ANY KEY", kOverMsgCapture, true);
        }
        if (GetSelectedOption() != kRowDevice) {
            MoveCursorToOption(kRowDevice);
        }
        return;
    }
    if (device) {
        device->visible = true;
    }
    // No input while the enclosing panel folds shut, though the device icon is still shown.
    if (IsEnclosingPanelClosing()) {
        return;
    }
    // A timed message, such as "SCHEME CHANGED!", blocks browsing until it closes.
    if (InCaptureMode()) {
        UpdateCapture();
    } else if (!OverMsgVisible()) {
        UpdateBrowsing();
    }
}

void JoystickConfigMenu::UpdateCapture()
{
    // The global cancel leaves capture with nothing changed.
    if (GameData::GlobalCancelPressed()) {
        CloseOverMsg();
        return;
    }
    const int row = GetSelectedOption();
    const Ref<InputMapping>& mapping = owner_->GetInputMapping();
    const InputMapping* otherMapping = other_ ? other_->GetInputMapping().get() : nullptr;
    if (row == kRowDevice) {
        const String device = GameData::GetAnyKeyFromAnyHardware(otherMapping);
        // An empty result or a refused device change keeps capture waiting.
        if (!device.empty() && GameData::SetNewInputDeviceForPlayer(PlayerNumber(), device)) {
            CloseOverMsg();
            // Event 1010 does this too, but events are lost while a transition mutes them.
            RefreshInputDeviceForPlayer();
        }
        return;
    }
    // Keys are captured only on rows 2-4, and only from the mapping's present hardware.
    if (row < kRowAccept || row > kRowStart || !mapping->GetHardware()) {
        return;
    }
    const String key = mapping->GetHardware()->GetAnyInput();
    if (key.empty()) {
        return;
    }
    // Both mappings on the same hardware and the key already in the other's current mapping.
    if (otherMapping != nullptr && mapping->CheckIfEqualHardware(otherMapping) &&
        otherMapping->KeyInCurrentMapping(key) >= 0) {
        return;  // the other player's key on the shared device: keep waiting
    }
    // Row 2-4 becomes key 0-2, so row 3 sets key 1; a refused set keeps capture open.
    if (GameData::SafeInputSet(PlayerNumber(), row - kRowAccept, key)) {
        UpdateInputKeysWithCurrentConfig();
        CloseOverMsg();
    }
}

bool JoystickConfigMenu::JumpToHitKeyRow()
{
    const int row = GetSelectedOption();
    const InputMapping& mapping = *owner_->GetInputMapping();
    const bool onKeyRow = row >= kRowAccept && row <= kRowStart;
    // The movement row counts only while its shown scheme is the committed one.
    const bool onCommittedMovement =
        row == kRowMovement && displayedScheme_ == mapping.GetDirMapping();
    if (!onKeyRow && !onCommittedMovement) {
        return false;
    }
    // The first action hit moves the cursor to row kRowAccept + action, so on these rows the
    // action keys are used up here and never reach MenuWithOptions::UpdateInput.
    for (int action = kActionAccept; action < kActionKeyCount; ++action) {
        if (mapping.InputHit(action)) {
            MoveCursorToOption(kRowAccept + action);
            return true;
        }
    }
    return false;
}

void JoystickConfigMenu::UpdateBrowsing()
{
    if (JumpToHitKeyRow()) {
        return;
    }
    const InputMapping& mapping = *owner_->GetInputMapping();
    // Left and right go to ChangeOptionValue for the selected row; everything else goes to the
    // base menu input.
    if (mapping.InputHit(kActionLeft)) {
        ChangeOptionValue(GetSelectedOption(), -1);
    } else if (mapping.InputHit(kActionRight)) {
        ChangeOptionValue(GetSelectedOption(), 1);
    } else {
        MenuWithOptions::UpdateInput();
    }
}

bool JoystickConfigMenu::ShowArrowsForOption(int index)
{
    // Arrows on rows 0-4 only, none on DEFAULT SETTINGS or EXIT.
    return index >= kRowDevice && index <= kRowStart;
}

void JoystickConfigMenu::ChangeOptionValue(int index, int delta)
{
    // Either direction on the device or a key row only opens the capture prompt.
    if (index == kRowDevice || (index >= kRowAccept && index <= kRowStart)) {
        ShowOverMsg(U"PRESS ANY KEY...", kOverMsgCapture, true);
        return;
    }
    if (index != kRowMovement || !owner_ || !owner_->GetInputMapping()) {
        return;
    }
    const int count = owner_->GetInputMapping()->GetDirMappingCount();
    if (count == 0) {
        return;
    }
    // Wraps around: with 3 schemes, 0 - 1 gives 2 and 2 + 1 gives 0.
    int next = displayedScheme_ + delta;
    if (next < 0) {
        next = count - 1;
    } else if (next >= count) {
        next = 0;
    }
    UpdateMovementSchemeSelectionTo(next);
}

int JoystickConfigMenu::CheckBeforeOptionChange(int from, int to)
{
    // Only leaving the movement row for another row, with a previewed scheme that differs from the
    // current one, commits anything.
    if (from != kRowMovement || to == kRowMovement || !owner_ || !owner_->GetInputMapping()) {
        return 0;
    }
    if (displayedScheme_ == owner_->GetInputMapping()->GetDirMapping()) {
        return 0;
    }
    // On a clash the orange message shows and 1 is returned; displayedScheme_ keeps the refused
    // scheme.
    if (!GameData::SafeMoveSchemeSet(PlayerNumber(), displayedScheme_)) {
        ShowOverMsg(Font::FT_Color(255, 108, 0) /* orange */ + U"SCHEME CONFLICT!",
                    kSchemeConflictMs, false);
        return 1;
    }
    // On success the rows re-read the mapping, whose current scheme is now displayedScheme_.
    UpdateInputKeysWithCurrentConfig();
    ShowOverMsg(Font::FT_Color(120, 120, 120) /* grey */ + U"SCHEME CHANGED!", kSchemeChangedMs,
                false);
    return 0;
}

void JoystickConfigMenu::OkPressed(int index)
{
    if (index == kRowDefaults && owner_) {
        owner_->ResetCurrentInputMapping(GameData::Is2PMode());
        ZELKA::NotifyPlayerInputMode(PlayerNumber());
        const Ref<PlayerData>& p1 = GameData::player1;
        const Ref<PlayerData>& p2 = GameData::player2;
        // The check is player 1's mapping against player 2's, whichever of them owns the menu; on
        // a conflict the other player is reset and notified too.
        if (p1 && p2 && p1->GetInputMapping() &&
            p1->GetInputMapping()->CheckMappingConflict(p2->GetInputMapping().get(), -1) &&
            other_) {
            other_->ResetCurrentInputMapping(GameData::Is2PMode());
            ZELKA::NotifyPlayerInputMode(other_->GetPlayerNumber());
        }
        UpdateInputKeysWithCurrentConfig();
        ShowOverMsg(Font::FT_Color(120, 120, 120) /* grey */ + U"RESET OK!", kResetOkMs, false);
    } else if (index == kRowExit) {
        // Settings are saved before the panel closes.
        playerconfig::SaveGameSettings();
        CloseEnclosingPanel();
    }
}

void JoystickConfigMenu::CancelPressed(int /*index*/, bool /*byEscape*/)
{
    // With any message up, this cancel does nothing; capture mode handles its own cancel in
    // UpdateCapture.
    if (!OverMsgVisible()) {
        CloseEnclosingPanel();  // keeps the changes in memory; only EXIT writes the file
    }
}

}  // namespace zelka
