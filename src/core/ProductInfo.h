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

// The update server: its base address (scheme and host), the page that answers with the newest version's marker,
// the installer's path, and the marker of this version.
inline constexpr std::u16string_view kUpdateServer = u"https://update.norvane.example";
inline constexpr std::u16string_view kUpdatePagePath = u"/code/checkforupdates.php";
inline constexpr std::u16string_view kInstallerPath = u"/nvapp_setup.exe";
inline constexpr std::u16string_view kVersionMarker = u"[1000]";

// A messaging contact of the Help menu: the entry's caption names the service and the number, which is what the
// entry puts on the clipboard.
struct MessagingContact {
    std::u16string_view Caption;
    std::u16string_view Number;
};
inline constexpr MessagingContact kWeixinContact = {u"WeChat: 5550100", u"5550100"};
inline constexpr MessagingContact kQQContact = {u"QQ: 8005550100", u"8005550100"};

}  // namespace norvane
