// Instance ids and life tokens.
#include "engine/scene/Object.h"

namespace engine {

namespace {
thread_local int g_nextInstanceId = 1;
}

int Object::NextInstanceId() { return g_nextInstanceId++; }

Object::Object() : instanceId_(NextInstanceId()), token_(std::make_shared<LifeToken>()) { token_->object = this; }

Object::~Object() { token_->object = nullptr; }

}  // namespace engine
