// The update check without the network: where to ask, how to read the server's answer, and the decision between a
// newer version, the same one and a failed request. The request itself goes through HttpClient.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace norvane {

// The most of a response body the check reads. The answer is a few bytes; anything longer is not an answer.
inline constexpr std::size_t kMaxUpdateBodyBytes = 4096;

struct HttpResponse {
    int Status = 0;
    // At most the limit the request named.
    std::string Body;
    // More bytes followed the ones in Body.
    bool Truncated = false;
};

// An HTTP GET of an absolute address. No value when the request failed (no connection, time-out, refused
// certificate, or any other error of the transport).
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual std::optional<HttpResponse> Get(std::u16string_view address, std::size_t maxBodyBytes) = 0;
};

enum class UpdateAnswer { Newer, Same, Failed };

// The server's body decides: after white space and a UTF-8 byte-order mark are trimmed, only "[digits]" is an
// answer, compared with this version's marker by code units; greater is newer, anything else the same. A body
// that is not of that form (empty, a proxy's HTML page, garbage) is a failed request.
UpdateAnswer JudgeUpdateBody(std::string_view body);

// The base address (scheme, host, optional port) when it is one the check may ask: https to any host, or plain
// http to the loopback address 127.0.0.1 alone. One trailing slash is dropped. No value for anything else.
std::optional<std::u16string> AcceptedUpdateBase(std::u16string_view base);

struct UpdateAddresses {
    std::u16string Page;
    std::u16string Installer;
};

// The page and installer addresses on the built-in update server, or on the base a test named when that base is
// accepted; a refused base falls back to the built-in server.
UpdateAddresses UpdateAddressesFor(std::optional<std::u16string_view> baseOverride);

struct UpdateCheckResult {
    UpdateAnswer Answer = UpdateAnswer::Failed;
    // Where the newer version's installer is, on the server that was asked.
    std::u16string InstallerAddress;
};

// Asks the server's page and judges the answer; any status but 200 and any cut body count as a failed request.
UpdateCheckResult CheckForUpdate(HttpClient& client, std::optional<std::u16string_view> baseOverride);

}  // namespace norvane
