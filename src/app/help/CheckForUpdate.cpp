// The update check: the request with a wait cursor, then the answer presented in a message box, or the web site.
#include "app/help/CheckForUpdate.h"

#include <iterator>
#include <optional>
#include <string>

#include "app/help/ContactLinks.h"
#include "core/ProductInfo.h"
#include "core/UpdateCheck.h"
#include "kit/MessageBoxes.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32HttpClient.h"

namespace norvane {
namespace {

// Lets the end-to-end test point the check at its own server; read at each check, refused unless it is safe.
constexpr wchar_t kServerVariable[] = L"NORVANE_UPDATE_SERVER";

std::optional<std::u16string> ServerFromEnvironment() {
    wchar_t buffer[512];
    const DWORD length = GetEnvironmentVariableW(kServerVariable, buffer, static_cast<DWORD>(std::size(buffer)));
    if (length == 0 || length >= std::size(buffer)) {
        return std::nullopt;
    }
    return Utf16(std::wstring_view(buffer, length));
}

// The thread waits for the server; the wait cursor says so until the answer is in.
class WaitCursor {
  public:
    WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    HCURSOR previous_;
};

UpdateCheckResult AskTheServer() {
    const WaitCursor wait;
    Win32HttpClient client;
    const std::optional<std::u16string> server = ServerFromEnvironment();
    return CheckForUpdate(client, server ? std::optional<std::u16string_view>(*server) : std::nullopt);
}

}  // namespace

void RunUpdateCheck(HWND owner, const LanguageStrings& strings) {
    const UpdateCheckResult result = AskTheServer();
    const SharedStrings& shared = strings.Shared;
    switch (result.Answer) {
        case UpdateAnswer::Newer:
            if (kit::MessageBoxes::Question(owner, Wide(shared.A_new_version_is_available_Str),
                                            Wide(shared.Information_Str))) {
                OpenWebAddress(Wide(result.InstallerAddress));
            }
            break;
        case UpdateAnswer::Same:
            kit::MessageBoxes::Information(owner, Wide(shared.No_new_version_is_available_Str),
                                           Wide(shared.Information_Str));
            break;
        case UpdateAnswer::Failed:
            OpenWebAddress(Wide(kProductWebAddress));
            break;
    }
}

}  // namespace norvane
