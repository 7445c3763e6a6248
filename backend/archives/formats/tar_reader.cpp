/*
 * Walks a tar stream forwards, one 512-byte header at a time, without seeking. TarReader::next
 * skips what is left of the previous entry, gathers long names and PAX records that stand before
 * the next one, and returns the entry with their values applied. It also sets left_ and padding_,
 * which read and skip_rest count down; they keep the source on a block boundary when the next
 * header is due. An entry's data must therefore be read before next is called again.
 */
#include "archives/formats/tar_reader.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/ascii.hpp"

namespace korvanta {
namespace {

constexpr std::size_t kBlock = 512;

Failure damaged(const std::string& what) { return Failure(FailureKind::ArchiveDamaged, "tar: " + what); }

// Accepts leading spaces, then octal digits, then only spaces or NULs: "0000644" and a NUL give
// 420. A field without a digit gives nothing rather than 0.
std::optional<std::uint64_t> parse_octal(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  std::uint64_t value = 0;
  bool digits = false;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '7'; ++i) {
    // If one of the top three bits is set, multiplying by 8 would overflow.
    if (value >> 61) return std::nullopt;
    value = value * 8 + static_cast<std::uint64_t>(field[i] - '0');
    digits = true;
  }
  for (; i < field.size(); ++i)
    if (field[i] != ' ' && field[i] != '\0') return std::nullopt;
  if (!digits) return std::nullopt;
  return value;
}

// Octal, or the GNU base-256 form (0x80 in the first byte, the value big-endian behind it).
std::optional<std::uint64_t> parse_number(std::string_view field) {
  // Another first byte with its high bit set, such as 0xFF of a negative number, goes to
  // parse_octal and is refused there. Eleven octal digits end just below 8 GiB; base-256 writes 8
  // GiB as 0x80, then zeros, then 02 00 00 00 00.
  if (field.empty() || static_cast<unsigned char>(field[0]) != 0x80) return parse_octal(field);
  std::uint64_t value = 0;
  for (std::size_t i = 1; i < field.size(); ++i) {
    if (value >> 56) return std::nullopt;
    value = (value << 8) | static_cast<unsigned char>(field[i]);
  }
  return value;
}

// A time: octal, or base-256 in either sign (GNU writes times before 1970 as negative base-256
// numbers, two's complement behind the marker bit, in the 12 bytes of the field); none when it
// is unreadable or outside 64 bits.
std::optional<std::int64_t> parse_time(std::string_view field) {
  if (field.empty() || !(static_cast<unsigned char>(field[0]) & 0x80)) {
    std::optional<std::uint64_t> value = parse_octal(field);
    if (!value || *value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(*value);
  }
  // The top bit is the base-256 marker, so the sign is in the bit below it.
  const bool negative = static_cast<unsigned char>(field[0]) & 0x40;
  const unsigned char sign = negative ? 0xFF : 0x00;
  std::string bytes(field);
  // The marker's place is filled with the sign, which makes the field a plain two's complement
  // number.
  bytes[0] = static_cast<char>(negative ? (bytes[0] | 0x80) : (bytes[0] & 0x7F));
  // Only the last 8 bytes fit the result. In a 12-byte field the first 4 must repeat the sign:
  // twelve 0xFF bytes pass and give -1.
  const std::size_t head = bytes.size() > 8 ? bytes.size() - 8 : 0;
  for (std::size_t i = 0; i < head; ++i)
    if (static_cast<unsigned char>(bytes[i]) != sign) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = head; i < bytes.size(); ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  // The value's top bit must agree with the sign too; a positive 2^63 would otherwise come out
  // negative.
  if (static_cast<bool>(value >> 63) != negative) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

std::string field_text(const char* block, std::size_t offset, std::size_t width) {
  const char* start = block + offset;
  // A name that fills its field has no NUL behind it, so the width limits the search.
  return std::string(start, strnlen(start, width));
}

bool checksum_matches(const std::array<char, kBlock>& block) {
  std::optional<std::uint64_t> stored = parse_octal(std::string_view(block.data() + 148, 8));
  if (!stored) return false;
  // The checksum field counts as eight spaces while the sum is made, so its own bytes are left out
  // of the loop.
  std::uint64_t unsigned_sum = 8 * ' ';
  std::int64_t signed_sum = 8 * ' ';
  for (std::size_t i = 0; i < kBlock; ++i) {
    if (i >= 148 && i < 156) continue;
    unsigned_sum += static_cast<unsigned char>(block[i]);
    signed_sum += static_cast<signed char>(block[i]);
  }
  // Some tar writers summed signed chars, so either sum is accepted. A byte 0xE9 adds 233 to one
  // and -23 to the other.
  return *stored == unsigned_sum || static_cast<std::int64_t>(*stored) == signed_sum;
}

// A PAX time: decimal seconds, a sign before them and a fraction behind them allowed (the fraction
// is dropped); none when it is unreadable or outside 64 bits.
std::optional<std::int64_t> parse_pax_time(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  std::size_t point = text.find('.');
  if (point != std::string_view::npos) {
    std::string_view fraction = text.substr(point + 1);
    if (fraction.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    text = text.substr(0, point);
  }
  std::optional<std::uint64_t> seconds = parse_decimal_u64(text);
  // The limit on the size of the number keeps the negation below from overflowing. With the
  // fraction cut off, "-1.5" gives -1.
  if (!seconds || *seconds > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
  return negative ? -static_cast<std::int64_t>(*seconds) : static_cast<std::int64_t>(*seconds);
}

// What PAX records ("<length> <key>=<value>\n" each) say in place of the header's fields.
struct PaxFields {
  std::optional<std::string> path;
  std::optional<std::uint64_t> size;
  // Tells a PAX time that could not be read from one that was not given: the first leaves the
  // entry without a time, the second lets the header's time stand.
  bool has_mtime = false;
  std::optional<std::int64_t> mtime;
};

// Later records overwrite earlier ones with the same key, and keys other than the three below are
// passed over. A malformed size is a failure because the position of the next header depends on
// it.
Expected<void> apply_pax(std::string_view records, PaxFields& pax) {
  while (!records.empty()) {
    std::size_t blank = records.find(' ');
    std::optional<std::uint64_t> length =
        blank == std::string_view::npos ? std::nullopt : parse_decimal_u64(records.substr(0, blank));
    // The length counts the whole record with its own digits, the blank and the newline. In "12
    // path=a.b" and a newline the blank is at 2, so the record is 12 - 2 - 2 = 8 characters long.
    // Requiring more than blank + 1 keeps that subtraction from wrapping.
    if (!length || *length <= blank + 1 || *length > records.size() || records[*length - 1] != '\n')
      return damaged("a PAX record is malformed");
    std::string_view record = records.substr(blank + 1, *length - blank - 2);
    records.remove_prefix(*length);
    std::size_t equals = record.find('=');
    if (equals == std::string_view::npos) return damaged("a PAX record is malformed");
    std::string_view key = record.substr(0, equals), value = record.substr(equals + 1);
    if (key == "path") pax.path = std::string(value);
    if (key == "size") {
      pax.size = parse_decimal_u64(value);
      if (!pax.size) return damaged("a PAX size is malformed");
    }
    if (key == "mtime") {
      pax.has_mtime = true;
      pax.mtime = parse_pax_time(value);
    }
  }
  return {};
}

}  // namespace

Expected<std::size_t> TarReader::read(char* out, std::size_t size) {
  if (left_ == 0) return std::size_t{0};
  // Never asks for more than the entry has left, so the padding and the next header stay in the
  // source.
  Expected<std::size_t> n = in_.read(out, static_cast<std::size_t>(std::min<std::uint64_t>(size, left_)));
  if (!n) return n;
  if (*n == 0) return damaged("the archive ends inside an entry's data");
  left_ -= *n;
  return n;
}

Expected<void> TarReader::skip_rest() {
  char scratch[8192];
  while (left_ > 0) {
    Expected<std::size_t> n = read(scratch, sizeof scratch);
    if (!n) return n.failure();
  }
  while (padding_ > 0) {
    std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(padding_, sizeof scratch));
    if (Expected<void> r = read_exact(in_, scratch, chunk); !r) return damaged("the archive ends inside an entry's data");
    padding_ -= chunk;
  }
  return {};
}

Expected<std::string> TarReader::read_meta(std::uint64_t size) {
  if (size > kMaxMetaRecord) return damaged("a long name or PAX record is too large");
  std::string data(static_cast<std::size_t>(size), '\0');
  if (Expected<void> r = read_exact(in_, data.data(), data.size()); !r)
    return damaged("the archive ends inside an entry's data");
  // Data fill whole blocks: 700 bytes leave 188 in the second block and 324 of padding, while 1024
  // leave none. left_ is already 0 here, so skip_rest consumes only this padding.
  padding_ = (kBlock - size % kBlock) % kBlock;
  if (Expected<void> r = skip_rest(); !r) return r.failure();
  return data;
}

Expected<std::optional<TarEntry>> TarReader::next() {
  if (ended_) return std::optional<TarEntry>{};
  if (Expected<void> r = skip_rest(); !r) return r.failure();
  // Both are local to one call, so a long name or PAX record applies to the one entry that follows
  // it.
  std::optional<std::string> long_name;
  PaxFields pax;
  while (true) {
    std::array<char, kBlock> block;
    Expected<std::size_t> n = read_up_to(in_, block.data(), block.size());
    if (!n) return n.failure();
    if (*n == 0 && !long_name && !pax.path) return damaged("the archive has no end blocks");
    if (*n < kBlock) return damaged("the archive ends inside a header");
    // One block of zeros is taken as the end; what comes after it is not read, and later calls
    // give nothing again.
    if (std::all_of(block.begin(), block.end(), [](char c) { return c == '\0'; })) {
      if (long_name || pax.path) return damaged("a long name stands before the end of the archive");
      ended_ = true;
      return std::optional<TarEntry>{};
    }
    if (!checksum_matches(block)) return damaged("a header's checksum does not match");
    std::optional<std::uint64_t> size = parse_number(std::string_view(block.data() + 124, 12));
    if (!size) return damaged("a header's size is malformed");
    const char typeflag = block[156];
    if (typeflag == 'L' || typeflag == 'K' || typeflag == 'x' || typeflag == 'g') {
      Expected<std::string> data = read_meta(*size);
      if (!data) return data.failure();
      // Cut at the first NUL, since GNU tar stores the name with its terminator. Records of type K
      // and g are read only to get past them.
      if (typeflag == 'L') long_name = std::string(data->c_str());
      if (typeflag == 'x')
        if (Expected<void> r = apply_pax(*data, pax); !r) return r.failure();
      continue;
    }
    TarEntry entry;
    entry.name = field_text(block.data(), 0, 100);
    // The NUL in the magic matters: GNU headers have a space there and use the bytes at 345 for
    // other fields. A prefix "a/b" and a name "c.txt" give "a/b/c.txt".
    if (std::memcmp(block.data() + 257, "ustar\0", 6) == 0 && block[345] != '\0')
      entry.name = field_text(block.data(), 345, 155) + "/" + entry.name;
    if (long_name) entry.name = *long_name;
    // The order sets the precedence: a PAX path beats a GNU long name, which beats the header's
    // own name.
    if (pax.path) entry.name = *pax.path;
    entry.size = pax.size.value_or(*size);
    entry.mtime = pax.has_mtime ? pax.mtime : parse_time(std::string_view(block.data() + 136, 12));
    entry.typeflag = typeflag;
    // Links, devices, folders and FIFOs have no data blocks even if their size is not 0. Types not
    // listed count as having data, so their blocks are skipped.
    const bool has_data = std::string_view("123456").find(typeflag) == std::string_view::npos;
    left_ = has_data ? entry.size : 0;
    // Uses entry.size and not the header's number, because a PAX size may have replaced it and the
    // next header lies behind that many bytes.
    padding_ = has_data ? (kBlock - entry.size % kBlock) % kBlock : 0;
    return std::optional<TarEntry>{std::move(entry)};
  }
}

}  // namespace korvanta
