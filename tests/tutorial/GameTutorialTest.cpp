// The first-level tutorial as a player meets it: headless games of the shipped levels driven
// through the real pointer (drags on the board, taps on the dialogue's next button), with the
// profile a first run, a returning player or a seasoned one has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/EnemyController.h"
#include "app/cli/HeadlessGame.h"
#include "core/TileBlock.h"
#include "app/cli/TutorialWatcher.h"
#include "engine/data/Json.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "progress/Config.h"
#include "tutorial/GameTutorial.h"

namespace {

using tutorial::GameTutorial;

// A game of one shipped level with the tutorial's happenings collected as they come.
class TutorialGame {
public:
    // `prefs` are written into the profile before the level opens (a new player's is empty).
    TutorialGame(int level, const std::vector<std::pair<std::string, int>>& prefs) {
        progress::Config::Reset();
        cli::GameSetup setup;
        setup.level = level;
        setup.newPlayer = true;
        const engine::Result<void> opened = game.Open(setup);
        EXPECT_TRUE(opened.ok()) << opened.error();
        for (const auto& [key, value] : prefs) game.GetWorld().Prefs().SetInt(key, value);
        game.Start();
        game.onFrame = [this] { Collect(); };
        Collect();
    }

    cli::HeadlessGame game;
    std::vector<std::string> seen;  // the happenings, as play prints them

