#include "testkit/appended_file.hpp"

#include <fstream>

namespace korvanta::testkit {

std::error_code append_to_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return out ? std::error_code() : std::make_error_code(std::errc::io_error);
}

}  // namespace korvanta::testkit
