#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace korvanta {

// The scheme and host under which the desktop serves the embedded pages.
inline constexpr std::string_view kPageScheme = "korvanta";
inline constexpr std::string_view kPageHost = "localhost";
inline constexpr std::string_view kPageOrigin = "korvanta://localhost";

enum class NavigationDecision {
  Stay,         // the page may go there
  HandToShell,  // refuse, and give the address to the default handler
  Refuse,       // refuse, nothing else happens
};

// Where a window may go: "about:" and "blob:" addresses and the program's own pages (the page
// scheme on its host, without a port) stay; web and mail addresses are handed to the default
// handler; everything else is refused. `uri` is the address as the web view serialised it.
NavigationDecision decide_navigation(std::string_view uri);

// The text to hand to the default handler for an address: a web address with a host unchanged;
// a mail address rebuilt by mail_link_target. None for any other address and for one longer than
// the shell's bound.
std::optional<std::string> external_target_of(std::string_view uri);

// Whether an address is one of the program's own pages.
bool is_own_page(std::string_view uri);

}  // namespace korvanta
