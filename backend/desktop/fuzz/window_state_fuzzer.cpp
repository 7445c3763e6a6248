// libFuzzer target: the text of a window-state file, as another program or a damaged disk may
// leave it. Reading it must not crash; every state it gives has a size, none is of a denied label,
// and the screen test of each stays defined however far off its numbers are.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "desktop/window_state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  static const std::vector<korvanta::ScreenArea> screens = {{0, 0, 1920, 1080}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}};
  for (const auto& [label, state] : korvanta::window_states_from_text(text, {"print"})) {
    if (label == "print" || state.width <= 0 || state.height <= 0) std::abort();
    (void)korvanta::lies_on_a_screen(state, screens);
  }
  return 0;
}
