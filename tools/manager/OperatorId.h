#pragma once
// Who the operator tool logs in as. There is no built-in operator account:
// the id comes from the environment or from the tool's settings file in the
// data folder, and the server decides whether that id is an operator's.
#include <string>

namespace tools {

constexpr const char* kOperatorEnv = "ZQ_OPERATOR_ID";
// The settings file in the data folder and its line "OperatorId=...".
constexpr const char* kToolSettingsFile = "zqtool.ini";
constexpr const char* kOperatorKey = "OperatorId";

// The environment first, then the settings file; empty when neither sets one.
std::string OperatorId();

// Why the tool does not log in without an id, naming both places.
std::string NoOperatorIdMessage();

}  // namespace tools
