#pragma once
// UID sets as the client writes them into commands: runs as ranges ("1:5000", "7,9:12"), and a
// list that does not fit one command line split over several commands. A server may drop the
// connection on a longer line (one answers "max atom size too small" at about 9 KB), so no line
// the client builds from a list goes over kCommandLineOctets.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace korvanta {

inline constexpr std::size_t kCommandLineOctets = 8192;
// The octets of a line beside its command's text: the tag ("a" and up to 20 digits), the blank
// after it and CRLF.
inline constexpr std::size_t kCommandFrameOctets = 24;

// The IMAP sequence set of ascending UIDs: runs as first:last, joined by commas, each UID once
// where it is given more than once.
std::string uid_set_string(std::span<const std::uint32_t> uids);

// How many of the UIDs, from the first on, go into one set whose command line stays within
// `line` octets when the command's text holds `around` octets beside the set; at least one, so a
// UID too long for any line still goes, alone. The repeats of the set's last UID go with it.
std::size_t uids_in_one_line(std::span<const std::uint32_t> uids, std::size_t around,
                             std::size_t line = kCommandLineOctets);

// The UIDs cut into consecutive groups of at most `most` UIDs (and the repeats of the last), each
// group fitting one command line as uids_in_one_line says; with uid_set_string of each group the
// sets of its commands.
std::vector<std::span<const std::uint32_t>> uid_groups(std::span<const std::uint32_t> uids, std::size_t around,
                                                       std::size_t most, std::size_t line = kCommandLineOctets);

}  // namespace korvanta
