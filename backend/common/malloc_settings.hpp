#pragma once
// How the C library's allocator keeps the program's memory: set once by each program, before any
// thread begins.

namespace korvanta {

// Every thread allocates from one shared pool (each still keeps its own small cache): by default
// each thread that allocates may get a pool of its own, and what a pool once held stays with the
// process though nothing in it is used: a backup run hashes files and reads its manifest on threads
// of their own, whose pools kept about a quarter of a run's peak memory at a hundred thousand
// messages.
//
// Blocks of up to 32 MiB stay in the heap for reuse: read answers of up to 16 MiB come and go many
// times a second. Kept in the heap they cost a copy; mapped afresh each time, every page costs a
// fault, which on a virtual machine can be ten times the copy.
void set_malloc_settings();

}  // namespace korvanta
