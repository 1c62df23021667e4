// The shared look of the game scene's screens.
#include "screens/ScreenKit.h"

#include "screens/UiArt.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiScreen.h"
#include "services/Clicker.h"

namespace screens {

using engine::Color;
using engine::Vector2;
using engine::ui::UiBuilder;

// The game's painted UI pictures (UiArt: rounded cards and buttons, the coin, the star icon).
engine::SpritePtr ScreenKit::PanelSprite() { return UiArt::Sprite("ui/panel"); }
engine::SpritePtr ScreenKit::ButtonSprite() { return UiArt::Sprite("ui/button_grey_medium"); }
engine::SpritePtr ScreenKit::CoinSprite() { return UiArt::Sprite("ui/coin"); }
engine::SpritePtr ScreenKit::StarSprite() { return UiArt::Sprite("ui/icon_star"); }

namespace {
// These words become part of the sprite name through UiArt::ButtonName, so each must match a
// painted button. A new ButtonKind needs a case both here and in Fill.
const char* KindColour(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Reward: return "gold";
        case ButtonKind::Go: return "green";
        case ButtonKind::Neutral: return "blue";
        case ButtonKind::Close: return "red";
    }
    // Reached only by a value outside the enum, which is treated as Neutral.
    return "blue";
}
}  // namespace

// The flat colour that goes with each kind's painted button. A value outside the enum gets the
// same blue as Neutral.
Color ScreenKit::Fill(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Reward: return {0.96f, 0.71f, 0.16f, 1};
        case ButtonKind::Go: return {0.30f, 0.73f, 0.32f, 1};
        case ButtonKind::Neutral: return {0.24f, 0.52f, 0.90f, 1};
        case ButtonKind::Close: return {0.85f, 0.25f, 0.25f, 1};
    }
    return {0.24f, 0.52f, 0.90f, 1};
}

Color ScreenKit::Gold() { return {1.0f, 0.80f, 0.22f, 1}; }
Color ScreenKit::CardColor() { return {0.98f, 0.95f, 0.88f, 1}; }
Color ScreenKit::Ink() { return {0.22f, 0.17f, 0.14f, 1}; }

// Builds a dark layer at 62% opacity, with no sprite, that stretches over its parent and blocks
// what lies beneath. The returned rect is the one to build the screen's content under.
engine::ui::RectTransform* ScreenKit::ModalRoot(const std::string& name, engine::SceneObject* canvas, bool active) {
    engine::ui::Image* dim = UiBuilder::CreateImage(name, canvas, nullptr, {1080, 1920}, {0.05f, 0.04f, 0.10f, 0.62f});
    engine::ui::RectTransform* rt = UiBuilder::RectOf(dim->OwnerPtr());
    rt->fillScreen = true;
    rt->Stretch();
    dim->Owner().AddBehaviour<engine::ui::ModalBlocker>();
    dim->Owner().AddBehaviour<engine::ui::UiScreen>();  // its showing and hiding are happenings
    // Switched off last, once both behaviours are attached. The caller activates the root to show
    // the screen.
    if (!active) dim->Owner().SetActive(false);
    return rt;
}

engine::ui::Image* ScreenKit::Card(const std::string& name, engine::SceneObject* parent, Vector2 size, Vector2 position) {
    // The painted panel carries its own rim and shadow.
    engine::ui::Image* card = UiBuilder::CreateImage(name, parent, PanelSprite(), size, Color::White());
    // Placed from the parent's centre, so position {0, 0} puts the card in the middle. The other
    // builders here use the same anchor.
    UiBuilder::RectOf(card->OwnerPtr())->Place({0.5f, 0.5f}, position, size);
    // Slicing keeps the painted corners undistorted when the card is much wider or taller than its
    // picture.
    card->SetSliced(UiArt::SliceOf("ui/panel"));
    return card;
}

