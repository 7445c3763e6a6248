#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.hpp"
#include "common/json.hpp"

namespace korvanta {

// Settles one page call exactly once, with a JSON result or an error text.
class Responder {
 public:
  virtual ~Responder() = default;
  virtual void resolve(Json result) = 0;
  virtual void reject(const std::string& error) = 0;
};

struct Invocation {
  std::string label;  // the calling window, taken from the web view that sent the call
  std::string command;
  Json args = Json::object();
  std::shared_ptr<Responder> responder;
  // A call whose body is raw bytes: the body as the page sent it and the request's headers, with
  // names in lower case. Absent for JSON calls, whose arguments are `args`.
  std::shared_ptr<const std::string> body;
  std::map<std::string, std::string> headers;
};

// An argument that is missing or of the wrong JSON type; raised before a body does any work.
class ArgumentError : public CommandError {
 public:
  using CommandError::CommandError;
};

// What a command body sees: the calling window and its arguments. A body gets the state it works
// on from the list that holds it.
class CommandContext {
 public:
  CommandContext(std::string label, Json args) : label_(std::move(label)), args_(std::move(args)) {}

  const std::string& label() const { return label_; }
  const Json& args() const { return args_; }

  // Required arguments of a given JSON type.
  std::string string_arg(std::string_view key) const;
  // A text argument that names a file or folder; one that holds a NUL is an argument error, since
  // the file calls would read it only up to the NUL.
  std::string path_arg(std::string_view key) const;
  bool bool_arg(std::string_view key) const;
  const Json& array_arg(std::string_view key) const;
  // Optional arguments: missing or null gives nothing; another type is an argument error.
  std::optional<std::string> optional_string_arg(std::string_view key) const;
  std::optional<bool> optional_bool_arg(std::string_view key) const;
  // Any JSON value; missing is an argument error.
  const Json& value_arg(std::string_view key) const;
  // A record read by `reader` (which throws std::invalid_argument with its message); missing or a
  // refused record is an argument error carrying the reader's message. The optional form gives
  // nothing for a missing or null value.
  template <class Reader>
  auto record_arg(std::string_view key, Reader reader) const {
    return read_with(key, value_arg(key), reader);
  }
  template <class Reader>
  auto optional_record_arg(std::string_view key, Reader reader) const
      -> std::optional<decltype(reader(std::declval<const Json&>()))> {
    const Json* v = find(key);
    if (!v || v->is_null()) return std::nullopt;
    return read_with(key, *v, reader);
  }

  void set_command_name(std::string name) { command_ = std::move(name); }

  // The raw body of a byte call, or null for a JSON call; a request header by its lower-case name.
  // A body answers raw bytes by returning Json::binary.
  const std::string* raw_body() const { return body_.get(); }
  std::optional<std::string> header(const std::string& name) const;
  void set_raw_request(std::shared_ptr<const std::string> body, std::map<std::string, std::string> headers) {
    body_ = std::move(body);
    headers_ = std::move(headers);
  }

 private:
  const Json* find(std::string_view key) const;
  [[noreturn]] void fail(std::string_view key, std::string_view problem) const;
  template <class Reader>
  auto read_with(std::string_view key, const Json& value, Reader reader) const {
    try {
      return reader(value);
    } catch (const std::invalid_argument& e) {
      fail(key, e.what());
    }
  }

  std::string label_;
  Json args_;
  std::string command_;
  std::shared_ptr<const std::string> body_;
  std::map<std::string, std::string> headers_;
};

using CommandBody = std::function<Json(CommandContext&)>;

enum class Runs { Sync, Task };

// The label of the program's main window, the one a command may be called from unless its entry
// names other windows.
inline constexpr std::string_view kMainWindow = "main";

struct CommandEntry {
  std::string name;
  Runs runs;
  CommandBody body;
  // The windows whose pages may call it, by their labels (exactly, letter case included).
  std::vector<std::string_view> windows{kMainWindow};
};

using CommandList = std::vector<CommandEntry>;

// The error text of the shell for a name that is no command.
std::string command_not_found_text(std::string_view name);

}  // namespace korvanta
