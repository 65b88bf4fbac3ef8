// Whole matches, headless: the eleven load steps, the banner, then 16 ms updates until the
// match asks for the next stage, with both players under the computer's control. One test
// case per match, so ctest runs them side by side.

#include "match/stage/ZELKAStage.h"

#include "engine/core/Random.h"
#include "match/character/Character.h"
#include "match/items/Item.h"
#include "match/items/ItemConstants.h"
#include "match/items/ItemManager.h"
#include "match/items/ItemStack.h"
#include "match/maze/GameMaze.h"
#include "match/maze/MazeTileMap.h"
#include "services/player/PlayerData.h"
#include "services/settings/StageSettings.h"
#include "tests/match/StageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace zelka {
namespace {

using stagetest::kRace2P;
using stagetest::kVersus2P;
constexpr int kMinuteUpdates = 60000 / 16;

class WholeMatch : public stagetest::StageFixture {
protected:
    void SetUp() override
    {
        StageFixture::SetUp();
        GameData::gameSettings->SetOption(U"time", U"1:00");
        ZELKAStage::SetComputerForBothPlayers(true);
    }

    void Choose(const char32_t* size, int world)
    {
        GameData::gameSettings->SetOption(U"maze width", size);
        GameData::gameSettings->SetOption(U"maze height", size);
        GameData::SetCurrentWorldByIndex(world);
    }

    // Both characters' positions after every update; `each` runs after every update.
    std::vector<float> Play(int mode, uint32_t seed, int most,
                            const std::function<void()>& each = {})
    {
        random::Seed = seed;
        Load(mode, GameData::gameSettings->GetTime());
        RunIntro();
        std::vector<float> trace;
        int underground[2] = {0, 0};
        for (int i = 0; i < most && stage_->GetRequestedStage() == kNoStageId; ++i) {
            Step();
            for (int player = 1; player <= 2; ++player) {
                const Character& character = *stage_->GetPlayer(player)->character;
                trace.push_back(character.position->x);
                trace.push_back(character.position->y);
                // The computer comes up at its target or after 4000 ms of tunnelling.
                int& below = underground[player - 1];
                below = character.GetState() == kCharUnderground ? below + 16 : 0;
                EXPECT_LE(below, 4000 + 2 * 16) << "player " << player << " update " << i;
            }
            if (each) each();
        }
        return trace;
    }
};

using VersusParam = std::tuple<const char32_t*, int>;

class WholeVersusMatch : public WholeMatch, public ::testing::WithParamInterface<VersusParam> {};

TEST_P(WholeVersusMatch, EndsOnTheClockAfterOneMinute)
{
    const auto [size, world] = GetParam();
    Choose(size, world);
    const std::vector<float> trace = Play(kVersus2P, 20261209, 2 * kMinuteUpdates);
    EXPECT_EQ(trace.size(), static_cast<size_t>(kMinuteUpdates) * 4);
    EXPECT_EQ((std::vector<int>{stage_->GetRequestedStage(), Plays(303, kSfxChannelVoice),
                                stage_->GetTime()}),
              (std::vector<int>{4, 1, 0}));
    // The players moved: the computer does control them.
    EXPECT_NE(trace[0], trace[trace.size() - 4]);
    // Every point comes from something picked up.
    const StageSettings& settings = *GameData::gameSettings;
    int taken = 0;
    for (const Ref<PlayerData>& player : {GameData::player1, GameData::player2}) {
        EXPECT_EQ(player->score, player->gems + player->treasures * settings.GetCornerTreasure() +
                                     player->chests * settings.GetGemsInItems());
        taken += player->gems;
    }
    EXPECT_GT(taken, 0);
}

INSTANTIATE_TEST_SUITE_P(SizesAndWorlds, WholeVersusMatch,
                         ::testing::Combine(::testing::Values(U"small", U"normal", U"large"),
                                            ::testing::Values(0, 1, 2, 3)),
                         [](const auto& info) {
                             const std::u32string size = std::get<0>(info.param);
                             return std::string(size.begin(), size.end()) + "World" +
                                    std::to_string(std::get<1>(info.param));
                         });

class WholeRace : public WholeMatch, public ::testing::WithParamInterface<int> {};

TEST_P(WholeRace, EndsWhenAPlayerTakesTheIdol)
{
    Choose(U"normal", GetParam());
    Play(kRace2P, 4242, 20 * kMinuteUpdates);
    EXPECT_EQ(std::pair(stage_->GetRequestedStage(), Plays(303, kSfxChannelVoice)), std::pair(4, 1));
    // Only the idol scores in a race, and only one player took it.
    const int idol = GameData::player1->score + GameData::player2->score;
    EXPECT_GT(idol, 0);
    EXPECT_TRUE(GameData::player1->score == 0 || GameData::player2->score == 0);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WholeRace, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "World" + std::to_string(info.param); });

