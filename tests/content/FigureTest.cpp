// The shipped skeleton figures: they load, and hold every animation, blow, skin and timing the game relies on.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/data/Resources.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "progress/HeroSkinDatas.h"
#include "progress/PlayerType.h"

using namespace engine;

namespace {

// An animation the game starts by name: whether it is played looping (so its last pose must lead
// straight back into its first) and how many "shoot" blows it must carry. A "shoot" anywhere else
// would decide a fight or hurt the boss at the wrong moment.
struct Need {
    const char* name;
    bool loops;
    int shoots;
};

struct FigureCase {
    const char* path;
    std::vector<Need> needs;
};

const std::vector<Need> kEnemyNeeds = {{"idle", true, 0}, {"attack", false, 1}, {"die", false, 0}};

const std::vector<FigureCase>& Figures() {
    static const std::vector<FigureCase> figures = {
        {"skeletons/hero.json",
         {{"idle", true, 0},
          {"run", true, 0},
          {"attack", false, 1},
          {"die", false, 0},
          // started with the figure's own loop flag, which the actor templates leave on
          {"victory", true, 0},
          {"princess_1", false, 0},
          {"princess_2", true, 0},
          {"guard", false, 0},
          {"boss_attack_1", false, 1},
          {"boss_attack_2", false, 1},
          {"boss_attack_3", false, 1},
          // the result screens' animations named by the skin catalogue
          {"win", true, 0},
          {"lose", true, 0}}},
        {"skeletons/enemy_lich.json", kEnemyNeeds},
        {"skeletons/enemy_mightygorgon.json", kEnemyNeeds},
        {"skeletons/enemy_sprite.json", kEnemyNeeds},
        // seen in the library; built to the enemies' rules so either could take a block later
        {"skeletons/skeleton_warrior.json", kEnemyNeeds},
        {"skeletons/red_dragon.json", kEnemyNeeds},
        {"skeletons/princess.json",
         {{"idle", true, 0}, {"lose", true, 0}, {"princess_1", false, 0}, {"princess_2", true, 0}}},
    };
    return figures;
}

const char* const kEnemyPaths[] = {"skeletons/enemy_lich.json",        "skeletons/enemy_mightygorgon.json",
                                   "skeletons/enemy_sprite.json",      "skeletons/skeleton_warrior.json",
                                   "skeletons/red_dragon.json"};

// Once an enemy's death starts, the hero takes its power 0.5 s later and moves on 1 s after that;
// the body must be gone by then.
constexpr float kEnemyDieLimit = 1.5f;
// The end-of-level celebration must be seen before the level ends.
constexpr float kVictoryMinimum = 0.5f;

std::shared_ptr<const SkeletonData> LoadFigure(const std::string& path) {
    const Resources resources;
    Result<SkeletonDataPtr> r = SkeletonData::Load(resources, path);
    EXPECT_TRUE(r.ok()) << r.error();
    return std::move(r).ValueOr(nullptr);
}

// The skin name the hero figure is dressed in for a hero skin: its number with a leading zero.
std::string SkinNameOf(progress::PlayerType type) {
    const int v = static_cast<int>(type);
    return (v <= 9 ? "0" : "") + std::to_string(v);
}

// One part of a figure's world pose, copied out so it outlives the skeleton it was taken from.
struct PosedPart {
    std::string name;
    SkeletonShape shape = SkeletonShape::None;
    SkeletonPosePart pose;
};

std::vector<PosedPart> PoseAt(const std::shared_ptr<const SkeletonData>& data, const std::string& animation,
                              double time, const std::string& skin = "") {
    Skeleton skeleton(data);
    EXPECT_TRUE(skeleton.SetSkin(skin));
    AnimationState state;
    state.Reset(data);
    EXPECT_NE(state.SetAnimation(0, animation, false), nullptr) << animation;
    if (time > 0) state.Update(time);
    state.Apply(skeleton);
    std::vector<PosedPart> parts;
    for (const SkeletonPosePart& p : skeleton.ComputePose({0, 0, 0}, 0, {1, 1, 1})) {
        parts.push_back({p.part->name, p.attachment->shape, p});
        parts.back().pose.part = nullptr;
        parts.back().pose.attachment = nullptr;
    }
    return parts;
}

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Names the first part drawn differently in the two poses; "" when they match.
std::string FirstDifference(const std::vector<PosedPart>& a, const std::vector<PosedPart>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const SkeletonPosePart& p = a[i].pose;
        const SkeletonPosePart& q = b[i].pose;
        const bool same = p.partIndex == q.partIndex && Near(p.position.x, q.position.x) &&
                          Near(p.position.y, q.position.y) && Near(p.rotation, q.rotation) &&
                          Near(p.scale.x, q.scale.x) && Near(p.scale.y, q.scale.y) && Near(p.color.r, q.color.r) &&
                          Near(p.color.g, q.color.g) && Near(p.color.b, q.color.b) && Near(p.alpha, q.alpha);
        if (!same) return a[i].name;
    }
    return a.size() == b.size() ? "" : "(part count)";
}

