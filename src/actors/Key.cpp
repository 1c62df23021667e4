// The key: placed like any item, but only its particle part floats.
#include "actors/Key.h"

namespace actors {

void Key::OnStart() { StaticItem::OnStart(); }

engine::Routine Key::DoMoveIE() { return FloatIE(particleTf); }

}  // namespace actors
