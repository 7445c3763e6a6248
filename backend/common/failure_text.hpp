#pragma once
#include <string>

#include "common/expected.hpp"
#include "common/failure_codes.hpp"

namespace korvanta {

// The text the page reads for a failure, written from its kind and details: the code of its kind
// where the kind has one (with its detail or folder after ":"), the form of an archive that cannot
// be opened, a broken connection's mark, else its step and text.
std::string failure_text(const Failure& failure);

// The failure's own words, without the mark of its kind: its sentence and its step, if any, before
// its text. A failure told inside another one's text is told in these.
std::string failure_words(const Failure& failure);

}  // namespace korvanta
