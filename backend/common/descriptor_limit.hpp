#pragma once
// The number of descriptors a process may hold open.

namespace korvanta {

// Raises the soft limit to the hard one: many open connections, files and pipes, and an archive's
// listing that holds each folder of a source folder open until its files are packed, must not
// make the program's own file work fail.
void raise_descriptor_limit();

}  // namespace korvanta
