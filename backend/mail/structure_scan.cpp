#include "mail/structure_scan.hpp"

#include <limits>

#include "common/ascii.hpp"
#include "mail/attachment_rule.hpp"

namespace korvanta {

std::vector<std::pair<std::uint32_t, std::optional<bool>>> scan_structure_response(std::string_view raw) {
  std::vector<std::pair<std::uint32_t, std::optional<bool>>> pairs;
  ReaderPosition pos{raw, 0, 0, false};
  bool fetch_mark = false;
  for (;;) {
    while (pos.offset < raw.size() && (raw[pos.offset] == ' ' || raw[pos.offset] == '\t' ||
                                       raw[pos.offset] == '\r' || raw[pos.offset] == '\n'))
      ++pos.offset;
    if (pos.offset >= raw.size()) break;
    std::size_t start = pos.offset;
    pos.depth = 0;
    auto node = read_response_item(pos);
    if (!node) {
      std::size_t lf = raw.find('\n', start);
      if (lf == std::string_view::npos) break;
      pos.offset = lf + 1;
      fetch_mark = false;
      continue;
    }
    if (fetch_mark && node->is_list()) {
      std::optional<std::uint32_t> uid;
      std::optional<bool> result;
      for (std::size_t i = 0; i + 1 < node->items.size(); i += 2) {
        auto key = node_text(node->items[i]);
        if (!key) continue;
        std::string k = ascii_uppercase(*key);
        if (k == "UID") {
          auto n = node_number(node->items[i + 1]);
          uid = n && *n <= std::numeric_limits<std::uint32_t>::max() ? std::optional<std::uint32_t>(*n)
                                                                      : std::nullopt;
        } else if (k == "BODY" || k == "BODYSTRUCTURE") {
          result = has_attachment(node->items[i + 1]);
        }
      }
      if (uid) pairs.emplace_back(*uid, result);
    }
    auto text = node_text(*node);
    fetch_mark = text && ascii_eq_ignore_case(*text, "FETCH");
  }
  return pairs;
}

}  // namespace korvanta
