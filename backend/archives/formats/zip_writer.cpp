#include "archives/formats/zip_writer.hpp"

#include <unistd.h>

#include <cerrno>

#include "common/file_io.hpp"
#include "common/little_endian.hpp"

namespace korvanta {
namespace {

constexpr std::size_t kBufferSize = 256 * 1024;
constexpr std::uint16_t kVersion = 45;
constexpr std::uint16_t kMadeBy = 0x032D;
constexpr std::uint16_t kDeflate = 8;
constexpr std::uint16_t kDosDate = 0x0021;  // 1980-01-01
constexpr std::uint32_t kUnixMode644 = 0x81A40000;
constexpr std::uint32_t k32 = 0xFFFFFFFF;
constexpr std::size_t kCrcAt = 14;  // of the CRC-32 in a local header

void u16(std::string& out, std::uint64_t v) { append_little_endian(out, v, 2); }
void u32(std::string& out, std::uint64_t v) { append_little_endian(out, v, 4); }
void u64(std::string& out, std::uint64_t v) { append_little_endian(out, v, 8); }

std::uint16_t name_flags(std::string_view name) {
  for (unsigned char c : name)
    if (c >= 0x80) return 0x0800;
  return 0;
}

std::uint32_t clamp32(std::uint64_t v) { return v >= k32 ? k32 : static_cast<std::uint32_t>(v); }

// The fields behind a local header's CRC: CRC-32 and the two 32-bit sizes, which the ZIP64
// extra field stands for.
std::string crc_and_sizes(std::uint32_t crc) {
  std::string out;
  u32(out, crc);
  u32(out, k32);
  u32(out, k32);
  return out;
}

std::string local_zip64_extra(const ZipWriter::Sizes& s, std::uint64_t offset) {
  bool far = offset >= k32;
  std::string out;
  u16(out, 0x0001);
  u16(out, far ? 24 : 16);
  u64(out, s.uncompressed);
  u64(out, s.compressed);
  if (far) u64(out, offset);
  return out;
}

// A central record's ZIP64 extra field: the values that do not fit their 32-bit fields, in the
// order the format gives them; empty when all fit.
std::string central_zip64_extra(const ZipWriter::Sizes& s, std::uint64_t offset) {
  std::string values;
  if (s.uncompressed >= k32) u64(values, s.uncompressed);
  if (s.compressed >= k32) u64(values, s.compressed);
  if (offset >= k32) u64(values, offset);
  if (values.empty()) return values;
  std::string out;
  u16(out, 0x0001);
  u16(out, values.size());
  return out + values;
}

}  // namespace

std::error_code ZipWriter::put(std::string_view bytes) {
  position_ += bytes.size();
  if (buffer_.size() + bytes.size() > kBufferSize) {
    if (auto ec = flush()) return ec;
    if (bytes.size() >= kBufferSize) return write_all(fd_, bytes);
  }
  buffer_.append(bytes);
  return {};
}

std::error_code ZipWriter::flush() {
  auto ec = write_all(fd_, buffer_);
  buffer_.clear();
  return ec;
}

std::error_code ZipWriter::begin_entry(std::string_view name, const Sizes* known) {
  Entry entry{std::string(name), known ? *known : Sizes{}, position_};
  std::string extra = local_zip64_extra(entry.sizes, entry.offset);
  std::string header;
  u32(header, 0x04034b50);
  u16(header, kVersion);
  u16(header, name_flags(name));
  u16(header, kDeflate);
  u16(header, 0);
  u16(header, kDosDate);
  header += crc_and_sizes(entry.sizes.crc);
  u16(header, name.size());
  u16(header, extra.size());
  header.append(name);
  header += extra;
  entries_.push_back(std::move(entry));
  return put(header);
}

std::error_code ZipWriter::write_data(std::string_view deflated) { return put(deflated); }

std::error_code ZipWriter::end_entry(const Sizes& sizes) {
  Entry& entry = entries_.back();
  bool unchanged = entry.sizes.crc == sizes.crc && entry.sizes.compressed == sizes.compressed &&
                   entry.sizes.uncompressed == sizes.uncompressed;
  entry.sizes = sizes;
  if (unchanged) return {};
  // Written back into the local header, whose place in the file no longer moves.
  if (auto ec = flush()) return ec;
  std::string crc = crc_and_sizes(sizes.crc);
  std::string extra = local_zip64_extra(sizes, entry.offset);
  std::uint64_t extra_at = entry.offset + 30 + entry.name.size() + 4;
  std::string values = extra.substr(4);
  for (auto [bytes, at] : {std::pair{std::string_view(crc), entry.offset + kCrcAt},
                           std::pair{std::string_view(values), extra_at}}) {
    if (::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(at)) != static_cast<ssize_t>(bytes.size()))
      return std::error_code(errno ? errno : EIO, std::generic_category());
  }
  return {};
}

std::error_code ZipWriter::finish() {
  std::uint64_t directory_at = position_;
  for (const Entry& e : entries_) {
    std::string extra = central_zip64_extra(e.sizes, e.offset);
    std::string record;
    u32(record, 0x02014b50);
    u16(record, kMadeBy);
    u16(record, kVersion);
    u16(record, name_flags(e.name));
    u16(record, kDeflate);
    u16(record, 0);
    u16(record, kDosDate);
    u32(record, e.sizes.crc);
    u32(record, clamp32(e.sizes.compressed));
    u32(record, clamp32(e.sizes.uncompressed));
    u16(record, e.name.size());
    u16(record, extra.size());
    u16(record, 0);  // comment
    u16(record, 0);  // disk
    u16(record, 0);  // internal attributes
    u32(record, kUnixMode644);
    u32(record, clamp32(e.offset));
    record.append(e.name);
    record += extra;
    if (auto ec = put(record)) return ec;
  }
  std::uint64_t directory_size = position_ - directory_at;
  std::uint64_t count = entries_.size();
  std::string end;
  if (count >= 65536 || directory_size >= k32 || directory_at >= k32) {
    std::uint64_t zip64_end_at = position_;
    u32(end, 0x06064b50);
    u64(end, 44);
    u16(end, kMadeBy);
    u16(end, kVersion);
    u32(end, 0);
    u32(end, 0);
    u64(end, count);
    u64(end, count);
    u64(end, directory_size);
    u64(end, directory_at);
    u32(end, 0x07064b50);
    u32(end, 0);
    u64(end, zip64_end_at);
    u32(end, 1);
  }
  u32(end, 0x06054b50);
  u16(end, 0);
  u16(end, 0);
  u16(end, count >= 0xFFFF ? 0xFFFF : count);
  u16(end, count >= 0xFFFF ? 0xFFFF : count);
  u32(end, clamp32(directory_size));
  u32(end, clamp32(directory_at));
  u16(end, 0);
  if (auto ec = put(end)) return ec;
  return flush();
}

}  // namespace korvanta
