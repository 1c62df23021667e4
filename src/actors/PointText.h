// The number in an actor's power badge, until the UI text component exists.
//
// Contract: a template builder adds it to the badge's text object, whose parent object is the
// whole badge, and sets the actor's `pointTxt` to it. Actors write `text`; showing or hiding the
// badge is done on the parent object. The renderer and tests read `text`.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace actors {

class PointText : public engine::Behaviour {
public:
    std::string text;
};

}  // namespace actors
