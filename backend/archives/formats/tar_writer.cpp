#include "archives/formats/tar_writer.hpp"

#include <algorithm>
#include <cstring>

namespace korvanta {
namespace {

constexpr std::size_t kBlock = 512;
constexpr std::size_t kNameField = 100;
constexpr std::uint64_t kOctalSizeLimit = std::uint64_t{1} << 33;

// `width - 1` octal digits, left-padded with "0", then a NUL.
void put_octal(std::string& block, std::size_t offset, std::size_t width, std::uint64_t value) {
  for (std::size_t i = width - 1; i-- > 0;) {
    block[offset + i] = static_cast<char>('0' + (value & 7));
    value >>= 3;
  }
  block[offset + width - 1] = '\0';
}

void put_size(std::string& block, std::uint64_t size) {
  if (size < kOctalSizeLimit) return put_octal(block, 124, 12, size);
  for (int i = 0; i < 8; ++i) block[124 + 11 - i] = static_cast<char>(size >> (8 * i));
  block[124] = static_cast<char>(0x80);
}

std::string zeros(std::size_t count) { return std::string(count, '\0'); }

std::size_t padding(std::uint64_t size) { return static_cast<std::size_t>((kBlock - size % kBlock) % kBlock); }

}  // namespace

std::string tar_header_name(std::string_view name) {
  if (name.size() <= kNameField) return std::string(name);
  std::size_t cut = kNameField;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return std::string(name.substr(0, cut));
}

std::string tar_file_header(std::string_view name, std::uint64_t size, std::int64_t mtime, char typeflag) {
  std::string block = zeros(kBlock);
  std::string field = tar_header_name(name);
  std::memcpy(block.data(), field.data(), field.size());
  put_octal(block, 100, 8, 0644);
  put_octal(block, 108, 8, 0);
  put_octal(block, 116, 8, 0);
  put_size(block, size);
  put_octal(block, 136, 12, static_cast<std::uint64_t>(std::max<std::int64_t>(mtime, 0)));
  block[156] = typeflag;
  std::memcpy(block.data() + 257, "ustar  ", 8);
  if (typeflag == '0') {
    put_octal(block, 329, 8, 0);
    put_octal(block, 337, 8, 0);
  }
  std::memset(block.data() + 148, ' ', 8);
  unsigned sum = 0;
  for (char c : block) sum += static_cast<unsigned char>(c);
  put_octal(block, 148, 7, sum);
  block[155] = ' ';
  return block;
}

Expected<void> TarWriter::begin_file(std::string_view name, std::uint64_t size, std::int64_t mtime) {
  std::string out;
  if (name.size() > kNameField) {
    out = tar_file_header("././@LongLink", name.size() + 1, 0, 'L');
    out.append(name);
    out.push_back('\0');
    out.append(padding(name.size() + 1), '\0');
  }
  out += tar_file_header(name, size, mtime);
  return out_.write(out);
}

Expected<void> TarWriter::end_file(std::uint64_t size) { return out_.write(zeros(padding(size))); }

Expected<void> TarWriter::finish() { return out_.write(zeros(2 * kBlock)); }

}  // namespace korvanta
