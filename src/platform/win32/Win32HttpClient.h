// The HTTP GET of the update check, through WinHTTP: short time-outs, certificates checked as the system checks
// them, no redirects, plain HTTP to the loopback address alone.
#pragma once

#include <chrono>

#include "core/UpdateCheck.h"

namespace norvane {

class Win32HttpClient final : public HttpClient {
  public:
    // Each stage of a request (name resolution, connection, sending, each wait for data) gives up after `timeout`,
    // so an unreachable server costs seconds, not the system's minute.
    explicit Win32HttpClient(std::chrono::milliseconds timeout = std::chrono::seconds(4));

    std::optional<HttpResponse> Get(std::u16string_view address, std::size_t maxBodyBytes) override;

  private:
    std::chrono::milliseconds timeout_;
};

}  // namespace norvane
