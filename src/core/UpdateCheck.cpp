// The update check's decisions: the accepted server addresses and the judgement of the server's answer.
#include "core/UpdateCheck.h"

#include <algorithm>

#include "core/ProductInfo.h"

namespace norvane {
namespace {

// The UTF-8 byte order mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::u16string_view kLoopbackHost = u"127.0.0.1";

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view Trimmed(std::string_view text) {
    // Marks and leading whitespace are stripped in any mix and number, so spaces before or after a
    // mark, or repeated marks, all go.
    for (;;) {
        if (text.starts_with(kByteOrderMark)) {
            text.remove_prefix(kByteOrderMark.size());
        } else if (!text.empty() && IsWhiteSpace(text.front())) {
            text.remove_prefix(1);
        } else {
            break;
        }
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsLabelChar(char16_t c) {
    return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-';
}

// Dot-separated labels of letters, digits and inner hyphens, as DNS names and dotted IPv4 addresses are written.
bool IsHostName(std::u16string_view host) {
    // These are the DNS limits: a name of at most 253 characters, each label at most 63.
    if (host.empty() || host.size() > 253) {
        return false;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = host.find(u'.', start);
        const std::u16string_view label =
            host.substr(start, dot == std::u16string_view::npos ? host.npos : dot - start);
        // An empty label fails, so "a..b" and a trailing dot such as "a." are rejected. A '/' is
        // not a label character, so a path after the host also fails.
        if (label.empty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-' ||
            !std::all_of(label.begin(), label.end(), IsLabelChar)) {
            return false;
        }
        if (dot == std::u16string_view::npos) {
            return true;
        }
        start = dot + 1;
    }
}

bool IsPort(std::u16string_view port) {
    // A leading zero is rejected, so "0" and "080" fail. At most 5 digits keeps the value small
    // enough for unsigned; "65536" fails and "8080" passes.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), IsDigit) || port.front() == u'0') {
        return false;
    }
    unsigned value = 0;
    for (const char16_t c : port) {
        value = value * 10 + static_cast<unsigned>(c - u'0');
    }
    return value <= 65535;
}

}  // namespace

UpdateAnswer JudgeUpdateBody(std::string_view body) {
    const std::string_view answer = Trimmed(body);
    // The answer must be "[" followed by at least one digit and then "]": "[]" fails on size and
    // "[1a]" fails on the digit check.
    if (answer.size() < 3 || answer.front() != '[' || answer.back() != ']') {
        return UpdateAnswer::Failed;
    }
    const std::string_view digits = answer.substr(1, answer.size() - 2);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return UpdateAnswer::Failed;
    }
    // By this point every byte is ASCII, so widening each byte to one unit keeps the text
    // unchanged.
    const std::u16string marker(answer.begin(), answer.end());
    // Only an answer greater than kVersionMarker gives Newer; an equal or lower one gives Same.
    return marker.compare(kVersionMarker) > 0 ? UpdateAnswer::Newer : UpdateAnswer::Same;
}

// https requires a DNS-style host. Plain http is accepted only for the loopback host. A port is
// optional in both cases.
std::optional<std::u16string> AcceptedUpdateBase(std::u16string_view base) {
    constexpr std::u16string_view kSecure = u"https://";
    constexpr std::u16string_view kPlain = u"http://";
    const bool secure = base.starts_with(kSecure);
    if (!secure && !base.starts_with(kPlain)) {
        return std::nullopt;
    }
    std::u16string_view authority = base.substr(secure ? kSecure.size() : kPlain.size());
    if (authority.ends_with(u'/')) {
        authority.remove_suffix(1);
    }
    const std::size_t colon = authority.find(u':');
    // Without a colon, substr(0, npos) takes the whole authority as the host.
    const std::u16string_view host = authority.substr(0, colon);
    if (colon != std::u16string_view::npos && !IsPort(authority.substr(colon + 1))) {
        return std::nullopt;
    }
    if (secure ? !IsHostName(host) : host != kLoopbackHost) {
        return std::nullopt;
    }
    return std::u16string(secure ? kSecure : kPlain) + std::u16string(authority);
}

UpdateAddresses UpdateAddressesFor(std::optional<std::u16string_view> baseOverride) {
    std::u16string base(kUpdateServer);
    if (baseOverride) {
        // A rejected override falls back to kUpdateServer and does not fail the call.
        if (std::optional<std::u16string> accepted = AcceptedUpdateBase(*baseOverride)) {
            base = std::move(*accepted);
        }
    }
    return UpdateAddresses{base + std::u16string(kUpdatePagePath), base + std::u16string(kInstallerPath)};
}

UpdateCheckResult CheckForUpdate(HttpClient& client, std::optional<std::u16string_view> baseOverride) {
    UpdateAddresses addresses = UpdateAddressesFor(baseOverride);
    UpdateCheckResult result;
    // The installer address is filled in whatever the page request returns.
    result.InstallerAddress = std::move(addresses.Installer);
    const std::optional<HttpResponse> response = client.Get(addresses.Page, kMaxUpdateBodyBytes);
    // With no response, a status other than 200, or a body marked Truncated, Answer keeps its
    // initial value.
    if (response && response->Status == 200 && !response->Truncated) {
        result.Answer = JudgeUpdateBody(response->Body);
    }
    return result;
}

}  // namespace norvane
