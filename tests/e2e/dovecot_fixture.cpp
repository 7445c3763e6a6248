// The test kit's Dovecot for the end-to-end tests. The one argument is a JSON object:
//   {"users": [{"name": "src", "password": "pw"}, …],
//    "messages": [{"user": "src", "folder": "INBOX", "count": 3, "attachmentKb": 0}, …]}
// With "attachmentKb" above 0 every second message of the entry carries an attachment of that size.
// The program starts the server with those users and seeded messages, prints one JSON line
// {"plainPort": …, "tlsPort": …, "caFile": "…"} and stops the server when its standard input closes.
// Each line on its standard input is a command, answered with one line {"ok": true} or {"error": "…"}:
//   {"stop": true}   the server goes away as a crashed mail host would (its mail stays)
//   {"start": true}  it comes back on the same ports
//   {"add": {"user": "src", "folder": "INBOX", "count": 3, "date": "2026-06-01"}}  messages dated that day
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "testkit/dovecot.hpp"

namespace {

using korvanta::Json;
using korvanta::testkit::Dovecot;
using korvanta::testkit::DovecotOptions;

std::string seeded_head(const std::string& folder, int number, const std::string& date = "Mon, 1 Jun 2026") {
  std::string id = "<seed-" + std::to_string(number) + "@e2e.korvanta>";
  return "From: Seed <seed@e2e.korvanta>\r\nTo: Test <test@e2e.korvanta>\r\nSubject: " + folder + " message " +
         std::to_string(number) + "\r\nMessage-ID: " + id + "\r\nDate: " + date + " 10:00:00 +0000\r\n";
}

std::string seeded_message(const std::string& folder, int number, const std::string& date = "Mon, 1 Jun 2026") {
  return seeded_head(folder, number, date) + "\r\nBody " + std::to_string(number) + "\r\n";
}

// "2026-06-01" as a Date header's day ("1 Jun 2026").
std::string header_day(const std::string& iso) {
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int month = std::stoi(iso.substr(5, 2));
  if (iso.size() != 10 || month < 1 || month > 12) throw std::runtime_error("date not YYYY-MM-DD: " + iso);
  return std::to_string(std::stoi(iso.substr(8, 2))) + " " + months[month - 1] + " " + iso.substr(0, 4);
}

int seeded_count = 0;  // numbers every message seeded, so that each has a Message-ID of its own

// A message with a PDF attachment of `kb` kilobytes of base64 lines.
std::string seeded_with_attachment(const std::string& folder, int number, int kb) {
  std::string line(76, 'A');
  std::string data;
  for (int i = 0; i < kb * 1024 / 78; ++i) data += line + "\r\n";
  return seeded_head(folder, number) +
         "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"seed\"\r\n\r\n--seed\r\n"
         "Content-Type: text/plain\r\n\r\nBody " + std::to_string(number) +
         "\r\n--seed\r\nContent-Type: application/pdf; name=\"file.pdf\"\r\n"
         "Content-Disposition: attachment; filename=\"file.pdf\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
         data + "--seed--\r\n";
}

DovecotOptions options_of(const Json& spec) {
  DovecotOptions options;
  for (const auto& user : spec.at("users")) options.users.push_back({user.at("name"), user.at("password"), ""});
  return options;
}

void seed(Dovecot& server, const Json& spec) {
  int& number = seeded_count;
  for (const auto& entry : spec.value("messages", Json::array())) {
    std::string folder = entry.value("folder", "INBOX");
    int attachment_kb = entry.value("attachmentKb", 0);
    std::vector<std::string> raws;
    for (int i = 0; i < entry.at("count").get<int>(); ++i) {
      ++number;
      raws.push_back(attachment_kb > 0 && i % 2 == 1 ? seeded_with_attachment(folder, number, attachment_kb)
                                                      : seeded_message(folder, number));
    }
    server.add_messages(entry.at("user"), folder, raws);
  }
}

// One command of the standard input (see the top of this file).
void answer(Dovecot& server, const Json& command) {
  if (command.value("stop", false)) return server.pause();
  if (command.value("start", false)) return server.resume();
  const Json& add = command.at("add");
  std::string folder = add.value("folder", "INBOX"), day = header_day(add.at("date").get<std::string>());
  std::vector<std::string> raws;
  for (int i = 0; i < add.at("count").get<int>(); ++i) raws.push_back(seeded_message(folder, ++seeded_count, day));
  server.add_messages(add.at("user"), folder, raws);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: e2e_dovecot '{\"users\": [...], \"messages\": [...]}'\n";
    return 2;
  }
  try {
    Json spec = Json::parse(argv[1]);
    Dovecot server(options_of(spec));
    seed(server, spec);
    Json ready = {{"plainPort", server.plain_port()}, {"tlsPort", server.tls_port()}, {"caFile", server.ca_file().string()}};
    std::cout << ready.dump() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
      try {
        answer(server, Json::parse(line));
        std::cout << Json{{"ok", true}}.dump() << std::endl;
      } catch (const std::exception& e) {
        std::cout << Json{{"error", e.what()}}.dump() << std::endl;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "e2e_dovecot: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
