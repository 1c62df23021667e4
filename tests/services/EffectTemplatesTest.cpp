// The effect templates as authored in content/effects.json, the particle systems they build, and
// the errors a bad file gives.
#include <gtest/gtest.h>

#include <string>

#include "engine/draw/ParticleSystem.h"
#include "engine/data/Resources.h"
#include "services/EffectController.h"
#include "services/EffectTemplates.h"
#include "support/TestWorld.h"

using namespace engine;
using services::EffectTemplates;

namespace {

// Checks the effect templates from two sides: the authored file is loaded through Resources, and
// short texts are parsed directly to test single values and errors. Both ways give a result
// holding either the templates or an error text, so ok() is tested before the content is used.
// Templates are found by field name or through the list of pool amounts. Their values are read
// from the particle system of an instantiated copy, which needs a world with a scene.
TEST(EffectTemplatesTest, TheAuthoredFileFillsEveryControllerFieldAndIgniteWithPoolCounts) {
    const Resources resources;
    const engine::Result<services::EffectTemplates> result = EffectTemplates::Load(resources);
    ASSERT_TRUE(result.ok()) << result.error();
    // The controller stands alone here, with no object or scene, since ApplyTo only has to fill
    // its template fields.
    services::EffectController controller;
    result->ApplyTo(controller);
    const TemplatePtr fields[] = {controller.enemyDiePf, controller.getWeaponPf, controller.getXpowerPf,
                                  controller.getItemPf,  controller.getSoulPf,   controller.getGoldPf,
                                  controller.getPoisonPf, controller.getHurtPf,  controller.getFireTouchPf};
    for (const TemplatePtr& pf : fields) EXPECT_NE(pf, nullptr);
    EXPECT_NE(controller.effectPfs.Find(services::EffectType::Ignite), nullptr);
    // The nine fields above plus Ignite make ten, so each template in use has a pool amount and
    // there is none to spare.
    EXPECT_EQ(result->poolAmounts.size(), 10u);
    for (const auto& [pf, amount] : result->poolAmounts) EXPECT_GT(amount, 0) << pf->Name();
}

TEST(EffectTemplatesTest, EveryAuthoredEffectPlaysOnceWhenActivatedAndFinishesByItself) {
    testing_support::TestWorld t;
    const auto result = EffectTemplates::Load(t.world.GetResources());
    ASSERT_TRUE(result.ok()) << result.error();
    t.BuildScene([](World&) {});
    for (const auto& [pf, amount] : result->poolAmounts) {
        SCOPED_TRACE(pf->Name());
        SceneObject* o = t.world.Instantiate(*pf, {1, 2, 0}, 0);
        auto* ps = o->GetBehaviour<ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_FALSE(ps->looping);
        // Neither Play nor a frame has run since Instantiate, so activation alone must have
        // started it.
        EXPECT_TRUE(ps->IsPlaying());
        // RunUntil returns false when its limit runs out, so an effect that never finishes fails
        // here and does not hang the test.
        EXPECT_TRUE(t.RunUntil([&] { return !ps->IsAlive(); }, 5));
    }
}

TEST(EffectTemplatesTest, TheSoulOutlastsThePauseInPlaceAndKeepsEmittingWhileItFlies) {
    const Resources resources;
    const auto result = EffectTemplates::Load(resources);
    ASSERT_TRUE(result.ok()) << result.error();
    testing_support::TestWorld t;
    t.BuildScene([](World&) {});
    SceneObject* soul = t.world.Instantiate(*result->Field("enemyDiePf"), {0, 0, 0}, 0);
    const auto* ps = soul->GetBehaviour<ParticleSystem>();
    // Compared with the controller's own constant, so a longer pause there makes this fail until
    // the authored soul is lengthened as well.
    EXPECT_GT(ps->duration, services::EffectController::kFlightDelay);
    // The burst alone would leave nothing new to show during the flight. Only a rate above zero
    // gives the moving soul a trail.
    EXPECT_GT(ps->emissionRate, 0.0f);
}

TEST(EffectTemplatesTest, AuthoredValuesReachTheParticleSystem) {
    const auto result = EffectTemplates::Parse(R"({"getGoldPf": {"name": "Coins", "duration": 0.4,
        "lifetime": 0.9, "speed": 2.5, "size": 0.2, "colour": "ff800080", "count": 12, "rate": 7,
        "gravity": 3, "radius": 0.5, "pool": 4, "sprite": "particle_glint", "spriteScale": 2.5, "minPixels": 12}})");
    ASSERT_TRUE(result.ok()) << result.error();
    const TemplatePtr pf = result->Field("getGoldPf");
    ASSERT_NE(pf, nullptr);
    EXPECT_EQ(pf->Name(), "Coins");
    // A field the text does not mention comes back as null and is no error, so a text may hold
    // just one effect.
    EXPECT_EQ(result->Field("getSoulPf"), nullptr);
    ASSERT_EQ(result->poolAmounts.size(), 1u);
    EXPECT_EQ(result->poolAmounts[0].second, 4);
    testing_support::TestWorld t;
    t.BuildScene([](World&) {});
    const auto* ps = t.world.Instantiate(*pf)->GetBehaviour<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->duration, 0.4f);
    EXPECT_FLOAT_EQ(ps->startLifetime, 0.9f);
    EXPECT_FLOAT_EQ(ps->startSpeed, 2.5f);
    EXPECT_FLOAT_EQ(ps->startSize, 0.2f);
    EXPECT_NEAR(ps->startColor.r, 1.0f, 1e-3);
    // The colour is read as pairs of hex digits in the order red, green, blue, alpha: the second
    // pair, 80, is 128 of 255, about 0.5, and so is the last.
    EXPECT_NEAR(ps->startColor.g, 128 / 255.0f, 1e-3);
    EXPECT_NEAR(ps->startColor.a, 128 / 255.0f, 1e-3);
    EXPECT_EQ(ps->burstCount, 12);
    EXPECT_FLOAT_EQ(ps->emissionRate, 7.0f);
    EXPECT_FLOAT_EQ(ps->gravity, 3.0f);
    EXPECT_FLOAT_EQ(ps->shapeRadius, 0.5f);
    EXPECT_EQ(ps->look.sprite, "particle_glint");
    EXPECT_FLOAT_EQ(ps->look.scale, 2.5f);
    EXPECT_FLOAT_EQ(ps->look.minPixels, 12);
}

