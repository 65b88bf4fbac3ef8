/*
 * Implements a list menu in which options_ keeps the option nodes in row order, and each node is
 * also a child of the menu at its own position. cursor_ slides onto options_[selected_], and
 * SetupMenu must have run before any move, since the moves use cursor_ directly. While the menu is
 * enabled and its input is active, each Update calls UpdateInput. UpdateInput reads one
 * InputProvider, chosen in the order override, owner's mapping, both players. It then moves the
 * selection or calls the virtual hooks OkPressed, CancelPressed and CheckBeforeOptionChange, which
 * subclasses override. EnclosingPanel ties the menu to a Panel parent, so the menu can close it
 * and stays deaf while it folds.
 */
#include "screens/menus/MenuWithOptions.h"

#include "engine/audio/SoundManager.h"
#include "engine/text/Label.h"
#include "engine/text/LabelWithShadow.h"
#include "engine/text/TextConstants.h"
#include "engine/ui/Panel.h"
#include "services/data/GameData.h"
#include "services/input/InputConstants.h"
#include "services/mapping/BothPlayersInput.h"
#include "services/mapping/InputMapping.h"
#include "services/player/PlayerData.h"
#include "screens/menus/MenuConstants.h"

#include <utility>

namespace zelka {

MenuWithOptions::MenuWithOptions(float width, float height) : RectangleGDO(width, height, false)
{
    neverCulled = true;
}

Ref<MenuWithOptions> MenuWithOptions::New(float width, float height, Ref<PlayerData> owner,
                                          Ref<RectangleGDO> cursorFrame)
{
    auto menu = std::make_shared<MenuWithOptions>(width, height);
    SetupMenu(*menu, std::move(owner), std::move(cursorFrame));
    return menu;
}

void MenuWithOptions::SetupMenu(MenuWithOptions& menu, Ref<PlayerData> owner,
                                Ref<RectangleGDO> cursorFrame)
{
    menu.owner_ = std::move(owner);
    menu.cursor_ = Cursor::New(std::move(cursorFrame));
    menu.AddChild(menu.cursor_);
    // Both effects UpdateInput plays are loaded here, before the first key can be pressed.
    SoundManager::PreloadSFX(kSfxMenuCancel);
    SoundManager::PreloadSFX(kSfxMenuMove);
}

Ref<GDO> MenuWithOptions::AddOption(Ref<GDO> node, float x, float y)
{
    // A null node is neither listed nor attached, and the null result tells the caller so.
    if (!node) {
        return nullptr;
    }
    options_.push_back(node);
    AddChild2(node, x, y);
    return node;
}

void MenuWithOptions::ReplaceOption(int index, Ref<GDO> node)
{
    if (!node || index < 0 || index >= GetOptionCount()) {
        return;
    }
    const Ref<GDO> old = options_[index];
    if (old == node) {
        return;
    }
    node->DetachFromParent();  // first: it may be one of our children, shifting the slot
    // The slot is looked up only after node has left: if node was child 1 and old was child 3, old
    // is now child 2, and 2 is the slot used.
    const int slot = FindChild2(old.get());
    node->position->Set(old->position->x, old->position->y);
    old->DetachFromParent();
    // Inserting at old's slot keeps the new row in the same place in the child order, and so in
    // the same drawing order.
    AddChild(node, slot);
    options_[index] = node;
    // The cursor holds its target while it slides: send it on to the live row instead of
    // finishing its slide onto a node that is gone from the menu.
    if (cursor_ && cursor_->GetTarget() == old) {
        cursor_->MoveTo(node);
    }
}

Ref<GDO> MenuWithOptions::GetOption(int index) const
{
    if (index < 0 || index >= GetOptionCount()) {
        return nullptr;
    }
    return options_[index];
}

int MenuWithOptions::NormalizeOptionIndex(int index) const
{
    // Example: with 4 rows, index -1 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3, the last row.
    const int count = GetOptionCount();
    if (count == 0) {
        return 0;  // a menu without rows has nothing to wrap around
    }
    // Plain % keeps the sign, so stepping up from row 0 would give -1.
    return (index % count + count) % count;
}

const InputProvider* MenuWithOptions::GetInputProvider() const
{
    // The override wins even over an owner's mapping.
    if (providerOverride_ != nullptr) {
        return providerOverride_;
    }
    if (owner_) {
        // An owner without a mapping yields null here, with no fallback to both players, so
        // UpdateInput does nothing.
        return owner_->GetInputMapping().get();
    }
    return GameData::bothPlayersIn.get();
}

Ref<Label> MenuWithOptions::CreateLabelForOption(const String& text, int alignment,
                                                 float width) const
{
    const Ref<Label> label = Label::New(GameData::secFont, 1.0f);
    label->SetStyle(kLabelSingleLine);
    label->horizontalAlignment = alignment;
    label->SetFontScale(kMenuLabelScaleX, 1.0f);
    // For example, a width of 0 makes the box the menu's width less kMenuLabelMargin.
    label->SetSize(width < 1.0f ? this->width - kMenuLabelMargin : width, kMenuLabelHeight);
    label->SetText(text);
    return label;
}

Ref<Label> MenuWithOptions::CreateExitLabel(float width)
{
    const Ref<LabelWithShadow> exit = LabelWithShadow::New(GameData::secFont, 1.0f);
    exit->SetStyle(kLabelSingleLine);
    exit->horizontalAlignment = kAlignEnd;
    exit->SetFontScale(kMenuLabelScaleX, 1.0f);
    exit->SetSize(width, kMenuLabelHeight);
    exit->SetText(U"EXIT");
    return exit;
}

void MenuWithOptions::Update(int ms)
{
    if (!enabled) {
        return;
    }
    GDO::Update(ms);
    if (inputActive && !IsEnclosingPanelClosing()) {
        UpdateInput();
    }
}

void MenuWithOptions::MoveCursorToOption(int index)
{
    if (options_.empty()) {
        return;
    }
    // selected_ is stored already wrapped, so GetSelectedOption never reports -1 or the count.
    selected_ = NormalizeOptionIndex(index);
    cursor_->MoveTo(options_[selected_]);
}

int MenuWithOptions::CheckBeforeOptionChange(int /*from*/, int /*to*/)
{
    return 0;
}

void MenuWithOptions::OkPressed(int /*index*/) {}

void MenuWithOptions::CancelPressed(int /*index*/, bool /*byEscape*/) {}

void MenuWithOptions::UpdateInput()
{
    const InputProvider* input = GetInputProvider();
    if (input == nullptr) {
        return;
    }
    // The hooks get the row the cursor stood on at the start of this frame.
    const int index = selected_;
    int target = index;
    // When up and down are hit together, up wins.
    if (input->InputHit(kActionUp)) {
        target = index - 1;
    } else if (input->InputHit(kActionDown)) {
        target = index + 1;
    }
    // A move returns before accept and cancel are read, so a frame never both moves and accepts. A
    // refused move falls through to the checks below. Example: with 3 rows on row 0, up gives
    // target -1, which MoveCursorToOption wraps to 2.
    if (target != index && CheckBeforeOptionChange(index, target) == 0) {
        MoveCursorToOption(target);
        SoundManager::PlaySFX(kSfxMenuMove, kSfxChannelGeneral, false);
        return;
    }
    if (input->InputHit(kActionAccept) || input->InputHit(kActionStart)) {
        OkPressed(index);
    } else if (input->InputHit(kActionCancel)) {
        // The cancel action plays its sound before the hook runs; the Escape path below plays
        // none.
        SoundManager::PlaySFX(kSfxMenuCancel, kSfxChannelGeneral, false);
        CancelPressed(index, false);
    } else if (GameData::GlobalCancelPressed()) {
        CancelPressed(index, true);
    }
}

Panel* MenuWithOptions::EnclosingPanel() const
{
    // Only the direct parent counts; a Panel further up is not found.
    return dynamic_cast<Panel*>(GetParent());
}

void MenuWithOptions::CloseEnclosingPanel() const
{
    if (Panel* panel = EnclosingPanel()) {
        panel->Close2(false, true);
    }
}

bool MenuWithOptions::IsEnclosingPanelClosing() const
{
    const Panel* panel = EnclosingPanel();
    // A menu without an enclosing panel never counts as closing.
    return panel != nullptr && panel->IsClosing();
}

}  // namespace zelka
