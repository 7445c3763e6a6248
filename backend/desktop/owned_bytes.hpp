#pragma once
#include <glib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace korvanta {

// Bytes handed to GLib without a copy: the GBytes owns the container and frees it with itself.
template <class Container>
GBytes* owned_bytes(Container bytes) {
  auto* held = new Container(std::move(bytes));
  return g_bytes_new_with_free_func(held->data(), held->size(), [](gpointer data) { delete static_cast<Container*>(data); },
                                    held);
}

}  // namespace korvanta
