/*
 * Reads the copy tool's output one line at a time into a RunProgress and, separately, an
 * ImapsyncSummary. For the progress, classify turns the line into one LogEvent through an ordered
 * series of tests, where the first match decides, and handle_imapsync_line applies it. Apart from
 * the compiled patterns nothing is kept here: what carries over between lines lies in the
 * progress, folder pairs and summary the caller passes in. No lock is taken either, so the caller
 * guards the progress, as the migration run does with with_progress. Counts stop at the 64-bit
 * maximum instead of wrapping.
 */
#include "migration/log_parser.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/ascii.hpp"
#include "common/hex.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

using u64 = std::uint64_t;
constexpr u64 kU64Max = std::numeric_limits<u64>::max();

// Other also covers blank lines and a skipped count of 0, so it does not mean that the text was
// unknown.
enum class Kind {
  FolderStart,
  MessageCopied,
  BytesCopied,
  SourceFolderSize,
  SourceMessageCount,
  SourceTotalSize,
  AlreadySynced,
  TotalBytesTransferred,
  ParsingHeaders,
  DestinationFolderCount,
  MessagesSkipped,
  Warning,
  Error,
  Other,
  TransferEnded,
};

// One line read as an event; which fields carry values depends on the kind.
struct LogEvent {
  Kind kind = Kind::Other;
  std::string folder{};     // FolderStart's source, and every other folder
  std::string destination{};  // FolderStart
  std::string text{};       // Warning, Error
  u64 index = 0, total = 0; // FolderStart
  u64 count = 0;            // counts, sizes and copied bytes
  // Both stay 0 when the line has no "left/all msgs left" figure; apply_message_copied then counts
  // the message by itself.
  u64 left = 0, in_all = 0; // MessageCopied
  u64 messages = 0;         // SourceFolderSize
  bool dry_run = false;     // MessageCopied: only found to copy, by a dry run
};

// Compares with the headroom before adding, since an unsigned sum would wrap to a small count:
// with a = kU64Max - 1 and b = 5 the headroom is 1, so the result is kU64Max.
u64 saturating_add(u64 a, u64 b) { return b > kU64Max - a ? kU64Max : a + b; }

// A captured number; one that does not parse as an unsigned decimal of `limit` counts as 0.
u64 number(std::string_view digits, u64 limit = kU64Max) {
  auto value = parse_decimal_u64(digits);
  // A value above the limit becomes 0, not the limit: under kU32Max, "4294967296" reads as 0.
  return value && *value <= limit ? *value : 0;
}
constexpr u64 kU32Max = std::numeric_limits<std::uint32_t>::max();

// A folder name as the tool prints it, taken back: each "\xHH" it wrote for a backslash, a
// bracket or a control byte is that byte again; any other text stays as it is.
std::string folder_name(std::string_view shown) {
  std::string name;
  name.reserve(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // The bound i + 3 < size makes sure both digits exist before they are read, so a cut-off "\x5"
    // at the end stays as text.
    int high = i + 3 < shown.size() && shown[i] == '\\' && shown[i + 1] == 'x' ? hex_digit_value(shown[i + 2]) : -1;
    int low = high >= 0 ? hex_digit_value(shown[i + 3]) : -1;
    if (low < 0) {
      name += shown[i];
      continue;
    }
    // "A\x5cB" gives the digits 5 and 12, so 5 * 16 + 12 = 92, a backslash. The scan goes on in
    // the input after the escape, so a decoded backslash never starts a new escape: "\x5cx41"
    // becomes "\x41" and stops there.
    name += static_cast<char>(high * 16 + low);
    i += 3;
  }
  return name;
}

// Built on the first call and shared from then on; C++ makes the initialisation of a function's
// static safe between threads, which holds for the other static patterns here too.
const Pattern& copied_size_pattern() {
  static const Pattern p(R"((\d+(?:\.\d+)?)\s+(KiB|MiB|GiB)\s+copied)");
  return p;
}

