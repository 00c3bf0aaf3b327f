// The update check: the server's answer judged against this version's marker, the addresses it may ask, and the
// decision over a scripted HTTP client.
#include "core/UpdateCheck.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/ProductInfo.h"

namespace norvane {

void PrintTo(UpdateAnswer answer, std::ostream* out) {
    *out << (answer == UpdateAnswer::Newer ? "Newer" : answer == UpdateAnswer::Same ? "Same" : "Failed");
}

namespace {

struct BodyCase {
    std::string Body;
    UpdateAnswer Expected;
};

TEST(UpdateCheckTest, TheAnswerIsComparedByCodeUnitsOnlyWhenItIsANumberInBrackets) {
    const BodyCase cases[] = {
        {"[1001]", UpdateAnswer::Newer},
        {"[2000]", UpdateAnswer::Newer},
        {"[999]", UpdateAnswer::Newer},   // '9' sorts after '1'
        {"[10000]", UpdateAnswer::Same},  // '0' sorts before ']'
        {"[100]", UpdateAnswer::Newer},   // ']' sorts after '0'
        {"[1000]", UpdateAnswer::Same},
        {"[0999]", UpdateAnswer::Same},
        {"[0]", UpdateAnswer::Same},
        {"[1000]\r\n", UpdateAnswer::Same},
        {" \t[1001]\n", UpdateAnswer::Newer},
        {"\xEF\xBB\xBF[1001]", UpdateAnswer::Newer},
        {"\xEF\xBB\xBF [1000]\r\n", UpdateAnswer::Same},
        {"", UpdateAnswer::Failed},
        {" \r\n\t", UpdateAnswer::Failed},
        {"\xEF\xBB\xBF", UpdateAnswer::Failed},
        {"[]", UpdateAnswer::Failed},
        {"[", UpdateAnswer::Failed},
        {"1001", UpdateAnswer::Failed},
        {"[1001", UpdateAnswer::Failed},
        {"[ 1001]", UpdateAnswer::Failed},
        {"[10a1]", UpdateAnswer::Failed},
        {"[-1001]", UpdateAnswer::Failed},
        {"[1001][1002]", UpdateAnswer::Failed},
        {"[1001]x", UpdateAnswer::Failed},
        {std::string("[1001]\0", 7), UpdateAnswer::Failed},
        {"[\xEF\xBC\x91\xEF\xBC\x90]", UpdateAnswer::Failed},  // full-width digits
        {"<html><body>[2000]</body></html>", UpdateAnswer::Failed},
        {"<!DOCTYPE html><title>Proxy error</title>", UpdateAnswer::Failed},
    };
    for (const BodyCase& c : cases) {
        EXPECT_EQ(JudgeUpdateBody(c.Body), c.Expected) << "body \"" << c.Body << "\"";
    }
}

struct BaseCase {
    std::u16string Base;
    std::optional<std::u16string> Accepted;
};

std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

TEST(UpdateCheckTest, OnlyHttpsOrPlainHttpToTheLoopbackAddressIsAccepted) {
    const BaseCase cases[] = {
        {u"https://update.norvane.example", u"https://update.norvane.example"},
        {u"https://update.norvane.example/", u"https://update.norvane.example"},
        {u"https://update.norvane.example:8443", u"https://update.norvane.example:8443"},
        {u"https://192.0.2.7", u"https://192.0.2.7"},
        {u"https://localhost", u"https://localhost"},
        {u"http://127.0.0.1", u"http://127.0.0.1"},
        {u"http://127.0.0.1:8080", u"http://127.0.0.1:8080"},
        {u"http://127.0.0.1:65535/", u"http://127.0.0.1:65535"},
        {u"http://update.norvane.example", std::nullopt},
        {u"http://localhost", std::nullopt},
        {u"http://localhost:8080", std::nullopt},
        {u"http://127.0.0.2", std::nullopt},
        {u"http://127.0.0.1.evil.example", std::nullopt},
        {u"http://127.0.0.1@evil.example", std::nullopt},
        {u"http://evil.example#127.0.0.1", std::nullopt},
        {u"http://[::1]:8080", std::nullopt},
        {u"HTTP://127.0.0.1", std::nullopt},
        {u"HTTPS://update.norvane.example", std::nullopt},
        {u"ftp://update.norvane.example", std::nullopt},
        {u"file:///C:/setup.exe", std::nullopt},
        {u"https://a@b", std::nullopt},
        {u"https://user:secret@update.norvane.example", std::nullopt},
        {u"https://update.norvane.example/code", std::nullopt},
        {u"https://update.norvane.example//", std::nullopt},
        {u"https://update.norvane.example?x=1", std::nullopt},
        {u"https://update.norvane.example\\evil", std::nullopt},
        {u"https://update norvane.example", std::nullopt},
        {u" https://update.norvane.example", std::nullopt},
        {u"https://update.norvane.example ", std::nullopt},
        {u"https://", std::nullopt},
        {u"https://:443", std::nullopt},
        {u"https://.example", std::nullopt},
        {u"https://update..example", std::nullopt},
        {u"https://-update.example", std::nullopt},
        {u"https://update.norvane.example:", std::nullopt},
        {u"https://update.norvane.example:0", std::nullopt},
        {u"https://update.norvane.example:65536", std::nullopt},
        {u"https://update.norvane.example:080", std::nullopt},
        {u"https://update.norvane.example:8a", std::nullopt},
        {u"https://update.norvane.example:443:443", std::nullopt},
        {u"https://upd\u00E4te.example", std::nullopt},
        {u"", std::nullopt},
        {u"127.0.0.1:8080", std::nullopt},
    };
    for (const BaseCase& c : cases) {
        EXPECT_EQ(AcceptedUpdateBase(c.Base), c.Accepted) << "base \"" << Narrow(c.Base) << "\"";
    }
}

TEST(UpdateCheckTest, AddressesFollowAnAcceptedBaseAndFallBackToTheBuiltInServer) {
    const std::u16string builtInPage = std::u16string(kUpdateServer) + std::u16string(kUpdatePagePath);
    const std::u16string builtInInstaller = std::u16string(kUpdateServer) + std::u16string(kInstallerPath);
    ASSERT_TRUE(builtInPage.starts_with(u"https://"));

    UpdateAddresses addresses = UpdateAddressesFor(std::nullopt);
    EXPECT_EQ(addresses.Page, builtInPage);
    EXPECT_EQ(addresses.Installer, builtInInstaller);

    addresses = UpdateAddressesFor(u"http://127.0.0.1:8080/");
    EXPECT_EQ(addresses.Page, u"http://127.0.0.1:8080/code/checkforupdates.php");
    EXPECT_EQ(addresses.Installer, u"http://127.0.0.1:8080/nvapp_setup.exe");

    for (const std::u16string_view refused : {u"http://update.norvane.example", u"", u"https://a@b"}) {
        addresses = UpdateAddressesFor(refused);
        EXPECT_EQ(addresses.Page, builtInPage) << Narrow(std::u16string(refused));
        EXPECT_EQ(addresses.Installer, builtInInstaller) << Narrow(std::u16string(refused));
    }
}

// Answers every request from a script and remembers what was asked.
class ScriptedHttpClient : public HttpClient {
  public:
    explicit ScriptedHttpClient(std::optional<HttpResponse> response) : response_(std::move(response)) {}

