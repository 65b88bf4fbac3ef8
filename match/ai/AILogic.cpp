#include "match/ai/AILogic.h"

#include "engine/core/Random.h"
#include "match/MatchConstants.h"
#include "match/MatchEvents.h"
#include "match/PlayerStageData.h"
#include "match/ai/AIConstants.h"
#include "match/character/Character.h"
#include "match/items/GameItemMaze.h"
#include "match/items/Item.h"
#include "match/items/ItemConstants.h"
#include "match/items/ItemEffects.h"
#include "match/items/PlayerItemUser.h"
#include "match/maze/GameMaze.h"
#include "match/maze/ItemSpawnData.h"
#include "platform/core/Fatal.h"
#include "services/data/GameData.h"
#include "services/player/PlayerData.h"

#include <cassert>
#include <climits>
#include <string>

namespace zelka {

namespace {
constexpr int kWorthIdol = 30000;
constexpr int kWorthTreasure = 100;
constexpr int kWorthRoulette = 40;
constexpr int kWorthTool = 50;       // pickaxe, teleporter, turbo, shovel
constexpr int kWorthWeapon = 30;     // hammer, trap switch, ball and chain, ice wand
constexpr int kWorthGem = 1;

// The direction that closes the gap on one axis.
int DirToward(int from, int to, int less, int more)
{
    return to < from ? less : more;
}
}  // namespace

Ref<AILogic> AILogic::New(PlayerStageData* stage, PlayerStageData* opponent)
{
    const int player = stage != nullptr && stage->playerData != nullptr
                           ? stage->playerData->GetPlayerNumber()
                           : 1;
    auto logic = std::make_shared<AILogic>();
    logic->SetName(U"P" + FromLatin1(std::to_string(player)) + U"_AI_LOGIC");
    logic->stage_ = stage;
    logic->opponent_ = opponent;
    if (stage != nullptr && stage->maze != nullptr) {
        const TileMap& floor = *stage->maze->GetMazeFloor();
        logic->columns_ = floor.GetMapCols();
        logic->rows_ = floor.GetMapRows();
        EventManager::RegisterListener(logic, stage->maze->GetMazeBaseGDO(), kEventItemChanged);
    }
    const size_t tiles = static_cast<size_t>(logic->columns_) * static_cast<size_t>(logic->rows_);
    logic->cells_.resize(tiles);
    logic->stack_.resize(tiles + 1);
    logic->detourDist_.assign(tiles, -1);
    logic->spreadDist_.reserve(tiles);
    logic->firstStep_.resize(tiles);
    logic->queue_.reserve(tiles);
    return logic;
}

int AILogic::ItemVal(int type)
{
    switch (type) {
    case kItemPickaxe:
    case kItemTeleporter:
    case kItemTurboSneakers:
    case kItemMightyShovel:
        return kWorthTool;
    case kItemSqueakyHammer:
    case kItemTrapSwitch:
    case kItemBallAndChain:
    case kItemIceWand:
        return kWorthWeapon;
    case kItemRoulette:
        return kWorthRoulette;
    case kItemTreasure:
        return kWorthTreasure;
    case kItemGem:
        return kWorthGem;
    case kItemIdol:
        return kWorthIdol;
    default:
        return 0;
    }
}

void AILogic::Update(int ms)
{
    if (stage_ == nullptr || !stage_->character || stage_->maze == nullptr || cells_.empty()) {
        return;
    }
    ProcessMovement(ms);
    ProcessItems(ms);
}

void AILogic::HandleEvent(Object* /*source*/, int id, Object* data)
{
    const auto* spawn = dynamic_cast<const ItemSpawnData*>(data);
    if (id != kEventItemChanged || spawn == nullptr || stage_ == nullptr) {
        return;
    }
    const ItemInfo* here = GetCellIfValid(stage_->tileC, stage_->tileR);
    if (here != nullptr && IsInterior(spawn->column, spawn->row) &&
        here->source == Index(spawn->column, spawn->row)) {
        recompute_ = true;
        return;
    }
    const auto* item = dynamic_cast<const Item*>(
        stage_->maze->GetMazeBaseGDO()->GetItemAtCell(spawn->column, spawn->row).get());
    if (item != nullptr && item->type != kItemGem) {
        recompute_ = true;
    }
}

// ---- Planning.

bool AILogic::IsInterior(int c, int r) const
{
    return c >= 1 && r >= 1 && c <= columns_ - 2 && r <= rows_ - 2;
}

bool AILogic::IsTrapsUp() const
{
    return stage_->maze->GetMazeBaseGDO()->AreBlocksUp();
}

const ItemInfo& AILogic::GetItemInfo(int c, int r) const
{
    assert(c >= 0 && r >= 0 && c < columns_ && r < rows_);
    return cells_[static_cast<size_t>(Index(c, r))];
}

bool AILogic::ItemTypeAt(int c, int r, int& type) const
{
    const auto* item = dynamic_cast<const Item*>(stage_->maze->GetMazeBaseGDO()->GetItemAtCell(c, r).get());
    if (item == nullptr || item->GetLifetime() == 0) {
        return false;   // none, taken or expired; an inactive item still counts
    }
    type = item->type;
    return true;
}

void AILogic::_RecomputeTarget(bool blockWalls, bool blockTraps)
{
    recompute_ = false;
    detourTarget_ = -1;   // every plan ends a detour: the new one may give a way on
    const GameMaze& maze = *stage_->maze;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            ItemInfo& info = cells_[static_cast<size_t>(Index(c, r))];
            int type = 0;
            info.column = c;
            info.row = r;
            info.source = Index(c, r);
            info.steps = 1;
            info.value = ItemTypeAt(c, r, type) ? ItemVal(type) : 0;
            info.accumulated = static_cast<float>(info.value);
            info.blocked = kTileFree;
            if (blockWalls && maze.IsWall(c, r)) {
                info.blocked = kTileBlockedWall;
            }
            if (blockTraps && maze.IsTrapFloor(c, r)) {
                info.blocked = kTileBlockedTrap;
            }
        }
    }
    // Sources spread one after another; a tile that already carries a source is never
    // improved again through that source, so the order decides the result.
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i].value == 0) {
            continue;
        }
        CellStackClear();
        CellStackPush(static_cast<int>(i));
        while (stackLength_ > 0) {
            const ItemInfo& from = cells_[static_cast<size_t>(CellStackPop())];
            for (const int dir : kOrderLRUD) {
                CheckCellAndAddToStack(from, from.column + kDirStepC[dir], from.row + kDirStepR[dir]);
            }
        }
    }
}

