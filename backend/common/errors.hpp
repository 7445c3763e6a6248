#pragma once
#include <stdexcept>
#include <string>

namespace korvanta {

// A failure whose text reaches the page unchanged as the command's error.
class CommandError : public std::runtime_error {
 public:
  explicit CommandError(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace korvanta