// A message line; one of a dry run says "(dry run)" after its destination.
std::optional<LogEvent> message_copied(std::string_view text) {
  // Group 2 is what is left and group 3 the whole: "msg INBOX/3 {2048} copied to INBOX/7 40/100
  // msgs left" gives left 40 and in_all 100. The size in braces is not used; the event's byte
  // count comes from the line's "KiB|MiB|GiB copied" figure.
  static const Pattern with_left(R"(^msg\s+.+?\s+\{(\d+)\}.*?copied\s+to\s+\S+.*?(\d+)/(\d+)\s+msgs\s+left)");
  static const Pattern plain(R"(^msg\s+(.+?)/(\d+)\s+\{(\d+)\}\s+copied\s+to\b)");
  static const Pattern dry(R"(^msg\s+.+?\s+\{\d+\}\s+copied\s+to\s+.*\(dry\s+run\))");
  std::optional<LogEvent> event;
  if (auto g = with_left.first_match(text))
    event = LogEvent{.kind = Kind::MessageCopied, .count = copied_bytes(text), .left = number((*g)[2]), .in_all = number((*g)[3])};
  else if (plain.found_in(text))
    event = LogEvent{.kind = Kind::MessageCopied, .count = copied_bytes(text)};
  if (event) event->dry_run = dry.found_in(text);
  // The greedy group ends at the last "/number" before the braces, so a name with slashes stays
  // whole: "msg a/1/5 {10} copied to" gives the folder "a/1". When this does not match, the folder
  // stays empty and no pair is credited.
  static const Pattern source(R"(^msg\s+(.+)/\d+\s+\{\d+\}\s+copied\s+to\b)");
  if (auto g = event ? source.first_match(text) : std::nullopt) event->folder = folder_name((*g)[1]);
  return event;
}

// Rules 4 to 10 of the classification, the patterns before the copied lines.
std::optional<LogEvent> counts_and_folders(std::string_view text) {
  static const Pattern ended(R"(^(Transfer\s+ended|Exiting\s+with\s+return\s+value\s+0))");
  static const Pattern synced(R"(all\s+(\d+)\s+identified\s+messages\s+in\s+host1\s+are\s+on\s+host2)");
  static const Pattern total_bytes(R"(^Total\s+bytes\s+transferred\s+:\s+(\d+))");
  static const Pattern skipped(R"(^Messages\s+skipped\s+:\s+(\d+))");
  static const Pattern dst_count(R"(Host2:\s+folder\s+\[(.+?)\]\s+has\s+(\d+)\s+messages)");
  static const Pattern parsing(R"(parsing\s+headers\s+of\s+folder\s+\[(.+?)\])");
  // The destination takes the text up to the line's last "]", so that names holding "]" stay whole.
  static const Pattern folder(R"(^Folder\s+(\d+)/(\d+)\s+\[(.+?)\]\s+.*->\s+\[(.+)\])");
  if (ended.found_in(text)) return LogEvent{.kind = Kind::TransferEnded};
  if (auto g = synced.first_match(text)) return LogEvent{.kind = Kind::AlreadySynced, .count = number((*g)[1])};
  if (auto g = total_bytes.first_match(text))
    return LogEvent{.kind = Kind::TotalBytesTransferred, .count = number((*g)[1])};
  // A count of 0 or one that does not parse falls through to the later patterns, so no "0 messages
  // already in destination" line is logged.
  if (auto g = skipped.first_match(text)) {
    auto count = parse_decimal_u64((*g)[1]);
    if (count && *count > 0) return LogEvent{.kind = Kind::MessagesSkipped, .count = *count};
  }
  if (auto g = dst_count.first_match(text))
    return LogEvent{.kind = Kind::DestinationFolderCount, .folder = folder_name((*g)[1]), .count = number((*g)[2])};
  if (auto g = parsing.first_match(text)) return LogEvent{.kind = Kind::ParsingHeaders, .folder = folder_name((*g)[1])};
  // "Folder 2/9 [Sent] -> [Sent Items]" gives index 2, total 9 and the two names. Escapes are
  // undone here as in message_copied, so that note_copied can compare the names directly.
  if (auto g = folder.first_match(text))
    return LogEvent{.kind = Kind::FolderStart, .folder = folder_name((*g)[3]), .destination = folder_name((*g)[4]),
                    .index = number((*g)[1], kU32Max), .total = number((*g)[2], kU32Max)};
  return std::nullopt;
}