void AILogic::CheckCellAndAddToStack(const ItemInfo& from, int c, int r)
{
    if (!IsInterior(c, r)) {
        return;
    }
    ItemInfo& next = cells_[static_cast<size_t>(Index(c, r))];
    if (next.blocked != kTileFree || next.source == from.source) {
        return;
    }
    const float worth = static_cast<float>(next.value) + from.accumulated;
    const int steps = from.steps + 1;
    if (worth / static_cast<float>(steps) > next.Approx()) {
        next.accumulated = worth;
        next.steps = steps;
        next.source = from.source;
        CellStackPush(Index(c, r));
    }
}

// Each tile enters the stack at most once per source (it then carries that source), so
// the room for every tile plus one is never exceeded unless the rule above is broken.
void AILogic::CellStackPush(int index)
{
    if (stackLength_ >= static_cast<int>(stack_.size())) {
        RuntimeError("stack overflow");
    }
    stack_[static_cast<size_t>(stackLength_++)] = index;
}

int AILogic::CellStackPop()
{
    if (stackLength_ <= 0) {
        RuntimeError("stack underflow");
    }
    return stack_[static_cast<size_t>(--stackLength_)];
}

const ItemInfo* AILogic::GetCellIfValid(int c, int r) const
{
    if (!IsInterior(c, r)) {
        return nullptr;
    }
    const ItemInfo& info = GetItemInfo(c, r);
    return info.blocked == kTileFree ? &info : nullptr;
}

float AILogic::GetApproxCellValue(int index) const
{
    if (index < 0 || index >= static_cast<int>(cells_.size())) {
        return 0.0f;
    }
    return cells_[static_cast<size_t>(index)].Approx();
}

float AILogic::GetApproxCellValue2(int c, int r) const
{
    return IsInterior(c, r) ? GetItemInfo(c, r).Approx() : 0.0f;
}

