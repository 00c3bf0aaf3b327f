// Norvane's name, version, addresses and one-line description, as the windows, the default library and the About
// box show them.
#pragma once

#include <string_view>

#include "core/Version.h"

namespace norvane {

inline constexpr std::u16string_view kProductName = u"Norvane";
inline constexpr std::u16string_view kProductVersion = u"" NORVANE_VERSION_TEXT;
inline constexpr std::u16string_view kProductWebAddress = u"https://norvane.example/";
inline constexpr std::u16string_view kProductSupportMail = u"support@norvane.example";
inline constexpr std::u16string_view kProductDescription =
    u"Norvane keeps your reusable texts and types them on request.";

}  // namespace norvane
