// The library, its texts' steps and exchange records as JSON for the command-line tool.
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DataTree.h"
#include "core/ExchangeFile.h"
#include "core/KeyInfo.h"

namespace norvane::cli {

// Input the tool cannot accept; the message is shown to the user as it is.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

nlohmann::json StepToJson(const TKeyInfo& step);
nlohmann::json StepsToJson(const KeyInfoList& steps);
// Missing fields take the values of a new step: count 1, everything else zero, false or empty.
KeyInfoList StepsFromJson(const nlohmann::json& steps);

// Every text carries both its text info ("hint") and its decoded "steps".
nlohmann::json LibraryToJson(const DataItem& root);
// A text's "hint" is taken as it is when present; otherwise its "steps" are encoded.
std::unique_ptr<DataItem> LibraryFromJson(const nlohmann::json& library);

nlohmann::json ExchangeRecordsToJson(const std::vector<ExchangeRecord>& records);

}  // namespace norvane::cli
