#pragma once
// The answers the back end gives the pages, as backend/common/answer_shapes.json spells them once
// for both sides: each shape's keys in order with their types in the page's notation ("number",
// "string[]", "FolderDetail[]", "string | null"), and the types the page names whose members no
// shape spells ("named": "string" or "object"). The back end's tests hold what it writes to them,
// the page's tests what its types declare. A key ending in "?" is one the page takes as optional
// (older answers lack it); the back end writes it all the same, unless the record has none of it.
// "version" goes up with every change of a shape; a file of another version is refused.
#include <string>
#include <vector>

#include "common/json.hpp"

namespace korvanta::testkit {

// Every key of the shape, in order, without the "?".
std::vector<std::string> answer_keys(const std::string& shape);

// What of `answer` does not fit the shape, one line each ("folders[2]: 7 is not string"): a
// required key missing, a key the shape has not, a value of another type. Empty when it fits.
std::vector<std::string> answer_problems(const Json& answer, const std::string& shape);

// The keys of a JSON object, in the order it holds them.
std::vector<std::string> object_keys(const Json& object);

}  // namespace korvanta::testkit
