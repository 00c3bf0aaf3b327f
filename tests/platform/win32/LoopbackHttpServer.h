// A small HTTP server on 127.0.0.1 for tests: a thread of the test program answers every request with the response
// set last and keeps the request heads. Stopping it closes the port, so that later requests are refused.
#pragma once

#include <winsock2.h>

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace norvane {

class LoopbackHttpServer {
  public:
    LoopbackHttpServer() {
        WSADATA data;
        started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof address;
        if (listener_ == INVALID_SOCKET || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(listener_, 4) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer() {
        Stop();
        if (started_) {
            WSACleanup();
        }
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // 0 when the server could not listen.
    int Port() const { return port_; }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // A whole response: status line, headers and body.
    static std::string Response(const std::string& status, const std::string& body, const std::string& headers = {}) {
        return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\n" + headers + "Connection: close\r\n\r\n" + body;
    }

    static std::string Ok(const std::string& body) { return Response("200 OK", body); }

    void SetResponse(std::string response) {
        const std::lock_guard lock(mutex_);
        response_ = std::move(response);
    }

    std::vector<std::string> Requests() {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

    // Accepts requests and never answers them.
    void SetSilent(bool silent) {
        const std::lock_guard lock(mutex_);
        silent_ = silent;
    }

    void Stop() {
        if (listener_ != INVALID_SOCKET) {
            closesocket(std::exchange(listener_, INVALID_SOCKET));
        }
        {
            const std::lock_guard lock(mutex_);
            if (client_ != INVALID_SOCKET) {
                shutdown(client_, SD_BOTH);
            }
        }
        if (thread_.joinable()) {
            thread_.join();
        }
    }

  private:
    void Serve() {
        for (;;) {
            const SOCKET client = accept(listener_, nullptr, nullptr);
            if (client == INVALID_SOCKET) {
                return;  // the listener was closed
            }
            {
                const std::lock_guard lock(mutex_);
                client_ = client;
            }
            std::string head;
            char buffer[1024];
            // A TLS handshake (a record of type 22) gets the plain answer at once instead of a wait for a head.
            while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 &&
                   (head.empty() || head[0] != '\x16')) {
                const int received = recv(client, buffer, sizeof buffer, 0);
                if (received <= 0) {
                    break;
                }
                head.append(buffer, static_cast<std::size_t>(received));
            }
            std::string response;
            bool silent = false;
            {
                const std::lock_guard lock(mutex_);
                requests_.push_back(head);
                response = response_;
                silent = silent_;
            }
            if (silent) {
                // Holds the connection without a word until the client gives up or the server stops.
                while (recv(client, buffer, sizeof buffer, 0) > 0) {
                }
            } else {
                send(client, response.data(), static_cast<int>(response.size()), 0);
                shutdown(client, SD_SEND);
            }
            const std::lock_guard lock(mutex_);
            closesocket(std::exchange(client_, INVALID_SOCKET));
        }
    }

    bool started_ = false;
    SOCKET listener_ = INVALID_SOCKET;
    // The connection being served, so that Stop can end a silent one.
    SOCKET client_ = INVALID_SOCKET;
    bool silent_ = false;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::string response_ = Ok("");
    std::vector<std::string> requests_;
};

}  // namespace norvane
