#pragma once
// The information record of an archive: the header of the older own layout, and the fixed record
// that stands for an age archive.
#include <cstdint>
#include <string>
#include <vector>

namespace korvanta {

struct VaultHeader {
  std::uint16_t version = 0;
  std::string algorithm;
  std::string kdf;
  std::uint32_t kdf_m_cost = 0;
  std::uint32_t kdf_t_cost = 0;
  std::uint32_t kdf_p_cost = 0;
  std::string content_type;
  std::string created;
  std::string app_version;
  std::string source_email;
  std::vector<std::string> folders;
};

}  // namespace korvanta
