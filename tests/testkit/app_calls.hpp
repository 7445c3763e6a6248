#pragma once
// Calls a command of an App in this process through the real window gate and waits for its
// answer, in the driver's form: {"ok": result} or {"error": text}.
#include <string>

#include "app/app.hpp"
#include "common/json.hpp"

namespace korvanta::testkit {

Json call_command(App& app, const std::string& cmd, Json args = Json::object(), const std::string& label = "main");

}  // namespace korvanta::testkit
