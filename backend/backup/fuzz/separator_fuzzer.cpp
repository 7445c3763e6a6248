// libFuzzer target: the separator line of an MBOX record from any sender and Date text (the
// input's first line and the rest). Every line written is one line that the separator reader
// accepts, with a date of the four-digit-year asctime form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "backup/mbox_separator.hpp"
#include "backup/tests/separator_line.hpp"

namespace {

bool digits(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

// "Tue Dec 01 10:00:00 2026" at the end of the line, after a blank.
bool ends_with_asctime(std::string_view line) {
  if (line.size() < 25 || line[line.size() - 25] != ' ') return false;
  std::string_view d = line.substr(line.size() - 24);
  return d[3] == ' ' && d[7] == ' ' && d[10] == ' ' && d[13] == ':' && d[16] == ':' && d[19] == ' ' &&
         (d[8] == ' ' || digits(d.substr(8, 1))) && digits(d.substr(9, 1)) && digits(d.substr(11, 2)) &&
         digits(d.substr(14, 2)) && digits(d.substr(17, 2)) && digits(d.substr(20, 4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t lf = input.find('\n');
  std::string_view sender = input.substr(0, lf);
  std::string_view date = lf == std::string_view::npos ? std::string_view() : input.substr(lf + 1);
  std::string line = "From " + korvanta::backup::mbox_from_line(sender, date);
  if (line.find_first_of("\r\n") != std::string::npos || !ends_with_asctime(line) ||
      !korvanta::backup::is_separator_line(line))
    __builtin_trap();
  return 0;
}
