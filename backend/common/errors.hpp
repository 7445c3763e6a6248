#pragma once
#include <stdexcept>
#include <string>

#include "common/failure_text.hpp"

namespace korvanta {

// A failure whose text reaches the page unchanged as the command's error.
class CommandError : public std::runtime_error {
 public:
  explicit CommandError(const std::string& text) : std::runtime_error(text) {}
  // The failure as the page reads it.
  explicit CommandError(const Failure& failure) : std::runtime_error(failure_text(failure)) {}
};

}  // namespace korvanta
