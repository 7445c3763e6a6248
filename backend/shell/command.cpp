/*
 * Reads the arguments of a command call out of its JSON and turns missing or mistyped values into
 * ArgumentError. Required readers go through value_arg, optional ones call find directly, and both
 * report through fail, which names the key and the command. The command name has to be set before
 * the body runs, or these messages carry an empty one.
 */
#include "shell/command.hpp"

#include <fmt/format.h>

namespace korvanta {

std::string command_not_found_text(std::string_view name) { return fmt::format("command {} not found", name); }

std::optional<std::string> CommandContext::header(const std::string& name) const {
  auto it = headers_.find(name);
  if (it == headers_.end()) return std::nullopt;
  return it->second;
}

// Gives null both for an absent key and for arguments that are not an object; the pointer aims
// into args_ and lives no longer than the context.
const Json* CommandContext::find(std::string_view key) const {
  if (!args_.is_object()) return nullptr;
  auto it = args_.find(std::string(key));
  return it == args_.end() ? nullptr : &*it;
}

void CommandContext::fail(std::string_view key, std::string_view problem) const {
  throw ArgumentError(fmt::format("invalid args `{}` for command `{}`: {}", key, command_, problem));
}

// A key that is present with a null value passes here, so string_arg then fails with "invalid
// type: null, expected a string".
const Json& CommandContext::value_arg(std::string_view key) const {
  const Json* v = find(key);
  if (!v) fail(key, fmt::format("command {} missing required key {}", command_, key));
  return *v;
}

std::string CommandContext::string_arg(std::string_view key) const {
  const Json& v = value_arg(key);
  if (!v.is_string()) fail(key, fmt::format("invalid type: {}, expected a string", v.type_name()));
  return v.get<std::string>();
}

std::string CommandContext::path_arg(std::string_view key) const {
  std::string text = string_arg(key);
  // A std::string keeps an embedded NUL, so the search covers the text beyond it too.
  if (text.find('\0') != std::string::npos) fail(key, "a path must not hold a NUL character");
  return text;
}

bool CommandContext::bool_arg(std::string_view key) const {
  const Json& v = value_arg(key);
  if (!v.is_boolean()) fail(key, fmt::format("invalid type: {}, expected a boolean", v.type_name()));
  return v.get<bool>();
}

const Json& CommandContext::array_arg(std::string_view key) const {
  const Json& v = value_arg(key);
  if (!v.is_array()) fail(key, fmt::format("invalid type: {}, expected a sequence", v.type_name()));
  return v;
}

std::optional<std::string> CommandContext::optional_string_arg(std::string_view key) const {
  const Json* v = find(key);
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_string()) fail(key, fmt::format("invalid type: {}, expected a string", v->type_name()));
  return v->get<std::string>();
}

std::optional<bool> CommandContext::optional_bool_arg(std::string_view key) const {
  const Json* v = find(key);
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_boolean()) fail(key, fmt::format("invalid type: {}, expected a boolean", v->type_name()));
  return v->get<bool>();
}

}  // namespace korvanta
