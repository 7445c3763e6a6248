/*
 * Packs a command's outcome into status, content type and body; whether the JSON value is binary
 * decides between raw bytes and JSON text.
 */
#include "desktop/command_answer.hpp"

#include <cstdint>
#include <vector>

#include "common/json_call.hpp"
#include "desktop/owned_bytes.hpp"

namespace korvanta {

CommandAnswer answer_of(Json result) {
  if (!result.is_binary()) return {200, "application/json", owned_bytes(json_text(result))};
  return {200, "application/octet-stream", owned_bytes(std::vector<std::uint8_t>(std::move(result.get_binary())))};
}

CommandAnswer refusal_of(const std::string& error) { return {400, "text/plain; charset=utf-8", owned_bytes(error)}; }

}  // namespace korvanta
