// Placeholder of the resource registry; filled in by its own change.
#pragma once

namespace engine {

class Resources {};

}  // namespace engine
