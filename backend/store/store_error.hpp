#pragma once
#include <stdexcept>
#include <string>

namespace korvanta {

// A failure of the local store: the step that failed and the library's or parser's words.
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace korvanta
