// What the game scene's screens are built from, so they look alike: the rounded card over a
// dimmed board, the buttons by purpose (gold for rewards, green for go, blue for neutral, red only
// for closing), the coin amount with its icon, the title and body texts.
//
// Contract: called by the scene builders while a scene is built; every object gets the name the
// caller gives it (the field that holds it), so scripts tap it by that name. Sizes are in canvas
// units of the 1080x1920 reference. Every button made here carries a Clicker.
#pragma once

#include <string>

#include "engine/data/Math.h"
#include "engine/draw/Sprite.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace screens {

enum class ButtonKind { Reward, Go, Neutral, Close };

class ScreenKit {
public:
    ScreenKit() = delete;

    static engine::Color Fill(ButtonKind kind);
    static engine::Color Gold();
    static engine::Color CardColor();
    static engine::Color Ink();

    // A full-window dim that takes every press (a modal screen's root), inactive when `active` is false.
    static engine::ui::RectTransform* ModalRoot(const std::string& name, engine::SceneObject* canvas, bool active);
    // A rounded card centred in its parent, with a darker rim and a soft shadow.
    static engine::ui::Image* Card(const std::string& name, engine::SceneObject* parent, engine::Vector2 size,
                                   engine::Vector2 position = {0, 0});
    static engine::ui::Text* Title(const std::string& name, engine::SceneObject* parent, const std::string& text,
                                   engine::Vector2 position, float width, float fontSize = 84);
    static engine::ui::Text* Body(const std::string& name, engine::SceneObject* parent, const std::string& text,
                                  engine::Vector2 position, engine::Vector2 size, float fontSize = 48);
    // A rounded button with a label, centred at `position` in its parent; with a Clicker.
    static engine::ui::Button* Button(const std::string& name, engine::SceneObject* parent, const std::string& label,
                                      ButtonKind kind, engine::Vector2 position, engine::Vector2 size, float fontSize = 56);
    // A coin icon with an amount beside it; returns the amount's text (named `name`).
    static engine::ui::Text* CoinAmount(const std::string& name, engine::SceneObject* parent, const std::string& amount,
                                        engine::Vector2 position, float fontSize = 64);
    static engine::SpritePtr PanelSprite();
    static engine::SpritePtr ButtonSprite();
    static engine::SpritePtr CoinSprite();
    static engine::SpritePtr StarSprite();
};

}  // namespace screens
