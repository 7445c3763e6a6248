#pragma once
// The environment imapsync runs in.
#include <string>
#include <string_view>
#include <vector>

#include "migration/password_env.hpp"

namespace korvanta {

// The inherited "NAME=value" entries without the six Perl variables (PERL5LIB, PERLLIB,
// PERL5OPT, PERL_LOCAL_LIB_ROOT, PERL_MB_OPT, PERL_MM_OPT) and without the names `env` sets,
// followed by the pairs of `env`. When `program` has a folder part, PATH becomes that folder,
// then ":" and the inherited PATH (when there is one); a bare name keeps the PATH as inherited.
std::vector<std::string> sidecar_environment(const std::vector<std::string>& inherited, std::string_view program,
                                             const PasswordEnv& env);

// The program's own environment as "NAME=value" entries.
std::vector<std::string> own_environment();

}  // namespace korvanta
