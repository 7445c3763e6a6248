#pragma once
// The body of a page-scheme answer as an input stream for WebKit.
//
// WebKit reads an answer's stream in 8 KiB pieces, one asynchronous read after the other, and hands
// each piece to the web process as it arrives. A memory stream completes every such read in a later
// turn of the event loop, so that a 4 MiB answer costs 512 turns of the loop that also draws every
// window. This stream completes a read at once, inside the call, for up to kPiecesPerTurn pieces in
// a row; then it lets one turn of the loop pass (so that the nesting of the reads stays bounded and
// other work of the loop gets its share) and goes on.
#include <gio/gio.h>

#include <string>

namespace korvanta {

// Pieces read at once before a turn of the event loop lets other work in: 2 MiB in WebKit's pieces.
inline constexpr int kPiecesPerTurn = 256;

// A stream over `body` (owned by the stream); the caller holds the only reference.
GInputStream* answer_stream_new(std::string body);

}  // namespace korvanta