// Rules 12 to 16: copied figures without a message, and the source's sizes.
std::optional<LogEvent> sizes(std::string_view text) {
  static const Pattern folder_size(R"(^Host1\s+folder\s+\d+/\d+\s+\[(.+?)\]\s+.*Size:\s+(\d+)\s+Messages:\s+(\d+))");
  static const Pattern message_count(R"(^Host1\s+Nb\s+messages:\s+(\d+))");
  static const Pattern total_size(R"(^Host1\s+Total\s+size:\s+(\d+)\s+bytes)");
  u64 bytes = copied_bytes(text);
  // A figure at the very end of the text counts on any line that gets this far; one in the middle
  // counts only outside "msg " and "Host" lines. A figure of 0 bytes is no event, which lets the
  // line go on to the patterns below.
  if (text.ends_with("copied") && bytes > 0) return LogEvent{.kind = Kind::BytesCopied, .count = bytes};
  if (!text.starts_with("msg ") && !text.starts_with("Host") && bytes > 0)
    return LogEvent{.kind = Kind::BytesCopied, .count = bytes};
  if (auto g = folder_size.first_match(text))
    return LogEvent{.kind = Kind::SourceFolderSize, .folder = folder_name((*g)[1]), .count = number((*g)[2]),
                    .messages = number((*g)[3], kU32Max)};
  if (auto g = message_count.first_match(text)) return LogEvent{.kind = Kind::SourceMessageCount, .count = number((*g)[1])};
  if (auto g = total_size.first_match(text)) return LogEvent{.kind = Kind::SourceTotalSize, .count = number((*g)[1])};
  return std::nullopt;
}

// The order of the tests is part of the result. Errors and warnings come first, so a copied line
// that holds "* NO" is an error and does not count as a message. Message lines come before sizes,
// which would otherwise take some of them as bare byte figures. The event's text is trimmed but
// still unmasked; apply_event masks it.
LogEvent classify(std::string_view line) {
  std::string_view text = trim_unicode_white_space(line);
  if (text.empty()) return {};
  if (text.starts_with("ERR") || text.find("* NO") != std::string_view::npos)
    return LogEvent{.kind = Kind::Error, .text = std::string(text)};
  if (text.starts_with("WARN") || text.starts_with("Warning")) return LogEvent{.kind = Kind::Warning, .text = std::string(text)};
  if (auto event = counts_and_folders(text)) return *event;
  // A message line that fits none of the message patterns is not dropped but still tried by sizes.
  if (text.starts_with("msg ") && text.find("copied") != std::string_view::npos)
    if (auto event = message_copied(text)) return *event;
  if (auto event = sizes(text)) return *event;
  return {};
}

// Fills current_folder only while it is empty, so a state word never replaces a folder name or an
// earlier state word; folder events overwrite it freely.
void note_state_word(RunProgress& p, std::string_view line) {
  if (!p.current_folder.empty()) return;
  if (line.starts_with("Transfer started"))
    p.current_folder = "CONNECTING";
  else if (line.starts_with("Checking SEARCH") || line.find("checking if SEARCH") != std::string_view::npos)
    p.current_folder = "PREPARING";
}

// Asked only for lines classified as Other, and only to keep them out of the visible log. A
// "Host2: folder [...] has n messages" line is recognised before this, so the "Host2:" prefix does
// not hide it.
bool is_noise(std::string_view line) {
  static constexpr std::array<std::string_view, 9> kPrefixes = {"Host1:", "Host2:", "Sending:", "Read:", "Sent ",
                                                                "Info:",  "SSL ",   "Load ",    "Modules "};
  return line.empty() ||
         std::any_of(kPrefixes.begin(), kPrefixes.end(), [&](std::string_view p) { return line.starts_with(p); });
}

