#pragma once
// The small HTTPS client of the sign-in: one HTTP/1.1 request per TLS connection with
// "Connection: close", read until the server closes, and the body handed back whatever the
// status was. Every call blocks; nothing is kept between calls.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/expected.hpp"

namespace korvanta {

// The wait for each piece of an answer, the TLS handshake included.
inline constexpr std::chrono::seconds kHttpsReceiveWait{30};
// The largest answer read: token and user-information answers are a few kilobytes.
inline constexpr std::size_t kHttpsAnswerLimit = 4 * 1024 * 1024;

using FormFields = std::vector<std::pair<std::string, std::string>>;

// "https://host/path?query": the host (up to the first "/" after the scheme) and the path from
// that "/" on ("/" when there is none).
std::string host_of_url(std::string_view url);
std::string path_of_url(std::string_view url);

// Percent-encodes every byte but A-Z, a-z, 0-9 and "-._~" (a space gives %20).
std::string url_encode(std::string_view text);

// The request texts: a form POST and a GET with a bearer token.
std::string form_request(std::string_view url, const FormFields& fields);
std::string bearer_get_request(std::string_view url, std::string_view access_token);

// Sends the request to host:port over TLS (certificate and host name checked, SNI sent) and
// returns the answer's body; failures carry their step: "TLS init: ", "Connect to host:port: ",
// "TLS handshake: ", "Write: ", "Read: ", "Invalid HTTP response".
Expected<std::string> https_request_to(const std::string& host, std::uint16_t port, std::string_view request);
// The same to port 443 of the address's host.
Expected<std::string> https_request(std::string_view url, std::string_view request);

Expected<std::string> post_form(std::string_view url, const FormFields& fields);
Expected<std::string> fetch_user_info(std::string_view url, std::string_view access_token);
}  // namespace korvanta
