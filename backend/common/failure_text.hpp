#pragma once
#include <string>

#include "common/expected.hpp"

namespace korvanta {

// The text the page reads for a failure: its own text behind the mark of its kind, where the
// kind has one (a broken connection, a full disk, saves that stopped the run, a refused
// certificate).
std::string failure_text(const Failure& failure);

}  // namespace korvanta
