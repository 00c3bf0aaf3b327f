// The update check's HTTP GET through WinHTTP.
#include "platform/win32/Win32HttpClient.h"

#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <string>

#include "core/ProductInfo.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

// Gives UniqueHandle a plain function to close with. The session, connection and request below are
// locals, so they close in reverse order of declaration: the request first, the session last.
void CloseInternetHandle(HINTERNET handle) {
    WinHttpCloseHandle(handle);
}
using UniqueInternet = UniqueHandle<HINTERNET, CloseInternetHandle>;

// The only host that plain HTTP may reach. The match is on the exact text, so a name such as
// localhost is refused.
constexpr std::wstring_view kLoopbackHost = L"127.0.0.1";

}  // namespace

Win32HttpClient::Win32HttpClient(std::chrono::milliseconds timeout) : timeout_(timeout) {}

// Returns a response only for status 200. A bad address, a refused scheme, any failed WinHTTP call
// or any other status gives nullopt. The body holds at most maxBodyBytes, and Truncated is set
// when the server sent more.
std::optional<HttpResponse> Win32HttpClient::Get(std::u16string_view address, std::size_t maxBodyBytes) {
    std::wstring url = Wide(address);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // A length of -1 with a null pointer makes WinHttpCrackUrl point into url itself, so the host
    // and path are copied out below while url is still alive.
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) {
        return std::nullopt;
    }
    const bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    const std::wstring host =
        parts.dwHostNameLength > 0 ? std::wstring(parts.lpszHostName, parts.dwHostNameLength) : std::wstring();
    // Plain HTTP is for a local test server only; everything that leaves the machine is HTTPS.
    if (!secure && (parts.nScheme != INTERNET_SCHEME_HTTP || host != kLoopbackHost)) {
        return std::nullopt;
    }
    // An address without a path asks for "/". The extra info, from the question mark on, stays on
    // the path.
    std::wstring path = parts.dwUrlPathLength > 0 ? std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) : L"/";
    if (parts.dwExtraInfoLength > 0) {
        path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    }

    const std::wstring agent = Wide(kProductName) + L"/" + Wide(kProductVersion);
    // A proxy would see the loopback request as its own.
    const UniqueInternet session(WinHttpOpen(agent.c_str(),
                                             secure ? WINHTTP_ACCESS_TYPE_DEFAULT_PROXY : WINHTTP_ACCESS_TYPE_NO_PROXY,
                                             WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) {
        return std::nullopt;
    }
    const int ms = static_cast<int>(timeout_.count());
    if (!WinHttpSetTimeouts(session.Get(), ms, ms, ms, ms)) {
        return std::nullopt;
    }
    // nPort holds the scheme's default port when the address names none, as filled in by the crack
    // above.
    const UniqueInternet connection(WinHttpConnect(session.Get(), host.c_str(), parts.nPort, 0));
    if (!connection) {
        return std::nullopt;
    }
    const UniqueInternet request(WinHttpOpenRequest(connection.Get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                                    WINHTTP_DEFAULT_ACCEPT_TYPES, secure ? WINHTTP_FLAG_SECURE : 0));
    if (!request) {
        return std::nullopt;
    }
    // The page answers where it is asked; a redirect is not an answer.
    DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    // The wait for the response's head has a time-out of its own, a minute and a half unless set.
    DWORD responseTimeout = static_cast<DWORD>(ms);
    // Both options must be on the request before it is sent. The chain stops at the first call
    // that fails.
    if (!WinHttpSetOption(request.Get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy) ||
        !WinHttpSetOption(request.Get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeout,
                          sizeof responseTimeout) ||
        !WinHttpSendRequest(request.Get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(request.Get(), nullptr)) {
        return std::nullopt;
    }
    HttpResponse response;
    DWORD status = 0;
    DWORD statusSize = sizeof status;
    if (!WinHttpQueryHeaders(request.Get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize, WINHTTP_NO_HEADER_INDEX)) {
        return std::nullopt;
    }
    response.Status = static_cast<int>(status);
    if (status != 200) {
        return std::nullopt;
    }
    // One byte beyond the limit tells a cut body from one that just fits.
    char buffer[1024];
    for (;;) {
        // room counts toward maxBodyBytes + 1. With a limit of 1500, reads of 1024 and 476 fill
        // the limit exactly, and the next read asks for one byte. A body of exactly 1500 bytes
        // then ends on a read of zero, while a longer one reaches 1501 and is cut.
        const std::size_t room = maxBodyBytes + 1 - response.Body.size();
        DWORD read = 0;
        if (!WinHttpReadData(request.Get(), buffer, static_cast<DWORD>(std::min(room, sizeof buffer)), &read)) {
            return std::nullopt;
        }
        if (read == 0) {
            break;
        }
        response.Body.append(buffer, read);
        if (response.Body.size() > maxBodyBytes) {
            response.Body.resize(maxBodyBytes);
            response.Truncated = true;
            break;
        }
    }
    return response;
}

}  // namespace norvane