// One MB is 1048576 bytes here, so 1572864 bytes give "1.5".
std::string megabytes(u64 bytes) { return fmt::format("{:.1f}", static_cast<double>(bytes) / 1048576.0); }

void apply_message_copied(RunProgress& p, const LogEvent& e, u64 message_base, u64 byte_base) {
  // With a base of 100, "40/100 msgs left" sets processed to 100 + (100 - 40) = 160 and total to
  // 200. The test in_all > left also keeps the subtraction from wrapping.
  if (e.left > 0 && e.in_all > e.left) {
    p.processed_messages = saturating_add(message_base, e.in_all - e.left);
    p.total_messages = saturating_add(message_base, e.in_all);
  } else {
    // Without usable figures, or with 0 left, the message adds one: after "1/100 msgs left" has
    // set 99, "0/100 msgs left" brings 100. Starting from at least the base keeps a later pass
    // from counting below the earlier one.
    p.processed_messages = saturating_add(std::max(p.processed_messages, message_base), 1);
  }
  // Set, not added to: the figure is treated as the pass's running total, so summing it per
  // message would count bytes repeatedly.
  if (e.count > 0) p.transferred_bytes = saturating_add(byte_base, e.count);
  if (e.dry_run) p.would_copy_messages = saturating_add(p.would_copy_messages, 1);
  else p.copied_messages = saturating_add(p.copied_messages, 1);
}

void apply_skipped(RunProgress& p, u64 count) {
  p.processed_messages = saturating_add(p.processed_messages, count);
  // Keeps the total from falling below the processed count: 60 processed of 90 with 40 skipped
  // becomes 100 of 100.
  if (p.total_messages == 0 || p.total_messages < p.processed_messages) p.total_messages = p.processed_messages;
  p.log_lines.push(fmt::format("✓ {} messages already in destination — skipped", count));
}

void apply_folder_start(RunProgress& p, const LogEvent& e, std::vector<FolderPair>& pairs) {
  // A source announced again keeps its first destination and its copied count, also across passes
  // that share the list; the current folder and the log line still follow the new announcement.
  auto known = std::find_if(pairs.begin(), pairs.end(), [&](const FolderPair& f) { return f.source == e.folder; });
  if (known == pairs.end()) pairs.push_back({e.folder, e.destination});
  p.current_folder = fmt::format("{}/{} [{}] -> [{}]", e.index, e.total, e.folder, e.destination);
  p.log_lines.push(fmt::format("Folder {}/{}: {} -> {}", e.index, e.total, e.folder, e.destination));
}

void note_copied(std::vector<FolderPair>& pairs, const std::string& source) {
  auto pair = std::find_if(pairs.begin(), pairs.end(), [&](const FolderPair& f) { return f.source == source; });
  // A message whose folder was never announced is credited to no pair; the progress counts it all
  // the same.
  if (pair != pairs.end()) pair->copied = saturating_add(pair->copied, 1);
}

void apply_destination_count(RunProgress& p, const LogEvent& e) {
  // Small folders leave the progress untouched: 1000 messages are passed over, 1001 are reported.
  if (e.count <= 1000) return;
  p.current_folder = fmt::format("PARSING:{}:{}", e.folder, e.count);
  p.log_lines.push(fmt::format("Scanning destination folder [{}] — {} existing messages...", e.folder, e.count));
}

