#pragma once
#include <cstdint>
#include <vector>

namespace korvanta {

// The default window icon, 32 × 32 RGBA (4,096 bytes): the envelope of the logo, drawn from its
// three blues with white fold lines on a transparent ground.
std::vector<std::uint8_t> default_window_icon();

}  // namespace korvanta
