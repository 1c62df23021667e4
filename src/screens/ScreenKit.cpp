// The shared look of the game scene's screens.
#include "screens/ScreenKit.h"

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

namespace {
// Rounded shapes are painted once by the app's painter under these names (a white shape the
// image colours); without a painter they draw as flat rectangles.
constexpr float kCorner = 60;  // about 6 % of the short side
}  // namespace

engine::SpritePtr ScreenKit::PanelSprite() {
    static const engine::SpritePtr sprite = engine::Sprite::Create("ui_panel", {2.4f, 2.4f});
    return sprite;
}
engine::SpritePtr ScreenKit::ButtonSprite() {
    static const engine::SpritePtr sprite = engine::Sprite::Create("ui_button", {2.4f, 1.2f});
    return sprite;
}
engine::SpritePtr ScreenKit::CoinSprite() {
    static const engine::SpritePtr sprite = engine::Sprite::Create("ui_coin", {1, 1});
    return sprite;
}
engine::SpritePtr ScreenKit::StarSprite() {
    static const engine::SpritePtr sprite = engine::Sprite::Create("ui_star", {1, 1});
    return sprite;
}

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

engine::ui::RectTransform* ScreenKit::ModalRoot(const std::string& name, engine::SceneObject* canvas, bool active) {
    engine::ui::Image* dim = UiBuilder::CreateImage(name, canvas, nullptr, {1080, 1920}, {0.05f, 0.04f, 0.10f, 0.62f});
    engine::ui::RectTransform* rt = UiBuilder::RectOf(dim->OwnerPtr());
    rt->fillScreen = true;
    rt->Stretch();
    dim->Owner().AddBehaviour<engine::ui::ModalBlocker>();
    dim->Owner().AddBehaviour<engine::ui::UiScreen>();  // its showing and hiding are happenings
    if (!active) dim->Owner().SetActive(false);
    return rt;
}

engine::ui::Image* ScreenKit::Card(const std::string& name, engine::SceneObject* parent, Vector2 size, Vector2 position) {
    // Shadow and rim are the card's first children, drawn beneath its face.
    engine::ui::Image* shadow = UiBuilder::CreateImage(name + "Shadow", parent, PanelSprite(), {size.x + 8, size.y + 8},
                                                       {0, 0, 0, 0.28f});
    UiBuilder::RectOf(shadow->OwnerPtr())->Place({0.5f, 0.5f}, {position.x + 6, position.y - 16}, {size.x + 8, size.y + 8});
    shadow->SetSliced({kCorner, kCorner, kCorner, kCorner});
    UiBuilder::RectOf(shadow->OwnerPtr())->mouseFilter = engine::ui::MouseFilter::Ignore;
    engine::ui::Image* rim = UiBuilder::CreateImage(name + "Rim", parent, PanelSprite(), {size.x + 12, size.y + 12},
                                                    {0.55f, 0.40f, 0.26f, 1});
    UiBuilder::RectOf(rim->OwnerPtr())->Place({0.5f, 0.5f}, position, {size.x + 12, size.y + 12});
    rim->SetSliced({kCorner, kCorner, kCorner, kCorner});
    engine::ui::Image* card = UiBuilder::CreateImage(name, parent, PanelSprite(), size, CardColor());
    UiBuilder::RectOf(card->OwnerPtr())->Place({0.5f, 0.5f}, position, size);
    card->SetSliced({kCorner, kCorner, kCorner, kCorner});
    return card;
}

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
    engine::ui::Button* b = UiBuilder::CreateButton(name, parent, ButtonSprite(), size, label, fontSize);
    UiBuilder::RectOf(b->OwnerPtr())->Place({0.5f, 0.5f}, position, size);
    if (auto* image = b->Owner().GetBehaviour<engine::ui::Image>()) {
        image->color = Fill(kind);
        image->SetSliced({kCorner * 0.8f, kCorner * 0.8f, kCorner * 0.8f, kCorner * 0.8f});
    }
    if (engine::SceneObject* text = b->Owner().FindChild("Text"))
        if (auto* t = text->GetBehaviour<engine::ui::Text>()) {
            t->color = Color::White();
            t->outlineColor = {0, 0, 0, 0.45f};
            t->outlineWidth = 3;
        }
    b->Owner().AddBehaviour<services::Clicker>();
    return b;
}

engine::ui::Text* ScreenKit::CoinAmount(const std::string& name, engine::SceneObject* parent, const std::string& amount,
                                        Vector2 position, float fontSize) {
    const float icon = fontSize * 1.1f;
    engine::ui::Image* coin = UiBuilder::CreateImage(name + "Icon", parent, CoinSprite(), {icon, icon}, Gold());
    UiBuilder::RectOf(coin->OwnerPtr())->Place({0.5f, 0.5f}, {position.x - fontSize * 1.6f, position.y}, {icon, icon});
    UiBuilder::RectOf(coin->OwnerPtr())->mouseFilter = engine::ui::MouseFilter::Ignore;
    engine::ui::Text* t = UiBuilder::CreateText(name, parent, amount, fontSize, {fontSize * 5, fontSize * 1.4f}, Gold());
    engine::ui::RectTransform* rt = UiBuilder::RectOf(t->OwnerPtr());
    rt->Place({0.5f, 0.5f}, {position.x + fontSize * 1.1f, position.y}, {fontSize * 5, fontSize * 1.4f});
    t->alignment = engine::ui::TextAnchor::MiddleLeft;
    t->outlineColor = {0.35f, 0.2f, 0.05f, 1};
    t->outlineWidth = 4;
    return t;
}

}  // namespace screens
