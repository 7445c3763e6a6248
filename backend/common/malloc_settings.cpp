#include "common/malloc_settings.hpp"

#include <malloc.h>

namespace korvanta {

void set_malloc_settings() {
  ::mallopt(M_ARENA_MAX, 1);
  ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  ::mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
}

}  // namespace korvanta
