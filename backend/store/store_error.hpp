#pragma once
#include <stdexcept>
#include <string>

namespace korvanta {

// A failure of the local store: the step that failed and the library's or parser's words, with the
// library's result code when the library failed (0 otherwise).
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& text, int code = 0) : std::runtime_error(text), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace korvanta
