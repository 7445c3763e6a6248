#pragma once
// The bundled copy tool run as the back end starts it, against the test kit's scripted servers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "migration/imapsync_args.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::copy_tool_run {

// An account of the user "user" with the password "pw" on 127.0.0.1 at the port.
AccountConfig account_at(std::uint16_t port);

// The tool's peak memory in KiB, as /usr/bin/time printed it last on its standard error.
std::uint64_t peak_kib(const testkit::ProcessResult& r);

class CopyToolRun : public testing::Test {
 protected:
  void SetUp() override;

  // The tool with the arguments the back end builds from the options, `timeout` (where given) in
  // place of its time-outs between bytes and the bounds given through the test kit's own option,
  // in an address space of 512 MiB, killed after `kill_after` seconds; its peak memory is printed
  // last on its standard error ("peak-kib N").
  testkit::ProcessResult run_copy_tool(const AccountConfig& source, const AccountConfig& destination,
                                       const JobOptions& options, const std::string& bounds, int kill_after,
                                       std::optional<std::string> timeout = "2") const;

  testkit::TempDir place;
  std::filesystem::path dir;
};

}  // namespace korvanta::copy_tool_run
