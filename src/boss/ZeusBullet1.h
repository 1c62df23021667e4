// What of the boss hits the hero: on contact with the hero's collider the hero guards, and a
// pooled projectile goes back to the pool.
//
// Contract: authored on an object with a trigger collider and a Rigidbody2D (the boss's strike
// figure carries one with bulletType 2, so it is never pooled). The engine's bodies are moved by
// code only, so the launch velocity Setup gives is applied here every frame. Nothing in the game
// calls Setup; it stays for projectiles that future content may launch.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/data/Math.h"
#include "engine/scene/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace boss {

class ZeusBullet1 : public engine::Behaviour {
public:
    float speed = 10;

private:
    engine::Ref<engine::Rigidbody2D> rigidbody2;

public:
    // 1: a pooled projectile; any other value: an object that stays where it was authored.
    int bulletType = 1;

    // Launches along `direction` and turns the object to face it.
    void Setup(engine::Vector2 direction);

    engine::Vector2 Velocity() const { return velocity; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider2D& other) override;

private:
    engine::Vector2 velocity;
};

}  // namespace boss