TEST(EffectTemplatesTest, ABadFileGivesNoTemplatesAndSaysWhatIsWrong) {
    // The fields of a valid effect without the braces around them, so a row can append one more
    // field and be wrong in that point alone. It has no rate, which is why adding only "flies" to
    // it is refused.
    const std::string good = R"("name":"X","duration":1,"lifetime":1,"speed":1,"size":0.1,"colour":"ffffff","count":3)";
    // Each row holds an input and a part of the message it must give. The two rows on flying
    // effects fail for different reasons: one has no rate, the other has a rate of 9 but lasts
    // 0.3, less than the pause of 0.7.
    const std::string cases[][2] = {
        {"{", "effects.json: "},
        {"[]", "expected an object of effects"},
        {"{\"sparklePf\": {" + good + "}}", "unknown entry 'sparklePf'"},
        {"{\"effectPfs\": {\"Smoke\": {" + good + "}}}", "effectPfs: 'Smoke' names no effect type"},
        {R"({"getGoldPf": {"name":"X","duration":1,"lifetime":1,"speed":-1,"size":0.1,"colour":"ffffff","count":3}})",
         "getGoldPf: 'speed' must be a number from 0 to 100"},
        {R"({"getGoldPf": {"name":"X","duration":1,"speed":1,"size":0.1,"colour":"ffffff","count":3}})",
         "getGoldPf: 'lifetime' is missing"},
        {R"({"getGoldPf": {"name":"X","duration":1,"lifetime":1,"speed":1,"size":0.1,"colour":"gold","count":3}})",
         "'colour' must be a hex colour"},
        {R"({"getGoldPf": {"name":"X","duration":1,"lifetime":1,"speed":1,"size":0.1,"colour":"ffffff","count":2.5}})",
         "'count' must be a whole number"},
        {R"({"getGoldPf": {"name":"X","duration":1,"lifetime":1,"speed":1,"size":0.1,"colour":"ffffff","count":0}})",
         "emits nothing"},
        {"{\"getGoldPf\": {" + good + ",\"loop\":true}}", "unknown field 'loop'"},
        {"{\"getGoldPf\": {" + good + ",\"sprite\":\"\"}}", "getGoldPf: 'sprite' must be a text that is not empty"},
        {"{\"getGoldPf\": {" + good + ",\"spriteScale\":0}}", "'spriteScale' must be a number from 0.1 to 20"},
        {"{\"getGoldPf\": {" + good + ",\"minPixels\":-1}}", "'minPixels' must be a number from 0 to 256"},
        {"{\"enemyDiePf\": {" + good + ",\"flies\":true}}", "enemyDiePf: flies, so it must keep emitting"},
        {R"({"enemyDiePf": {"name":"X","duration":0.3,"lifetime":0.3,"speed":1,"size":0.1,"colour":"ffffff","count":3,"rate":9,"flies":true}})",
         "must last past the 0.7 s pause"},
        {"{\"getGoldPf\": {" + good + "}, \"getGoldPf\": {" + good + "}}", "'getGoldPf' is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        const auto result = EffectTemplates::Parse(c[0]);
        EXPECT_FALSE(result.ok());
        // Looks for the expected part anywhere in the message, so the wording around it may
        // change. For the first row only the file name in front is fixed.
        EXPECT_NE(result.error().find(c[1]), std::string::npos) << result.error();
    }
}

}  // namespace
