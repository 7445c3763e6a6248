#pragma once
#include <filesystem>
#include <string>

namespace korvanta {

// Hands an address (file://, https://, mailto:, …) to the desktop's default handler for it,
// through GIO, never through a shell. Returns once the handler has been started; throws
// std::runtime_error with GIO's text when none can take it.
void open_with_default_handler(const std::string& uri);

// The file:// address of a local path, made absolute against the current folder (links are not
// resolved).
std::string file_uri(const std::filesystem::path& path);

}  // namespace korvanta
