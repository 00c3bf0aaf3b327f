// Saves the whole screen as a PNG file, for looking at what an end-to-end test left on screen.
#pragma once

#include <string>

namespace norvane::e2e {

bool SaveScreenshot(const std::wstring& path);

}  // namespace norvane::e2e