std::vector<const SkeletonEvent*> Shoots(const SkeletonAnimationData& animation) {
    std::vector<const SkeletonEvent*> shoots;
    for (const SkeletonEvent& e : animation.events)
        if (e.name == "shoot") shoots.push_back(&e);
    return shoots;
}

const SkeletonAnimationData& Animation(const SkeletonData& data, const char* name) {
    const SkeletonAnimationData* a = data.FindAnimation(name);
    EXPECT_NE(a, nullptr) << data.Name() << " has no '" << name << "'";
    static const SkeletonAnimationData empty{};
    return a ? *a : empty;
}

}  // namespace

TEST(FigureFiles, EveryShippedFigureLoadsUnderItsOwnName) {
    for (const FigureCase& figure : Figures()) {
        SCOPED_TRACE(figure.path);
        auto data = LoadFigure(figure.path);
        ASSERT_NE(data, nullptr);
        const std::string path = figure.path;
        EXPECT_EQ("skeletons/" + data->Name() + ".json", path);
        EXPECT_FALSE(data->Parts().empty());
    }
}

TEST(FigureAnimations, EveryAnimationTheGamePlaysExistsAndLoopsWhereItIsLooped) {
    for (const FigureCase& figure : Figures()) {
        auto data = LoadFigure(figure.path);
        ASSERT_NE(data, nullptr) << figure.path;
        for (const Need& need : figure.needs) {
            SCOPED_TRACE(std::string(figure.path) + " '" + need.name + "'");
            const SkeletonAnimationData* animation = data->FindAnimation(need.name);
            ASSERT_NE(animation, nullptr);
            if (!need.loops) continue;
            // A looping run must join up with the next one without a jump.
            EXPECT_EQ(FirstDifference(PoseAt(data, need.name, 0), PoseAt(data, need.name, animation->duration)), "");
        }
    }
}

TEST(FigureAnimations, ShootBlowsSitExactlyWhereTheFightsNeedThemInsideTheirAnimation) {
    for (const FigureCase& figure : Figures()) {
        auto data = LoadFigure(figure.path);
        ASSERT_NE(data, nullptr) << figure.path;
        std::map<std::string, int> wanted;
        for (const Need& need : figure.needs) wanted[need.name] = need.shoots;
        for (const SkeletonAnimationData& animation : data->Animations()) {
            SCOPED_TRACE(std::string(figure.path) + " '" + animation.name + "'");
            const auto shoots = Shoots(animation);
            EXPECT_EQ(static_cast<int>(shoots.size()), wanted.count(animation.name) ? wanted[animation.name] : 0);
            for (const SkeletonEvent* shoot : shoots) {
                EXPECT_GT(shoot->time, 0.0f);
                EXPECT_LT(shoot->time, animation.duration);
            }
            // The boss treats any letter case as a blow; keep every other spelling out.
            for (const SkeletonEvent& e : animation.events) {
                std::string lower = e.name;
                for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (lower == "shoot") {
                    EXPECT_EQ(e.name, "shoot");
                }
            }
        }
    }
}

// Both fighters attack at once and each settles the fight at its own blow, so the loser falls as
// the winner's blow lands only when every figure's blow comes at the same moment.
TEST(FigureAnimations, EveryAttackLandsItsBlowAtTheSameMoment) {
    auto hero = LoadFigure("skeletons/hero.json");
    ASSERT_NE(hero, nullptr);
    const auto heroShoots = Shoots(Animation(*hero, "attack"));
    ASSERT_EQ(heroShoots.size(), 1u);
    for (const char* path : kEnemyPaths) {
        SCOPED_TRACE(path);
        auto enemy = LoadFigure(path);
        ASSERT_NE(enemy, nullptr);
        const auto shoots = Shoots(Animation(*enemy, "attack"));
        ASSERT_EQ(shoots.size(), 1u);
        EXPECT_FLOAT_EQ(shoots[0]->time, heroShoots[0]->time);
    }
}

TEST(FigureAnimations, DurationsLeaveRoomForTheGamesTimings) {
    for (const char* path : kEnemyPaths) {
        auto enemy = LoadFigure(path);
        ASSERT_NE(enemy, nullptr) << path;
        EXPECT_LE(Animation(*enemy, "die").duration, kEnemyDieLimit) << path;
    }
    auto hero = LoadFigure("skeletons/hero.json");
    ASSERT_NE(hero, nullptr);
    EXPECT_GT(Animation(*hero, "victory").duration, kVictoryMinimum);
}