int AILogic::GetDirectionFromCell(int c, int r) const
{
    const ItemInfo* here = GetCellIfValid(c, r);
    if (here == nullptr) {
        return kDirNone;
    }
    for (const int dir : kOrderLRUD) {
        const ItemInfo* next = GetCellIfValid(c + kDirStepC[dir], r + kDirStepR[dir]);
        if (next != nullptr && next->source == here->source && next->steps < here->steps) {
            return dir;
        }
    }
    return kDirNone;
}

int AILogic::StatusAwareDirection(int dir) const
{
    if (stage_->character->GetCurrentDeBuff() != kDebuffConfused) {
        return dir;
    }
    if (random::Rnd() * 100.0f >= kConfusedPreInvertPercent) {
        return Character::GetOppositeDirection(dir);
    }
    return dir;
}

// ---- Movement.

void AILogic::ProcessMovement(int ms)
{
    Character& ch = *stage_->character;
    if (ch.IsDigging()) {
        detourTarget_ = -1;
        ProcessShovelTrip(ms);
        return;
    }
    // Walking (or teleporting): any trip is over, and its target with it.
    shovelTarget_ = -1;
    shovelMs_ = 0;
    const bool trapsUp = IsTrapsUp();
    const bool wallBreaker = ch.GetCurrentBuff() == kBuffWallBreaker;
    if (trapsUp != plannedTrapsUp_ || wallBreaker != plannedWallBreaker_ || recompute_) {
        plannedTrapsUp_ = trapsUp;
        plannedWallBreaker_ = wallBreaker;
        _RecomputeTarget(!wallBreaker, trapsUp);
    }
    decisionMs_ = ch.GetCurrentDeBuff() == kDebuffConfused ? kConfusedDecisionMs : 0;
    if (sinceDecision_ < decisionMs_) {
        sinceDecision_ += ms;
    } else {
        lastDirection_ = StatusAwareDirection(PlannedDirection());
        sinceDecision_ = 0;
    }
    if (lastDirection_ == kDirNone) {
        recompute_ = true;
    } else {
        ch.SetDirection(lastDirection_);
    }
}

// The spreading can strand a tile: a later source takes over the only neighbour that led
// from it towards its own source without improving the tile itself, so no neighbour leads
// on to that source in fewer steps (likewise beside a source on a raised trap floor, or on
// a trap floor that rose under the character). GetDirectionFromCell gives none there, and
// every re-plan gives the same map: the character would stand until some item changed.
// Only there the AI heads for the nearest live item through free tiles instead, and keeps
// to that detour (the field on the way may lead straight back) until the item is reached
// or gone, or the next plan.
int AILogic::PlannedDirection()
{
    const int c = stage_->tileC;
    const int r = stage_->tileR;
    if (detourTarget_ >= 0) {
        const int step = DetourStep(c, r);
        if (step != kDirNone) {
            return step;
        }
        detourTarget_ = -1;
    }
    const int dir = GetDirectionFromCell(c, r);
    if (dir != kDirNone || !IsInterior(c, r)) {
        return dir;
    }
    const ItemInfo& here = GetItemInfo(c, r);
    if (here.source == Index(c, r) && here.value != 0) {
        return kDirNone;   // on its own source
    }
    if (!StartDetour(c, r)) {
        return kDirNone;   // nothing to go for: it stands and re-plans
    }
    const int step = DetourStep(c, r);
    if (step == kDirNone) {
        detourTarget_ = -1;
    }
    return step;
}

int AILogic::Spread(int start, bool freeOnly, std::vector<int>& dist,
                    const std::function<bool(int)>& found)
{
    dist.assign(cells_.size(), -1);
    dist[static_cast<size_t>(start)] = 0;
    firstStep_[static_cast<size_t>(start)] = kDirNone;
    queue_.clear();
    queue_.push_back(start);
    for (size_t head = 0; head < queue_.size(); ++head) {
        const int i = queue_[head];
        if (i != start && found && found(i)) {
            return i;
        }
        for (const int dir : kOrderLRUD) {
            const int nc = i % columns_ + kDirStepC[dir];
            const int nr = i / columns_ + kDirStepR[dir];
            const bool open = freeOnly ? GetCellIfValid(nc, nr) != nullptr : IsInterior(nc, nr);
            const auto n = static_cast<size_t>(Index(nc, nr));
            if (open && dist[n] < 0) {
                dist[n] = dist[static_cast<size_t>(i)] + 1;
                firstStep_[n] = i == start ? dir : firstStep_[static_cast<size_t>(i)];
                queue_.push_back(Index(nc, nr));
            }
        }
    }
    return -1;
}

