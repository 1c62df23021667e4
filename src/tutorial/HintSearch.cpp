// The installed hint search.
#include "tutorial/HintSearch.h"

namespace tutorial {

thread_local HintSearch* HintSearch::provider = nullptr;

}  // namespace tutorial
