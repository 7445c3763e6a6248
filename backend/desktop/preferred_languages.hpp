#pragma once
// The user's languages for the pages, from the locale names the system gives: a page learns its
// English (en-GB or en-US) from them, whatever locales are installed for the program itself.
#include <string>
#include <vector>

namespace korvanta {

// The language names of `names` (a list such as GLib's g_get_language_names(), ending in a null
// pointer) as tags ("en_GB" gives "en-GB"), each once, in their order; the "C" and "POSIX" names
// and those with an encoding or a variant ("en_GB.UTF-8", "de_DE@euro") are left out, as their
// plain forms follow in such lists.
std::vector<std::string> preferred_languages(const char* const* names);

}  // namespace korvanta