bool AILogic::StartDetour(int c, int r)
{
    const int target = Spread(Index(c, r), true, spreadDist_, [this](int i) {
        int type = 0;
        return ItemTypeAt(i % columns_, i / columns_, type);
    });
    if (target < 0) {
        return false;
    }
    // Each free tile's distance from the target, so that every later step goes one closer.
    detourTarget_ = target;
    Spread(target, true, detourDist_, nullptr);
    return true;
}

// The neighbour closest to the target, left, right, up, down on ties; from a tile off the
// free tiles (a trap floor that rose under the character) any free neighbour on the way.
int AILogic::DetourStep(int c, int r) const
{
    if (detourTarget_ < 0 || !IsInterior(c, r) || Index(c, r) == detourTarget_) {
        return kDirNone;
    }
    int type = 0;
    if (!ItemTypeAt(detourTarget_ % columns_, detourTarget_ / columns_, type)) {
        return kDirNone;   // taken or expired
    }
    const int own = detourDist_[static_cast<size_t>(Index(c, r))];
    int best = kDirNone;
    int bestDist = own < 0 ? INT_MAX : own;
    for (const int dir : kOrderLRUD) {
        const int nc = c + kDirStepC[dir];
        const int nr = r + kDirStepR[dir];
        if (!IsInterior(nc, nr)) {
            continue;
        }
        const int d = detourDist_[static_cast<size_t>(Index(nc, nr))];
        if (d >= 0 && d < bestDist) {
            best = dir;
            bestDist = d;
        }
    }
    return best;
}

// Underground after a shovel use: columns first, then rows, straight for the target. When
// the trip is over, or a dig started without a target, it comes up where it may.
void AILogic::ProcessShovelTrip(int ms)
{
    Character& ch = *stage_->character;
    shovelMs_ -= ms;
    if (shovelTarget_ < 0 || columns_ <= 0) {
        ComeUpNearest();
        return;
    }
    const int targetC = shovelTarget_ % columns_;
    const int targetR = shovelTarget_ / columns_;
    const bool arrived = stage_->tileC == targetC && stage_->tileR == targetR;
    if (shovelMs_ <= 0 || arrived) {
        shovelTarget_ = -1;   // over: refused there, it must not be drawn back to the target
        ComeUpNearest();
        return;
    }
    if (stage_->tileC != targetC) {
        ch.SetDirection(DirToward(stage_->tileC, targetC, kDirLeft, kDirRight));
    } else {
        ch.SetDirection(DirToward(stage_->tileR, targetR, kDirUp, kDirDown));
    }
}

// Asking SafeResurface alone is refused under a wall or a raised trap floor, and the
// character would tunnel on in its last direction, by the border for the rest of the match.
// So it heads for the nearest tile where it may come up (underground it passes under
// walls), left, right, up, down on ties.
void AILogic::ComeUpNearest()
{
    SafeResurface();
    Character& ch = *stage_->character;
    if (ch.GetState() != kCharUnderground || !IsInterior(stage_->tileC, stage_->tileR)) {
        return;   // coming up (or still going down)
    }
    const int target = Spread(Index(stage_->tileC, stage_->tileR), false, spreadDist_,
                              [this](int i) { return MayComeUpAt(i % columns_, i / columns_); });
    if (target >= 0) {
        ch.SetDirection(firstStep_[static_cast<size_t>(target)]);
    }
}

bool AILogic::MayComeUpAt(int c, int r) const
{
    return ItemEffects::MayResurfaceAt(GameItemMaze(*stage_->maze), c, r);
}

void AILogic::SafeResurface()
{
    if (stage_->playerData == nullptr) {
        return;   // the item view of a player needs the player
    }
    PlayerItemUser user(*stage_);
    GameItemMaze maze(*stage_->maze);
    ItemEffects::SafeResurface(user, maze);
}

const PlayerStageData* AILogic::Opponent() const
{
    if (opponent_ != nullptr) {
        return opponent_;
    }
    const int player = stage_->playerData != nullptr ? stage_->playerData->GetPlayerNumber() : 1;
    const Ref<PlayerData> other = GameData::GetPlayer(player == 1 ? 2 : 1);
    return other ? other->stageData.get() : nullptr;
}

}  // namespace zelka
