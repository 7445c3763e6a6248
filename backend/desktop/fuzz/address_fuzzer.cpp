// libFuzzer target: an address as a link in a mail may give it, read by the shell-open rule and
// rebuilt as a mail link. Neither may crash or take more than one pass; a rebuilt link stays
// within the shell's bound, carries no fragment and no field but subject, body, cc and bcc, and
// reads back as itself (nothing in it is read differently a second time).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/shell_open_rule.hpp"
#include "desktop/mail_link.hpp"

namespace {

void check_fields(std::string_view link) {
  auto question = link.find('?');
  if (question == std::string_view::npos) return;
  std::string_view query = link.substr(question + 1);
  for (std::size_t start = 0; start <= query.size();) {
    auto end = std::min(query.find('&', start), query.size());
    if (!korvanta::is_kept_mailto_field(query.substr(start, end - start))) std::abort();
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  (void)korvanta::matches_shell_open_rule(text);
  auto link = korvanta::mail_link_target("mailto:" + text);
  if (!link) return 0;
  if (!link->starts_with("mailto:") || link->size() > korvanta::kShellAddressLimit ||
      link->find('#') != std::string::npos)
    std::abort();
  check_fields(*link);
  if (korvanta::mail_link_target(*link) != link) std::abort();
  return 0;
}
