#pragma once
// How the C library's allocator keeps the memory of the program's threads.

namespace korvanta {

// Makes every thread allocate from one shared pool (each still keeps its own small cache), before
// any thread begins. By default each thread that allocates may get a pool of its own, and what a
// pool once held stays with the process though nothing in it is used: a backup run hashes files
// and reads its manifest on threads of their own, whose pools kept about a quarter of a run's peak
// memory at a hundred thousand messages.
void share_malloc_arenas();

}  // namespace korvanta
