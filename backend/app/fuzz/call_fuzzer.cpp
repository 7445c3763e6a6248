// libFuzzer target: the text of a page's call as the command channel, the page scheme, the read
// route and the driver read it (the nesting bound, the parser, the answer writer) and every
// argument reader of the commands over the arguments it carries. None of them may crash, hang or
// recurse without bound on any input.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>

#include "common/json_call.hpp"
#include "common/record_reader.hpp"
#include "mail/account_config.hpp"
#include "model/job_options.hpp"
#include "model/job_type.hpp"
#include "model/local_destination.hpp"
#include "shell/command.hpp"

namespace {

using korvanta::CommandContext;

void read_quietly(const std::function<void()>& read) {
  try {
    read();
  } catch (const std::exception&) {
  }
}

void read_arguments(const CommandContext& ctx) {
  read_quietly([&] { ctx.string_arg("path"); });
  read_quietly([&] { ctx.path_arg("path"); });
  read_quietly([&] { ctx.bool_arg("unsaved"); });
  read_quietly([&] { ctx.array_arg("list"); });
  read_quietly([&] { ctx.optional_string_arg("locale"); });
  read_quietly([&] { ctx.optional_bool_arg("guess"); });
  read_quietly([&] { ctx.record_arg("source", korvanta::read_account_config); });
  read_quietly([&] { ctx.optional_record_arg("localDestination", korvanta::read_local_destination_config); });
  read_quietly([&] { ctx.record_arg("jobType", korvanta::read_job_type_word); });
  read_quietly([&] { ctx.record_arg("options", korvanta::read_job_options_record); });
  read_quietly([&] { ctx.optional_record_arg("minSizeKb", korvanta::read_u32); });
  read_quietly([&] { ctx.record_arg("offset", korvanta::read_u64); });
  read_quietly([&] { ctx.record_arg("len", korvanta::read_u32); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  korvanta::CallText call = korvanta::parse_call_text(text);
  if (call.refusal) return 0;
  const korvanta::Json& message = call.value;
  korvanta::json_text(message);
  korvanta::Json args = message.is_object() ? message.value("args", korvanta::Json::object()) : message;
  CommandContext ctx("main", args);
  ctx.set_command_name("start_job");
  read_arguments(ctx);
  return 0;
}