// Whole versus matches on normal mazes, each computer watched: how long it stood still on
// a tile that holds no item while neither frozen nor confused, with an item it could walk
// to; and how long it stayed below ground (digging down, underground, coming up).
class WholeVersusWatch : public WholeMatch, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        WholeMatch::SetUp();
        Choose(U"normal", GetParam() % 4);
    }

    bool LiveItemAt(int c, int r) const
    {
        const auto* item = dynamic_cast<const Item*>(
            stage_->GetMaze()->GetMazeBaseGDO()->GetItemAtCell(c, r).get());
        return item != nullptr && item->GetLifetime() != 0;
    }

    // Through interior tiles that are neither walls nor raised trap floors.
    bool ItemReachable(int fromC, int fromR) const
    {
        const GameMaze& maze = *stage_->GetMaze();
        const bool trapsUp = maze.GetMazeBaseGDO()->AreBlocksUp();
        const int cols = maze.GetCols();
        std::vector<char> seen(static_cast<size_t>(cols * maze.GetRows()), 0);
        std::vector<int> queue{fromC + fromR * cols};
        seen[static_cast<size_t>(queue[0])] = 1;
        for (size_t head = 0; head < queue.size(); ++head) {
            const int c = queue[head] % cols;
            const int r = queue[head] / cols;
            if (LiveItemAt(c, r)) return true;
            for (int dir = 0; dir < kDirCount; ++dir) {
                const int nc = c + kDirStepC[dir];
                const int nr = r + kDirStepR[dir];
                const int n = nc + nr * cols;
                if (maze.IsBorder(nc, nr) || !maze.IsCellPosValid(nc, nr) ||
                    seen[static_cast<size_t>(n)] || maze.IsWall(nc, nr) ||
                    (trapsUp && maze.IsTrapFloor(nc, nr))) {
                    continue;
                }
                seen[static_cast<size_t>(n)] = 1;
                queue.push_back(n);
            }
        }
        return false;
    }

    // After every update.
    void Watch()
    {
        for (int player = 1; player <= 2; ++player) {
            const PlayerStageData& data = *stage_->GetPlayer(player);
            const Character& ch = *data.character;
            Vector& last = last_[player - 1];
            const bool still =
                std::fabs(ch.position->x - last.x) + std::fabs(ch.position->y - last.y) < 1e-3f;
            last = *ch.position;
            const int debuff = ch.GetCurrentDeBuff();
            const bool stands = still && ch.IsWalking() && debuff != kDebuffFrozen &&
                                debuff != kDebuffConfused && !LiveItemAt(data.tileC, data.tileR) &&
                                ItemReachable(data.tileC, data.tileR);
            int& standing = standing_[player - 1];
            standing = stands ? standing + kMatchStepMs : 0;
            if (standing > longestStand_) {
                longestStand_ = standing;
                where_ = "player " + std::to_string(player) + " on tile " +
                         std::to_string(data.tileC) + ", " + std::to_string(data.tileR) +
                         " until " + std::to_string(stage_->GetTime()) + " ms before the end";
            }
            int& below = below_[player - 1];
            below = ch.IsDigging() ? below + kMatchStepMs : 0;
            longestBelow_ = std::max(longestBelow_, below);
        }
    }

    uint32_t Seed() const { return static_cast<uint32_t>(GetParam()) * 7919u; }

    Vector last_[2];
    int standing_[2] = {0, 0};
    int below_[2] = {0, 0};
    int longestStand_ = 0;
    int longestBelow_ = 0;
    std::string where_;
};

// Stands of up to 4.9 s were seen on these seeds: beside a treasure on a raised trap floor,
// on a tile the value field led nowhere from.
TEST_P(WholeVersusWatch, NoComputerStandsStillWhileAnItemIsWithinReach)
{
    Play(kVersus2P, Seed(), 2 * kMinuteUpdates, [this] { Watch(); });
    EXPECT_EQ(stage_->GetRequestedStage(), 4);
    EXPECT_LE(longestStand_, 2000) << where_;
}

// Each player is handed an item every 3 s, drawn as the chests draw theirs. A trip tunnels
// through one wall, under 3 s with both dig animations; digs that headed for an earlier
// trip's target ran on to the 4 s timer and beyond (6 s on seed 18). And none stands.
TEST_P(WholeVersusWatch, WithAnItemEveryThreeSecondsNoComputerStaysBelowGround)
{
    int sinceGiven = 0;
    Play(kVersus2P, Seed(), 2 * kMinuteUpdates, [&] {
        Watch();
        sinceGiven += kMatchStepMs;
        if (sinceGiven < 3000) return;
        sinceGiven = 0;
        for (int player = 1; player <= 2; ++player) {
            ItemStack& stack = *stage_->GetPlayer(player)->itemStack;
            const int type = ItemManager::RandomItemId();
            if (type == kItemRoulette) {
                stack.Add(kItemTurboSneakers, kRouletteIntervalMs);
            } else {
                stack.Add(type, 0);
            }
        }
    });
    EXPECT_LE(longestBelow_, 4000);
    EXPECT_LE(longestStand_, 2000) << where_;
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeVersusWatch,
                         ::testing::Values(1, 9, 14, 18, 21, 22, 24, 28, 39, 53, 56),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST_F(WholeMatch, SameSeedGivesTheSameMatchUpdateForUpdate)
{
    Choose(U"normal", 1);
    const std::vector<float> first = Play(kVersus2P, 99, 1500);
    EXPECT_EQ(Play(kVersus2P, 99, 1500), first);
    EXPECT_NE(Play(kVersus2P, 100, 1500), first);
}

}  // namespace
}  // namespace zelka