void apply_event(RunProgress& p, const LogEvent& e, std::string_view line, u64 message_base, u64 byte_base,
                 const ShownText& shown) {
  switch (e.kind) {
    case Kind::MessageCopied: return apply_message_copied(p, e, message_base, byte_base);
    case Kind::BytesCopied:
    // Both kinds carry a total for the pass, so they replace the earlier value on top of
    // byte_base.
    case Kind::TotalBytesTransferred: p.transferred_bytes = saturating_add(byte_base, e.count); return;
    case Kind::SourceFolderSize:
      if (e.messages > 0) p.log_lines.push(fmt::format("  {} — {} msgs, {} MB", e.folder, e.messages, megabytes(e.count)));
      return;
    case Kind::SourceMessageCount:
      // The progress gets the count with the base of the earlier pass, while the log line shows
      // this pass's own figure.
      p.total_messages = saturating_add(message_base, e.count);
      p.log_lines.push(fmt::format("Total messages: {}", e.count));
      return;
    case Kind::SourceTotalSize: p.log_lines.push(fmt::format("Total size: {} MB", megabytes(e.count))); return;
    case Kind::AlreadySynced:
      p.processed_messages = p.total_messages = saturating_add(message_base, e.count);
      p.log_lines.push(fmt::format("Sync complete: {} messages synchronized", e.count));
      return;
    case Kind::ParsingHeaders:
      // Same "PARSING:folder:count" form as apply_destination_count uses, with 0 because this line
      // carries no count.
      p.current_folder = fmt::format("PARSING:{}:0", e.folder);
      p.log_lines.push(fmt::format("Parsing headers in {} (duplicate detection)", e.folder));
      return;
    case Kind::DestinationFolderCount: return apply_destination_count(p, e);
    case Kind::MessagesSkipped: return apply_skipped(p, e.count);
    case Kind::Warning:
      // The list is capped at kRunListCapacity, but the log line is pushed in any case, so
      // warnings past the cap still show there.
      push_capped(p.warnings, shown(e.text), kRunListCapacity);
      p.log_lines.push("⚠ " + shown(e.text));
      return;
    case Kind::Error:
      push_error(p, shown(e.text));
      p.log_lines.push("✗ " + shown(e.text));
      return;
    case Kind::Other:
      if (!is_noise(line)) p.log_lines.push(shown(line));
      return;
    case Kind::TransferEnded: p.log_lines.push("Job completed"); return;
    case Kind::FolderStart: return;  // applied with the folder pairs
  }
}

}  // namespace

void handle_imapsync_line(RunProgress& progress, std::string_view line, std::vector<FolderPair>& folder_pairs,
                          std::uint64_t message_base, std::uint64_t byte_base, const ShownText& shown) {
  LogEvent event = classify(line);
  // Runs before the event is applied, so a folder event from the same line has the last word on
  // current_folder.
  note_state_word(progress, line);
  // Placed ahead of the branches so that every line reaches the debug log, noise and folder starts
  // included.
  progress.debug_log.push(shown(line));
  if (event.kind == Kind::FolderStart) return apply_folder_start(progress, event, folder_pairs);
  if (event.kind == Kind::MessageCopied && !event.dry_run) note_copied(folder_pairs, event.folder);
  apply_event(progress, event, line, message_base, byte_base, shown);
}

void track_sync_summary(ImapsyncSummary& summary, std::string_view line) {
  static const Pattern not_in_host2(R"(^Messages\s+found\s+in\s+host1\s+not\s+in\s+host2\s*:\s*(\d+))");
  static const Pattern not_finished(R"(sync\s+is\s+not\s+finished,\s+there\s+are\s+(\d+)\s+among)");
  static const Pattern crossduplicate(R"(^Messages\s+found\s+crossduplicate\s+on\s+host2\s*:\s*(\d+))");
  static const Pattern detected(R"(^Detected\s+(\d+)\s+errors)");
  static const Pattern flags_left_out(R"(^Host2:\s+flags\s+left\s+out\s+of\s+msg\s)");
  static const Pattern folder(R"(^Folder\s+\d+/(\d+)\s+\[)");
  std::string_view text = trim_unicode_white_space(line);
  if (auto planned = capture_u64(text, folder)) {
    // "Folder 1/9" and then "Folder 2/9" leave 9 planned and 2 announced. Each such line counts,
    // even for a folder announced before.
    summary.folders_planned = std::max(summary.folders_planned, *planned);
    summary.folders_announced = saturating_add(summary.folders_announced, 1);
    return;
  }
  if (flags_left_out.found_in(text)) {
    summary.keywords_left_out = saturating_add(summary.keywords_left_out, 1);
    return;
  }
  auto missing = capture_u64(text, not_in_host2);
  // Two wordings of the same figure; the second is tried only when the first gives no number.
  if (!missing) missing = capture_u64(text, not_finished);
  if (missing) {
    // The largest figure seen stays. A reported 0 still sets the value, which keeps "none missing"
    // apart from "not reported".
    summary.not_on_destination = std::max(*missing, summary.not_on_destination.value_or(0));
  } else if (auto cross = capture_u64(text, crossduplicate)) {
    summary.cross_duplicates = *cross;
  } else if (auto errors = capture_u64(text, detected)) {
    summary.detected_errors = *errors;
  }
}

