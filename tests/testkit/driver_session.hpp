#pragma once
// korvanta-invoke kept running in a home, answering one call line at a time: for timing a step
// of a job as a user waits for it, between the answers of two calls.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "testkit/driver_home.hpp"

namespace korvanta::testkit {

class DriverSession {
 public:
  explicit DriverSession(const DriverHome& home);
  // Runs `argv` (a command line that starts the home's driver, such as one that enters a
  // namespace first; argv[0] searched on PATH) with the home's environment changed by `env`.
  DriverSession(const DriverHome& home, const std::vector<std::string>& argv,
                const std::map<std::string, std::optional<std::string>>& env);
  // Ends the driver's input and waits for it to end.
  ~DriverSession();
  DriverSession(const DriverSession&) = delete;
  DriverSession& operator=(const DriverSession&) = delete;

  // Sends one call or wait line and returns the driver's answer line; throws when the driver
  // has ended.
  Json call(const Json& line);
  // The driver's peak resident memory so far, in bytes (VmHWM of its /proc status).
  std::uint64_t peak_bytes() const;
  // Starts the peak over at the driver's present resident memory.
  void reset_peak() const;

 private:
  pid_t pid_ = -1;
  int to_driver_ = -1;
  int from_driver_ = -1;
  std::string pending_;  // read past the last answer line
};

}  // namespace korvanta::testkit