// The box height follows the font: size 60 gives a box 90 high, enough for one line. Text that
// needs several lines belongs in Body, where the caller sets the height.
engine::ui::Text* ScreenKit::Title(const std::string& name, engine::SceneObject* parent, const std::string& text,
                                   Vector2 position, float width, float fontSize) {
    engine::ui::Text* t = UiBuilder::CreateText(name, parent, text, fontSize, {width, fontSize * 1.5f}, Ink());
    UiBuilder::RectOf(t->OwnerPtr())->Place({0.5f, 0.5f}, position, {width, fontSize * 1.5f});
    return t;
}

engine::ui::Text* ScreenKit::Body(const std::string& name, engine::SceneObject* parent, const std::string& text,
                                  Vector2 position, Vector2 size, float fontSize) {
    engine::ui::Text* t = UiBuilder::CreateText(name, parent, text, fontSize, size, Ink());
    UiBuilder::RectOf(t->OwnerPtr())->Place({0.5f, 0.5f}, position, size);
    return t;
}

engine::ui::Button* ScreenKit::Button(const std::string& name, engine::SceneObject* parent, const std::string& label,
                                      ButtonKind kind, Vector2 position, Vector2 size, float fontSize) {
    // The one name picks the picture, its slice borders, their scale and the pressed picture.
    // Taking any of them from another name would make the button change shape when pressed.
    const std::string sprite = UiArt::ButtonName(KindColour(kind));
    engine::ui::Button* b = UiBuilder::CreateButton(name, parent, UiArt::Sprite(sprite), size, label, fontSize);
    UiBuilder::RectOf(b->OwnerPtr())->Place({0.5f, 0.5f}, position, size);
    if (auto* image = b->Owner().GetBehaviour<engine::ui::Image>())
        image->SetSliced(UiArt::SliceOf(sprite), UiArt::SliceScale(sprite, size));  // corners never overlap
    b->pressedSprite = UiArt::Pressed(sprite);
    // The label is found by the child name "Text"; without such a child the button keeps its
    // default text look. The outline grows with the font, so size 50 gets a width of 4.
    if (engine::SceneObject* text = b->Owner().FindChild("Text"))
        if (auto* t = text->GetBehaviour<engine::ui::Text>()) {
            t->color = Color::White();
            t->outlineColor = {0.1f, 0.08f, 0.05f, 0.85f};
            t->outlineWidth = fontSize * 0.08f;
        }
    b->Owner().AddBehaviour<services::Clicker>();
    return b;
}

// `position` is the point between coin and amount, not the centre of either. At font size 40 the
// coin is 44 wide and centred 64 to the left, covering -86 to -42; the text box is 200 wide and
// centred 64 to the right, covering -36 to 164. That leaves a gap of 6. The coin is a sibling
// named with "Icon" added, so hiding or moving the returned text does not affect it.
engine::ui::Text* ScreenKit::CoinAmount(const std::string& name, engine::SceneObject* parent, const std::string& amount,
                                        Vector2 position, float fontSize) {
    const float icon = fontSize * 1.1f;
    engine::ui::Image* coin = UiBuilder::CreateImage(name + "Icon", parent, CoinSprite(), {icon, icon}, Color::White());
    UiBuilder::RectOf(coin->OwnerPtr())->Place({0.5f, 0.5f}, {position.x - fontSize * 1.6f, position.y}, {icon, icon});
    // The coin is decoration and must not take taps meant for whatever lies under it.
    UiBuilder::RectOf(coin->OwnerPtr())->mouseFilter = engine::ui::MouseFilter::Ignore;
    engine::ui::Text* t = UiBuilder::CreateText(name, parent, amount, fontSize, {fontSize * 5, fontSize * 1.4f}, Gold());
    engine::ui::RectTransform* rt = UiBuilder::RectOf(t->OwnerPtr());
    rt->Place({0.5f, 0.5f}, {position.x + fontSize * 1.6f, position.y}, {fontSize * 5, fontSize * 1.4f});
    // Left alignment keeps the first digit beside the coin however long the amount is; centred
    // text would drift away from it when short.
    t->alignment = engine::ui::TextAnchor::MiddleLeft;
    t->outlineColor = {0.35f, 0.2f, 0.05f, 1};
    // A fixed width, unlike the button label's outline, so it looks heavier at small font sizes.
    t->outlineWidth = 4;
    return t;
}

}  // namespace screens