ImapsyncSummary merge_summaries(const ImapsyncSummary& first, const ImapsyncSummary& second) {
  // An absent figure counts as 0 only beside a present one: none and 3 give 3, while none and none
  // stay none.
  auto sum = [](std::optional<u64> a, std::optional<u64> b) -> std::optional<u64> {
    if (!a && !b) return std::nullopt;
    return saturating_add(a.value_or(0), b.value_or(0));
  };
  // The values are matched to the fields of ImapsyncSummary by position, so a change in the order
  // of its fields must be made here too; the like types would let a mix-up compile.
  return {sum(first.not_on_destination, second.not_on_destination), sum(first.detected_errors, second.detected_errors),
          saturating_add(first.cross_duplicates, second.cross_duplicates),
          saturating_add(first.keywords_left_out, second.keywords_left_out),
          saturating_add(first.folders_planned, second.folders_planned),
          saturating_add(first.folders_announced, second.folders_announced)};
}

std::uint64_t copied_bytes(std::string_view line) {
  auto g = copied_size_pattern().first_match(line);
  if (!g) return 0;
  std::string_view figure = (*g)[1];
  double value = 0;
  if (std::from_chars(figure.data(), figure.data() + figure.size(), value).ec != std::errc()) return 0;
  std::string_view unit = (*g)[2];
  // The pattern admits only three units, so the last case is GiB: "1.5 KiB copied" gives 1.5 *
  // 1024 = 1536.
  double factor = unit == "KiB" ? 1024.0 : unit == "MiB" ? 1048576.0 : 1073741824.0;
  double bytes = value * factor;
  if (std::isnan(bytes) || bytes < 0) return 0;
  // The literal is 2^64, the first value that does not fit; converting such a double to u64 would
  // be undefined. Below it the cast drops the fraction: 1.1 KiB is 1126.4, which becomes 1126.
  if (bytes >= 18446744073709551616.0) return kU64Max;
  return static_cast<u64>(bytes);
}

std::optional<std::uint64_t> capture_u64(std::string_view line, const Pattern& pattern) {
  auto g = pattern.first_match(line);
  // Entry 0 is the whole match, so fewer than two entries means the pattern has no group 1.
  if (!g || g->size() < 2) return std::nullopt;
  std::string_view digits = (*g)[1];
  if (digits.starts_with('+')) digits.remove_prefix(1);
  return parse_decimal_u64(digits);
}

void push_error(RunProgress& progress, std::string text) { push_capped(progress.errors, std::move(text), kRunListCapacity); }

std::string redact_log_line(std::string_view line) {
  // The optional digit covers the flag of either side, and the mask writes "?" in its place:
  // "--password1 abc --ssl1" becomes "--password? [REDACTED] --ssl1". A masked line no longer
  // matches, so masking it again changes nothing.
  static const Pattern password(R"(--password\d?\s+\S+)");
  static const Pattern token(R"(--oauthaccesstoken\d?\s+\S+)");
  static const Pattern secret(R"(--secret\d?\s+\S+)");
  static const Pattern taking(R"(Taking string [A-Za-z0-9+/=]{50,} as)");
  // Bytes that are no UTF-8 would stop a value's run of non-space characters short.
  std::string text = password.replace_all(utf8_lossy(line), "--password? [REDACTED]");
  text = token.replace_all(text, "--oauthaccesstoken? [REDACTED]");
  text = secret.replace_all(text, "--secret? [REDACTED]");
  return taking.replace_all(text, "Taking string [REDACTED] as");
}

}  // namespace korvanta
