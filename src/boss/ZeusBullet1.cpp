// The boss's hit on the hero, and the flight of a launched projectile.
#include "boss/ZeusBullet1.h"

#include <cmath>

#include "actors/PlayerController.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "services/ObjectPool.h"

namespace boss {

void ZeusBullet1::OnCreate() { rigidbody2 = Owner().GetBehaviour<engine::Rigidbody2D>(); }

void ZeusBullet1::Setup(engine::Vector2 direction) {
    velocity = {speed * direction.x, speed * direction.y};
    Owner().SetRotation(std::atan2(direction.y, direction.x) * 57.29578f);
}

void ZeusBullet1::OnUpdate() {
    // Without a body there is nothing to fly; an unlaunched strike keeps its place.
    if (!rigidbody2 || (velocity.x == 0 && velocity.y == 0)) return;
    const float dt = GetWorld().Time().deltaTime;
    engine::Vector3 p = Owner().Position();
    p.x += velocity.x * dt;
    p.y += velocity.y * dt;
    Owner().SetPosition(p);
}

void ZeusBullet1::OnTriggerEnter(engine::Collider2D& other) {
    if (!other.Owner().CompareTag("Player")) return;
    if (bulletType == 1) {
        if (services::ObjectPool* pool = services::ObjectPool::Instance()) pool->ReleaseObject(&Owner());
    }
    if (actors::PlayerController* hero = actors::PlayerController::instance) hero->Guard();
}

}  // namespace boss
