// The console edge of the command-line tool: environment, password prompt, standard input and output as UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvane::cli {

// Binary standard streams, so that JSON and text infos pass byte for byte on every system.
void PrepareConsole();
std::optional<std::u16string> EnvironmentValue(const char* name);
// Reads one line from the terminal with echo off. Throws when there is no terminal to ask.
std::u16string PromptPassword(std::string_view prompt);
std::string ReadStandardInput();
void WriteStandardOutput(std::string_view text);

}  // namespace norvane::cli
