#pragma once
// The keys of the answers the back end gives the pages, as backend/common/answer_shapes.json
// spells them once for both sides: the back end's tests hold what it writes to them, the page's
// tests what its types declare. A key ending in "?" is one the page takes as optional (older
// answers lack it); the back end writes it all the same, unless the record has none of it.
#include <string>
#include <vector>

#include "common/json.hpp"

namespace korvanta::testkit {

// Every key of the shape, in order, without the "?".
std::vector<std::string> answer_keys(const std::string& shape);

// The keys of a JSON object, in the order it holds them.
std::vector<std::string> object_keys(const Json& object);

}  // namespace korvanta::testkit
