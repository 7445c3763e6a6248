#pragma once
#include <glib.h>

#include <string>

#include "common/json.hpp"

namespace korvanta {

// A command's answer as the body of an HTTP answer: raw bytes as "application/octet-stream"
// (taken over, not copied), any other result as its JSON text, a failure as its text with status
// 400. The body belongs to whoever sends the answer.
struct CommandAnswer {
  int status;
  const char* type;
  GBytes* body;
};

CommandAnswer answer_of(Json result);
CommandAnswer refusal_of(const std::string& error);

}  // namespace korvanta