    int Pref(const std::string& key) { return game.GetWorld().Prefs().GetInt(key, 0); }
    static GameTutorial* Tut() { return GameTutorial::instance; }
    bool Dialogue() const { return Tut() && Tut()->IsInShowText(); }
    // Taps the next button until the dialogue is closed (one tap types the rest, one closes).
    void CloseDialogue() {
        for (int i = 0; i < 2 && Dialogue(); ++i) EXPECT_TRUE(game.Tap("btnNext"));
        EXPECT_FALSE(Dialogue());
    }
    std::vector<std::string> TakeSeen() { return std::exchange(seen, {}); }

private:
    void Collect() {
        for (const engine::JsonValue& v : watcher_.Frame()) seen.push_back(v.Dump());
    }
    cli::TutorialWatcher watcher_;
};

const std::string kLesson1 = "{\"event\":\"Dialogue\",\"text\":\"Hold and drag hero's tower up or down to move hero to enemy\"}";
const std::string kLesson2 = "{\"event\":\"Dialogue\",\"text\":\"You also can move enemy's tower up or down to move enemy to hero\"}";
const std::string kClosed = "{\"event\":\"DialogueClosed\"}";
const std::string kHidden = "{\"event\":\"FocusHidden\"}";
std::string FocusOn(int x, int y) {
    return "{\"event\":\"Focus\",\"cell\":[" + std::to_string(x) + "," + std::to_string(y) + "],\"hand\":\"up\"}";
}
using Lines = std::vector<std::string>;

// A first run of level 1, step by step, then the first upward drag of level 2.
TEST(GameTutorial, FirstRunOfLevelOneTeachesTheDragAndMarksBothLessons) {
    TutorialGame g(1, {});
    // 1. The level starts: lesson 1 is typed, and the board takes no drag meanwhile.
    EXPECT_EQ(g.TakeSeen(), Lines{kLesson1});
    ASSERT_TRUE(g.Dialogue());
    EXPECT_FALSE(g.Tut()->TextDone());
    const cli::MoveResult early = g.game.Move({0, 0, true});
    EXPECT_FALSE(early.accepted);
    EXPECT_EQ(early.reason, "dialogue shown");
    // Typed out, the dialogue still holds the board.
    g.game.Wait(1);
    EXPECT_EQ(g.Tut()->ShownText(), GameTutorial::kLesson1);
    const cli::MoveResult late = g.game.Move({0, 0, true});
    EXPECT_FALSE(late.accepted);
    EXPECT_EQ(late.reason, "dialogue shown");
    EXPECT_EQ(g.Pref("TutComplete1"), 0);

    // 2. The player closes it: the ring shows on the hero's tower, the hand sweeping upward.
    g.CloseDialogue();
    EXPECT_EQ(g.TakeSeen(), (Lines{kClosed, FocusOn(0, 0)}));

    // 3. An upward drag: ring and hand hide, lesson 1 is done.
    const cli::MoveResult up = g.game.Move({0, 0, true});
    EXPECT_TRUE(up.accepted) << up.reason;
    EXPECT_EQ(g.Pref("TutComplete1"), 1);
    EXPECT_EQ(g.Pref("TutComplete2"), 0);

    // 4. When the hero's step ends, lesson 2 is typed. Level 1's only enemy has just fallen, so
    // its follow-up finds nothing to point at.
    g.game.FinishTurn();
    g.game.Wait(2);
    EXPECT_EQ(g.TakeSeen(), (Lines{kHidden, kLesson2}));
    g.CloseDialogue();
    EXPECT_EQ(g.TakeSeen(), Lines{kClosed});
    EXPECT_FALSE(g.Tut()->FocusShown());
    g.game.RunToEnd();
    EXPECT_EQ(g.game.Outcome().gameOver, std::optional<bool>(true));

    // 5. The next accepted upward drag (on level 2, where the win took the player) marks lesson 2.
    TutorialGame next(2, {{"CurrentLevel", 2}, {"TutComplete1", 1}});
    EXPECT_EQ(next.TakeSeen(), Lines{});
    EXPECT_TRUE(next.game.Move({0, 1, true}).accepted);
    next.game.FinishTurn();
    EXPECT_EQ(next.Pref("TutComplete2"), 1);
    EXPECT_EQ(next.TakeSeen(), Lines{});
}

TEST(GameTutorial, ADownwardDragOnlyHidesTheRingAndLessonOneComesBack) {
    TutorialGame g(1, {});
    g.CloseDialogue();
    g.TakeSeen();
    // Lowering the enemy's tower wins too, but teaches nothing: no lesson is marked, none follows.
    EXPECT_TRUE(g.game.Move({2, 1, false}).accepted);
    g.game.RunToEnd();
    EXPECT_EQ(g.TakeSeen(), Lines{kHidden});
    EXPECT_EQ(g.Pref("TutComplete1"), 0);
    TutorialGame again(2, {{"CurrentLevel", 2}});
    EXPECT_EQ(again.TakeSeen(), Lines{kLesson1});
}

TEST(GameTutorial, StoredProgressTwoWithLessonOneUndoneShowsLessonOneButNeverLessonTwo) {
    TutorialGame g(2, {{"CurrentLevel", 2}});
    EXPECT_EQ(g.TakeSeen(), Lines{kLesson1});
    g.CloseDialogue();
    EXPECT_EQ(g.TakeSeen(), (Lines{kClosed, FocusOn(0, 0)}));
    // Level 2 wins by two downward drags of the enemies; an upward one of the empty tower first.
    EXPECT_TRUE(g.game.Move({0, 1, true}).accepted);
    g.game.FinishTurn();
    EXPECT_EQ(g.Pref("TutComplete1"), 1);
    for (const cli::PlayMove& m : {cli::PlayMove{2, 0, false}, cli::PlayMove{2, 1, false}})
        EXPECT_TRUE(g.game.Move(m).accepted);
    g.game.RunToEnd();
    EXPECT_EQ(g.game.Outcome().gameOver, std::optional<bool>(true));
    EXPECT_EQ(g.TakeSeen(), Lines{kHidden});
    EXPECT_EQ(g.Pref("TutComplete2"), 0);
}

TEST(GameTutorial, BothLessonsDoneAndLevelOneReplayedShowsNothing) {
    TutorialGame g(1, {{"CurrentLevel", 7}, {"TutComplete1", 1}, {"TutComplete2", 1}});
    EXPECT_TRUE(g.game.Move({0, 0, true}).accepted);
    g.game.RunToEnd();
    EXPECT_EQ(g.game.Outcome().gameOver, std::optional<bool>(true));
    EXPECT_EQ(g.TakeSeen(), Lines{});
    EXPECT_FALSE(g.Tut()->FocusShown());
}

// On level 10 the first upward drag feeds the hero, whose step ends with its Lich (3) and its "BigBoss"
// Gorgon (13) both standing. Tagged as shipped, and re-tagged, the ring goes to the first enemy not
// tagged "BigBoss", or nowhere.
TEST(GameTutorial, LessonTwoNeverPointsAtTheBigBoss) {
    struct Case {
        const char* lichTag;
        const char* gorgonTag;
        const char* pointedAt;  // the kind of enemy under the ring, or "" for no ring
    };
    for (const Case& c : {Case{"", "BigBoss", "Lich"}, Case{"BigBoss", "", "MightyGorgon"}, Case{"BigBoss", "BigBoss", ""}}) {
        SCOPED_TRACE(std::string("Lich '") + c.lichTag + "', Gorgon '" + c.gorgonTag + "'");
        // A new player who picked level 10: lesson 1 first, then the drag that brings lesson 2.
        TutorialGame g(10, {});
        for (actors::EnemyController* e : g.game.GetWorld().FindObjectsOfType<actors::EnemyController>())
            e->Owner().SetTag(e->point < 10 ? c.lichTag : c.gorgonTag);
        g.CloseDialogue();
        g.TakeSeen();
        ASSERT_TRUE(g.game.Move({1, 2, true}).accepted);
        g.game.FinishTurn();
        g.game.Wait(1);
        EXPECT_EQ(g.TakeSeen(), (Lines{kHidden, kLesson2}));
        g.CloseDialogue();
        if (!*c.pointedAt) {
            EXPECT_FALSE(g.Tut()->FocusShown());
            continue;
        }
        ASSERT_TRUE(g.Tut()->FocusShown());
        const std::optional<engine::Vector3Int> cell = cli::CellAt(g.Tut()->FocusPosition());
        ASSERT_TRUE(cell.has_value());
        std::string under;
        for (actors::EnemyController* e : g.game.GetWorld().FindObjectsOfType<actors::EnemyController>()) {
            const core::TileBlock* b = e->currentTileBlockOn.Get();
            if (b && b->posIntInTileMap.x == cell->x && b->posIntInTileMap.y == cell->y)
                under = e->point < 10 ? "Lich" : "MightyGorgon";
        }
        EXPECT_EQ(under, c.pointedAt);
    }
}

}  // namespace
