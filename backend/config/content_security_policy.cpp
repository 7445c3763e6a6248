#include "config/content_security_policy.hpp"

#include <algorithm>

namespace korvanta {

ContentSecurityPolicy built_in_content_security_policy() {
  return {
      .directives =
          {
              {"default-src", {"'self'"}},
              {"script-src", {"'self'"}},
              {"style-src", {"'self'", "'unsafe-inline'"}},
              {"connect-src", {"'self'", "ipc:", std::string(kAutoconfigOrigin)}},
              {"img-src", {"'self'", "data:", "blob:", "https:"}},
              {"font-src", {"'self'"}},
              {"worker-src", {"'self'", "blob:"}},
              {"media-src", {"blob:"}},
              {"frame-src", {"'self'", "blob:"}},
              {"object-src", {"'none'"}},
              {"base-uri", {"'self'"}},
              {"form-action", {"'self'"}},
          },
      .exempt = {"style-src"},
  };
}

std::string ContentSecurityPolicy::header_for(const std::vector<std::string>& script_hashes) const {
  std::string header;
  for (const auto& directive : directives) {
    if (!header.empty()) header += "; ";
    header += directive.name;
    for (const auto& source : directive.sources) header += " " + source;
    bool is_exempt = std::find(exempt.begin(), exempt.end(), directive.name) != exempt.end();
    if (directive.name == "script-src" && !is_exempt)
      for (const auto& hash : script_hashes) header += " " + hash;
  }
  return header;
}

}  // namespace korvanta