// Enemies are destroyed and the hero's art is hidden when "die" completes: it must have faded out
// by then, in every skin, or the body would vanish with a pop.
TEST(FigureAnimations, DeathEndsFadedOutInEverySkin) {
    std::vector<std::pair<std::string, std::string>> cases;  // path, skin
    for (const char* path : kEnemyPaths) cases.emplace_back(path, "");
    cases.emplace_back("skeletons/hero.json", "");
    for (int v = progress::PlayerTypeFirst; v <= progress::PlayerTypeLast; ++v)
        cases.emplace_back("skeletons/hero.json", SkinNameOf(static_cast<progress::PlayerType>(v)));
    for (const auto& [path, skin] : cases) {
        SCOPED_TRACE(path + " skin '" + skin + "'");
        auto data = LoadFigure(path);
        ASSERT_NE(data, nullptr);
        for (const PosedPart& part : PoseAt(data, "die", Animation(*data, "die").duration, skin)) {
            if (part.shape == SkeletonShape::None) continue;
            EXPECT_LE(part.pose.alpha, 0.01f) << part.name;
        }
    }
}

// Where the game starts one animation as another completes, the first ends in the pose the next
// begins with, so the figure never jumps.
TEST(FigureAnimations, AnimationsPlayedBackToBackJoinWithoutAJump) {
    struct Handoff {
        const char* path;
        const char* from;
        const char* to;
    };
    const Handoff handoffs[] = {
        {"skeletons/hero.json", "boss_attack_1", "boss_attack_2"},
        {"skeletons/hero.json", "boss_attack_2", "boss_attack_3"},
        {"skeletons/hero.json", "guard", "idle"},
        {"skeletons/hero.json", "victory", "idle"},
        {"skeletons/hero.json", "princess_1", "princess_2"},
        {"skeletons/princess.json", "princess_1", "princess_2"},
    };
    for (const Handoff& h : handoffs) {
        SCOPED_TRACE(std::string(h.path) + " '" + h.from + "' -> '" + h.to + "'");
        auto data = LoadFigure(h.path);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(FirstDifference(PoseAt(data, h.from, Animation(*data, h.from).duration), PoseAt(data, h.to, 0)), "");
    }
}

TEST(FigureSkins, EveryHeroSkinOfThePlayerTypesAndTheCatalogueExists) {
    auto hero = LoadFigure("skeletons/hero.json");
    ASSERT_NE(hero, nullptr);
    for (int v = progress::PlayerTypeFirst; v <= progress::PlayerTypeLast; ++v) {
        const std::string name = SkinNameOf(static_cast<progress::PlayerType>(v));
        EXPECT_NE(hero->FindSkin(name), nullptr) << name;
    }
    const Resources resources;
    auto catalogue = progress::HeroSkinDatas::Load(resources);
    ASSERT_TRUE(catalogue.ok()) << catalogue.error();
    for (const auto& [type, skin] : catalogue->data) {
        SCOPED_TRACE(progress::PlayerTypeName(type));
        EXPECT_EQ(skin.skinName, SkinNameOf(type));
        EXPECT_NE(hero->FindSkin(skin.skinName), nullptr);
        EXPECT_NE(hero->FindAnimation(skin.winAnimName), nullptr) << skin.winAnimName;
        EXPECT_NE(hero->FindAnimation(skin.looseAnimName), nullptr) << skin.looseAnimName;
    }
}

// Skins are told apart in a thumbnail: each shows an accessory no other skin shows, in a tunic
// colour of its own.
TEST(FigureSkins, EveryHeroSkinHasItsOwnAccessoryAndColours) {
    auto hero = LoadFigure("skeletons/hero.json");
    ASSERT_NE(hero, nullptr);
    const int torso = hero->FindPart("torso");
    ASSERT_GE(torso, 0);
    Skeleton plain(hero);
    std::map<std::string, std::set<int>> accessories;
    std::map<std::string, std::string> tunics;
    for (int v = progress::PlayerTypeFirst; v <= progress::PlayerTypeLast; ++v) {
        const std::string name = SkinNameOf(static_cast<progress::PlayerType>(v));
        Skeleton dressed(hero);
        ASSERT_TRUE(dressed.SetSkin(name)) << name;
        for (size_t i = 0; i < hero->Parts().size(); ++i) {
            const int part = static_cast<int>(i);
            if (plain.Attachment(part).shape == SkeletonShape::None &&
                dressed.Attachment(part).shape != SkeletonShape::None)
                accessories[name].insert(part);
        }
        const Color c = dressed.Attachment(torso).color;
        tunics[name] = std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    std::set<int> seen;
    std::set<std::string> colours;
    for (const auto& [name, parts] : accessories) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(parts.empty());
        for (int part : parts) EXPECT_TRUE(seen.insert(part).second) << hero->Parts()[static_cast<size_t>(part)].name;
        EXPECT_TRUE(colours.insert(tunics[name]).second);
    }
    EXPECT_EQ(accessories.size(), static_cast<size_t>(progress::PlayerTypeLast));
}
