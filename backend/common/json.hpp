#pragma once
// One JSON type for the whole back end. Results keep their keys in the order they are written,
// because the pages and stored records rely on fixed key orders.
#include <nlohmann/json.hpp>

namespace korvanta {
using Json = nlohmann::ordered_json;
}