    std::optional<HttpResponse> Get(std::u16string_view address, std::size_t maxBodyBytes) override {
        Requests.emplace_back(address);
        Limits.push_back(maxBodyBytes);
        return response_;
    }

    std::vector<std::u16string> Requests;
    std::vector<std::size_t> Limits;

  private:
    std::optional<HttpResponse> response_;
};

struct CheckCase {
    const char* Name;
    std::optional<HttpResponse> Response;
    UpdateAnswer Expected;
};

TEST(UpdateCheckTest, TheCheckAsksThePageOnceAndFailsOnAnythingButAWholeAnswerWithStatus200) {
    const CheckCase cases[] = {
        {"newer", HttpResponse{200, "[1001]", false}, UpdateAnswer::Newer},
        {"same", HttpResponse{200, "[1000]\r\n", false}, UpdateAnswer::Same},
        {"older", HttpResponse{200, "[0999]", false}, UpdateAnswer::Same},
        {"empty", HttpResponse{200, "", false}, UpdateAnswer::Failed},
        {"html", HttpResponse{200, "<html>[2000]</html>", false}, UpdateAnswer::Failed},
        {"not found", HttpResponse{404, "[1001]", false}, UpdateAnswer::Failed},
        {"server error", HttpResponse{500, "[1001]", false}, UpdateAnswer::Failed},
        {"redirect", HttpResponse{302, "[1001]", false}, UpdateAnswer::Failed},
        {"no content", HttpResponse{204, "[1001]", false}, UpdateAnswer::Failed},
        {"cut", HttpResponse{200, "[1001]", true}, UpdateAnswer::Failed},
        {"no connection", std::nullopt, UpdateAnswer::Failed},
    };
    for (const CheckCase& c : cases) {
        ScriptedHttpClient client(c.Response);
        const UpdateCheckResult result = CheckForUpdate(client, u"http://127.0.0.1:4321");
        EXPECT_EQ(result.Answer, c.Expected) << c.Name;
        ASSERT_EQ(client.Requests.size(), 1u) << c.Name;
        EXPECT_EQ(client.Requests[0], u"http://127.0.0.1:4321/code/checkforupdates.php") << c.Name;
        EXPECT_EQ(client.Limits[0], kMaxUpdateBodyBytes) << c.Name;
        EXPECT_EQ(result.InstallerAddress, u"http://127.0.0.1:4321/nvapp_setup.exe") << c.Name;
    }
}

TEST(UpdateCheckTest, ARefusedBaseIsNeverAskedAndTheBuiltInServerIsAskedInstead) {
    ScriptedHttpClient client(HttpResponse{200, "[1001]", false});
    const UpdateCheckResult result = CheckForUpdate(client, u"http://evil.example");
    ASSERT_EQ(client.Requests.size(), 1u);
    EXPECT_EQ(client.Requests[0], std::u16string(kUpdateServer) + std::u16string(kUpdatePagePath));
    EXPECT_EQ(result.Answer, UpdateAnswer::Newer);
    EXPECT_EQ(result.InstallerAddress, std::u16string(kUpdateServer) + std::u16string(kInstallerPath));
}

}  // namespace
}  // namespace norvane
