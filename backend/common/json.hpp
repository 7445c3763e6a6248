#pragma once
// One JSON type for the whole back end. Results keep their keys in the order they are written,
// because the pages and stored records rely on fixed key orders.
#include <nlohmann/json.hpp>

#include <optional>

namespace korvanta {
using Json = nlohmann::ordered_json;

// The value, or JSON null when it is absent.
template <class T>
Json json_or_null(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}
}  // namespace korvanta
