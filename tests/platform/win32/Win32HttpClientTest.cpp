// The WinHTTP GET against a server on the loopback address: what counts as an answer, how much of a body is read,
// and the requests it refuses to make or gives up on.
#include "platform/win32/Win32HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "LoopbackHttpServer.h"

namespace norvane {
namespace {

using namespace std::chrono_literals;

// Widens byte by byte, which is right only for ASCII; all addresses here are ASCII.
std::u16string U16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

struct ServedCase {
    const char* Name;
    std::string Response;
    // The most bytes of body the client may read.
    std::size_t Limit;
    std::optional<std::string> Body;  // no value: the request fails
    // Whether the client must report that the body went past Limit.
    bool Truncated;
};

TEST(Win32HttpClient, OnlyStatus200IsAnAnswerAndItsBodyIsReadUpToTheLimit) {
    LoopbackHttpServer server;
    ASSERT_NE(server.Port(), 0);
    // A 9-byte body with limit 8 gives its first 8 bytes and Truncated, while exactly 8 bytes fit
    // without it. Any status but 200, a redirect and a reply without a status line all fail.
    const ServedCase cases[] = {
        {"answer", LoopbackHttpServer::Ok("[1001]"), 4096, "[1001]", false},
        {"empty", LoopbackHttpServer::Ok(""), 4096, "", false},
        {"just fits", LoopbackHttpServer::Ok("12345678"), 8, "12345678", false},
        {"one too many", LoopbackHttpServer::Ok("123456789"), 8, "12345678", true},
        {"long", LoopbackHttpServer::Ok(std::string(100000, 'x')), 4096, std::string(4096, 'x'), true},
        {"not found", LoopbackHttpServer::Response("404 Not Found", "[1001]"), 4096, std::nullopt, false},
        {"server error", LoopbackHttpServer::Response("500 Internal Server Error", "[1001]"), 4096, std::nullopt,
         false},
        {"redirect", LoopbackHttpServer::Response("302 Found", "", "Location: /elsewhere\r\n"), 4096, std::nullopt,
         false},
        {"not http", "[1001]", 4096, std::nullopt, false},
    };
    Win32HttpClient client(2s);
    for (const ServedCase& c : cases) {
        server.SetResponse(c.Response);
        // The same client sends every request; the path and query must reach the server unchanged.
        const std::optional<HttpResponse> response = client.Get(U16(server.Base() + "/code/page.php?x=1"), c.Limit);
        ASSERT_EQ(response.has_value(), c.Body.has_value()) << c.Name;
        if (response) {
            EXPECT_EQ(response->Status, 200) << c.Name;
            EXPECT_EQ(response->Body, *c.Body) << c.Name;
            EXPECT_EQ(response->Truncated, c.Truncated) << c.Name;
        }
    }
    const std::vector<std::string> requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].rfind("GET /code/page.php?x=1 HTTP/1.1\r\n", 0), 0u) << requests[0];
    EXPECT_NE(requests[0].find("User-Agent: Norvane/1.1\r\n"), std::string::npos) << requests[0];
    // The server keeps one head per case, so a followed redirect would add a request.
    EXPECT_EQ(requests.size(), std::size(cases)) << "a redirect was followed";
}

TEST(Win32HttpClient, PlainHttpLeavesOnlyForTheLoopbackAddress) {
    LoopbackHttpServer server;
    ASSERT_NE(server.Port(), 0);
    server.SetResponse(LoopbackHttpServer::Ok("[1001]"));
    Win32HttpClient client(2s);
    const std::string port = std::to_string(server.Port());
    // localhost, another host, ftp and a non-address are all refused before connecting, so the
    // server must see no request.
    for (const std::string& refused : {"http://localhost:" + port + "/", std::string("http://update.norvane.example/x"),
                                       "ftp://127.0.0.1:" + port + "/", std::string("not an address")}) {
        EXPECT_FALSE(client.Get(U16(refused), 4096).has_value()) << refused;
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST(Win32HttpClient, AFailedHandshakeASilentServerAndARefusedConnectionAreFailures) {
    LoopbackHttpServer server;
    ASSERT_NE(server.Port(), 0);
    server.SetResponse(LoopbackHttpServer::Ok("[1001]"));
    Win32HttpClient client(1s);
    // The server answers a secure request in plain HTTP: no certificate, no secure channel.
    EXPECT_FALSE(client.Get(U16("https://127.0.0.1:" + std::to_string(server.Port()) + "/"), 4096).has_value());
    ASSERT_EQ(server.Requests().size(), 1u);
    // The stored head starts with 0x16, the TLS handshake record type, so the client did try TLS.
    // The server answers in plain HTTP and the request fails.
    EXPECT_EQ(server.Requests()[0].rfind("\x16", 0), 0u) << "no TLS handshake was attempted";
    // A server that takes the connection and never answers: the client gives up after its time-out.
    server.SetSilent(true);
    // The silent server holds the connection, so the client must give up after its time-out.
    EXPECT_FALSE(client.Get(U16(server.Base() + "/"), 4096).has_value());
    const std::string base = server.Base();
    // Stop closes the port, so the last request is refused.
    server.Stop();
    EXPECT_FALSE(client.Get(U16(base + "/"), 4096).has_value());
}

}  // namespace
}  // namespace norvane
