#include "common/malloc_arenas.hpp"

#include <malloc.h>

namespace korvanta {

void share_malloc_arenas() { ::mallopt(M_ARENA_MAX, 1); }

}  // namespace korvanta
