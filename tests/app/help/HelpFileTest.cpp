// Help.chm as the build makes it, and the requests that open it. Every file the project lists and every page of the
// contents and the index is in Help.chm byte for byte, read back through the system's own reader of help files;
// every link of the pages leads to a file of the help, and each page leads to its counterpart in the other
// language. The Chinese pages open as the file itself, the English ones in the viewer on the English start page,
// and nothing opens for a folder without the file.
#include <windows.h>

#include <objbase.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Screenshot.h"
#include "app/help/HelpFile.h"

// The system's reader of help files (itss.dll), the one the help viewer opens Help.chm with. The SDK headers leave
// its interface out; its first methods are declared here in the order the system defines them, outside any unnamed
// namespace: the optimiser may take a class there that nothing in this file implements for one never called.
constexpr CLSID kClsidITStorage = {0x5d02926a, 0x212e, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
// Passed with the class id to CoCreateInstance in ReadFromHelpFile to ask for the interface
// declared next.
constexpr IID kIidITStorage = {0x88cc31de, 0x27ab, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};

// Calls go through the vtable by position, so a reordered or dropped declaration would call a
// different method. Only StgOpenStorage is called.
struct IITStorage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfile(const WCHAR*, DWORD, DWORD, IStorage**) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfileOnILockBytes(ILockBytes*, DWORD, DWORD, IStorage**) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageFile(const WCHAR*) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageILockBytes(ILockBytes*) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgOpenStorage(const WCHAR*, IStorage*, DWORD, SNB, DWORD, IStorage**) = 0;
};

namespace norvane {
namespace {

namespace fs = std::filesystem;

// This is the class of the viewer's top-level window, which VisibleViewer uses to find it.
constexpr wchar_t kViewerClass[] = L"HH Parent";
constexpr wchar_t kHelpTitle[] = L"Norvane";
// The code page of the help file's language, in which the compiler got the contents and the index.
constexpr UINT kHelpCodePage = 936;

// The function returns empty when the variable is missing or too long. A value that does not fit
// makes GetEnvironmentVariableW return the size it needs, which is at least the buffer's size, and
// the length check rejects that.
std::wstring EnvironmentValue(const wchar_t* name) {
    wchar_t buffer[MAX_PATH * 2];
    const DWORD length = GetEnvironmentVariableW(name, buffer, MAX_PATH * 2);
    return length > 0 && length < MAX_PATH * 2 ? std::wstring(buffer, length) : std::wstring();
}

// The whole file is returned as unconverted bytes. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The conversion takes two passes: the first gets the wide length, and the second converts into a
// buffer of exactly that size. Empty input gives a size of 0 and an empty result.
std::wstring Decode(const std::string& bytes, UINT codePage) {
    const int size = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
    return text;
}

// The same two-pass scheme, to UTF-8. It is used for failure messages and for comparing against
// the source files' bytes.
std::string Narrow(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// The deleter releases a COM reference instead of deleting, so each wrapped pointer gets exactly
// one Release.
template <typename T>
struct Released {
    void operator()(T* object) const { object->Release(); }
};
template <typename T>
using ComPtr = std::unique_ptr<T, Released<T>>;

// A file inside the help file as the help viewer reads it; none when the help file does not hold it.
std::optional<std::string> ReadFromHelpFile(const fs::path& helpFile, const std::string& name) {
    // Each raw pointer is wrapped as soon as it is obtained, so every early return releases what
    // was acquired up to that point.
    IITStorage* rawReader = nullptr;
    if (FAILED(CoCreateInstance(kClsidITStorage, nullptr, CLSCTX_INPROC_SERVER, kIidITStorage,
                                reinterpret_cast<void**>(&rawReader)))) {
        return std::nullopt;
    }
    const ComPtr<IITStorage> reader(rawReader);
    IStorage* rawStorage = nullptr;
    const std::wstring file = fs::path(helpFile).make_preferred().wstring();
    if (FAILED(reader->StgOpenStorage(file.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                                      &rawStorage))) {
        return std::nullopt;
    }
    const ComPtr<IStorage> storage(rawStorage);
    IStream* rawStream = nullptr;
    // Names inside the storage are rooted with a slash, so "en/index.html" is opened as
    // "/en/index.html".
    const std::wstring inside = L"/" + fs::path(name).wstring();
    if (FAILED(storage->OpenStream(inside.c_str(), nullptr, STGM_READ, 0, &rawStream))) {
        return std::nullopt;
    }
    const ComPtr<IStream> stream(rawStream);
    // The size comes first, so one read takes the whole file.
    STATSTG status{};
    if (FAILED(stream->Stat(&status, STATFLAG_NONAME))) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(status.cbSize.QuadPart), '\0');
    ULONG read = 0;
    // An empty file skips Read and gives an empty string. A short read counts as failure.
    if (!bytes.empty() &&
        (FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size())) {
        return std::nullopt;
    }
    return bytes;
}

// The function collects the first capture group of every match in order, so every pattern passed
// here needs one group.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
         ++match) {
        found.push_back((*match)[1].str());
    }
    return found;
}

// The files of the project's [FILES] section, as relative paths with forward slashes.
std::set<std::string> ListedFiles(const fs::path& source) {
    std::set<std::string> files;
    // A missing project file gives an empty set, which SetUp rejects.
    std::ifstream project(source / "Help.hhp");
    bool inFiles = false;
    for (std::string line; std::getline(project, line);) {
        // CR is stripped so that a CRLF file still compares equal to "[FILES]".
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        // Any line starting with a bracket starts a section, and only [FILES] turns collection on.
        // Blank lines are skipped, and other lines are taken untrimmed, as written.
        if (!line.empty() && line.front() == '[') {
            inFiles = line == "[FILES]";
        } else if (inFiles && !line.empty()) {
            files.insert(line);
        }
    }
    return files;
}

class HelpFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        helpFile_ = EnvironmentValue(L"NORVANE_HELP_FILE");
        source_ = EnvironmentValue(L"NORVANE_HELP_SOURCE");
        ASSERT_FALSE(helpFile_.empty()) << "NORVANE_HELP_FILE names the Help.chm the build made";
        ASSERT_FALSE(source_.empty()) << "NORVANE_HELP_SOURCE names the help folder of the sources";
        ASSERT_TRUE(fs::is_regular_file(helpFile_));
        // COM is initialised on this thread before any ReadFromHelpFile call and paired with
        // CoUninitialize in TearDown.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        files_ = ListedFiles(source_);
        ASSERT_FALSE(files_.empty()) << "Help.hhp lists no files";
    }

    void TearDown() override { CoUninitialize(); }

    fs::path helpFile_;
    fs::path source_;
    std::set<std::string> files_;
};

TEST_F(HelpFileTest, EveryListedFileIsInTheHelpFileAsWritten) {
    for (const std::string& name : files_) {
        const std::optional<std::string> inside = ReadFromHelpFile(helpFile_, name);
        ASSERT_TRUE(inside.has_value()) << name << " is not in Help.chm";
        // The copy inside Help.chm must equal the listed source file byte for byte.
        EXPECT_EQ(*inside, ReadBytes(source_ / name)) << name << " differs in Help.chm";
    }
}

TEST_F(HelpFileTest, ContentsAndIndexLeadToListedPagesAndReadInTheirCodePage) {
    // The pattern captures the page named by each Local parameter, the form in which the contents
    // and index point at pages.
    const std::regex local(R"re(<param name="Local" value="([^"]+)">)re");
    for (const std::string name : {"toc.hhc", "index.hhk"}) {
        const std::string written = ReadBytes(source_ / name);
        const std::vector<std::string> pages = Matches(written, local);
        EXPECT_FALSE(pages.empty()) << name << " leads nowhere";
        for (const std::string& page : pages) {
            EXPECT_TRUE(files_.contains(page)) << name << " leads to " << page << ", which Help.hhp does not list";
        }
        const std::optional<std::string> inside = ReadFromHelpFile(helpFile_, name);
        ASSERT_TRUE(inside.has_value()) << name << " is not in Help.chm";
        // The compiled copy is decoded from the help's code page and re-encoded as UTF-8, and the
        // result must equal the source's bytes.
        EXPECT_EQ(Narrow(Decode(*inside, kHelpCodePage)), written)
            << name << " does not read back in code page " << kHelpCodePage;
    }
}

TEST_F(HelpFileTest, EveryLinkLeadsToAListedFileAndEveryPageToItsCounterpart) {
    // Both href and src count as links, so images are checked as well as pages.
    const std::regex link(R"re((?:href|src)="([^"]*)")re");
    const std::map<std::string, std::string> counterpart = {{"en", "zh"}, {"zh", "en"}};
    std::map<std::string, std::set<std::string>> pagesOf;
    for (const std::string& page : files_) {
        const fs::path pagePath(page);
        // Only HTML pages are scanned for links; other listed files are only targets.
        if (pagePath.extension() != ".html") {
            continue;
        }
        // The whole folder part must be "en" or "zh", so a page one level deeper, such as
        // en/sub/a.html, fails here.
        const std::string language = pagePath.parent_path().generic_string();
        ASSERT_TRUE(counterpart.contains(language)) << page << " is in neither language's folder";
        pagesOf[language].insert(pagePath.filename().string());
        std::set<std::string> targets;
        for (std::string target : Matches(ReadBytes(source_ / page), link)) {
            // The fragment is dropped, so "a.html#part" is checked as a.html.
            target = target.substr(0, target.find('#'));
            // A colon marks a scheme such as http: or mailto:, which would lead out of the help.
            EXPECT_EQ(target.find(':'), std::string::npos) << page << " leads out of the help: " << target;
            // Links are resolved against the page's folder and normalised, so "../zh/a.html" from
            // en/a.html becomes zh/a.html, the form that files_ holds.
            const std::string resolved = (pagePath.parent_path() / target).lexically_normal().generic_string();
            EXPECT_TRUE(files_.contains(resolved)) << page << " leads to " << target << ", which is not in the help";
            targets.insert(resolved);
        }
        // The counterpart is the same file name in the other language's folder, so en/a.html must
        // link to zh/a.html.
        const std::string other = counterpart.at(language) + "/" + pagePath.filename().string();
        EXPECT_TRUE(targets.contains(other)) << page << " does not lead to " << other;
    }
    // Both folders must hold the same set of page names.
    EXPECT_EQ(pagesOf["en"], pagesOf["zh"]) << "the two languages have different pages";
}

// A folder of its own under the temporary folder, removed afterwards.
class TemporaryFolder {
  public:
    // The process id in the name keeps concurrent test processes apart. Anything left over from an
    // earlier run is removed first.
    explicit TemporaryFolder(const std::wstring& name) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        path_ = fs::path(temp) / (name + L"-" + std::to_wstring(GetCurrentProcessId()));
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        fs::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

fs::path WindowsFolder() {
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    return fs::path(std::wstring(windows, length));
}

TEST_F(HelpFileTest, TheRequestFollowsTheLanguageAndTheFile) {
    struct Case {
        const char* Name;
        std::wstring Folder;
        std::function<void(const fs::path&)> Prepare;
        HelpLanguage Language;
        bool Opens;
    };
    // Each Prepare lambda sets up the folder for one kind of case: a copy of the real help file, a
    // folder bearing the file's name, or nothing.
    const auto withHelpFile = [this](const fs::path& folder) { fs::copy_file(helpFile_, folder / kHelpFileName); };
    const auto withFolderNamedLikeIt = [](const fs::path& folder) { fs::create_directory(folder / kHelpFileName); };
    const auto empty = [](const fs::path&) {};
    const Case cases[] = {
        {"Chinese, the file there", L"norvane help", withHelpFile, HelpLanguage::Chinese, true},
        {"English, the file there", L"norvane help", withHelpFile, HelpLanguage::English, true},
        {"English, in a folder named in Chinese", L"帮助 文件", withHelpFile, HelpLanguage::English, true},
        {"Chinese, no file", L"norvane help", empty, HelpLanguage::Chinese, false},
        {"English, no file", L"norvane help", empty, HelpLanguage::English, false},
        {"English, a folder instead of the file", L"norvane help", withFolderNamedLikeIt, HelpLanguage::English, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TemporaryFolder folder(c.Folder);
        c.Prepare(folder.Path());
        const std::optional<HelpFileRequest> request = HelpRequestFor(folder.Path(), c.Language);
        ASSERT_EQ(request.has_value(), c.Opens);
        if (!request) {
            continue;
        }
        // The Chinese request names the help file itself and has no parameters.
        if (c.Language == HelpLanguage::Chinese) {
            EXPECT_EQ(request->File, folder.Path() / kHelpFileName);
            EXPECT_TRUE(request->Parameters.empty());
            continue;
        }
        // English goes through hh.exe in the Windows folder. Its parameters are a quote, the help
        // file's path, "::", the English topic and a closing quote.
        EXPECT_EQ(request->File, WindowsFolder() / L"hh.exe");
        const std::wstring& parameters = request->Parameters;
        const std::wstring topic = std::wstring(L"::") + kEnglishHelpTopic + L"\"";
        // There must be room for the opening quote and at least one path character besides the
        // topic suffix.
        ASSERT_GT(parameters.size(), topic.size() + 1);
        EXPECT_EQ(parameters.front(), L'"');
        ASSERT_EQ(parameters.substr(parameters.size() - topic.size()), topic);
        // Every character must be ASCII, even when the folder is named in Chinese.
        EXPECT_TRUE(std::all_of(parameters.begin(), parameters.end(), [](wchar_t ch) { return ch < 0x80; }))
            << "the viewer reads its command line in the ANSI code page";
        // The path is taken from between the opening quote and the suffix. fs::equivalent accepts
        // any spelling that names the same file.
        const fs::path named(parameters.substr(1, parameters.size() - 1 - topic.size()));
        EXPECT_TRUE(fs::equivalent(named, folder.Path() / kHelpFileName)) << Narrow(named.wstring());
    }
}

// The command line a process was started with, read from its process parameters.
std::wstring CommandLineOf(DWORD processId) {
    // The function finds the process parameters through the target's PEB and copies the command
    // line from them. Any failed step gives an empty string.
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr) {
        return {};
    }
    std::wstring commandLine;
    PROCESS_BASIC_INFORMATION basic{};
    PEB peb{};
    RTL_USER_PROCESS_PARAMETERS parameters{};
    if (NT_SUCCESS(NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr)) &&
        ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof peb, nullptr) &&
        ReadProcessMemory(process, peb.ProcessParameters, &parameters, sizeof parameters, nullptr)) {
        // CommandLine.Length is in bytes without a terminator, so it is divided by the size of a
        // wide character to give the character count.
        commandLine.resize(parameters.CommandLine.Length / sizeof(wchar_t));
        if (!ReadProcessMemory(process, parameters.CommandLine.Buffer, commandLine.data(),
                               parameters.CommandLine.Length, nullptr)) {
            commandLine.clear();
        }
    }
    CloseHandle(process);
    return commandLine;
}

// The function dispatches this thread's messages and checks done until it holds or ms milliseconds
// pass, and returns whether it held.
bool PumpUntil(DWORD ms, const std::function<bool()>& done) {
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        if (done()) {
            return true;
        }
        if (GetTickCount64() >= end) {
            return false;
        }
        // The wait lasts up to 20 ms or until input arrives, so the loop neither spins nor lets
        // messages wait long.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// The function returns the first visible top-level window with the viewer's class, or null.
HWND VisibleViewer() {
    HWND found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[64];
            if (IsWindowVisible(window) && GetClassNameW(window, name, 64) > 0 && std::wstring(name) == kViewerClass) {
                *reinterpret_cast<HWND*>(data) = window;
                // Returning FALSE stops the enumeration at the first match.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST_F(HelpFileTest, EnglishOpensTheViewerOnTheEnglishStartPage) {
    // A viewer left open would be found in place of the one this test opens.
    ASSERT_EQ(VisibleViewer(), nullptr) << "a help viewer was open before the test";
    // The folder name contains Chinese, so the English request must work with a non-ASCII path.
    const TemporaryFolder folder(L"帮助 english");
    fs::copy_file(helpFile_, folder.Path() / kHelpFileName);

    OpenHelpFileIn(folder.Path(), HelpLanguage::English);
    HWND viewer = nullptr;
    // The predicate assigns viewer, so the window it found is kept for the checks below.
    ASSERT_TRUE(PumpUntil(20000, [&viewer] { return (viewer = VisibleViewer()) != nullptr; }))
        << "no window of the help viewer appeared";
    wchar_t title[256];
    const int length = GetWindowTextW(viewer, title, 256);
    EXPECT_EQ(std::wstring(title, static_cast<std::size_t>(std::max(length, 0))), kHelpTitle);
    DWORD processId = 0;
    GetWindowThreadProcessId(viewer, &processId);
    const std::wstring commandLine = CommandLineOf(processId);
    EXPECT_NE(commandLine.find(std::wstring(L"::") + kEnglishHelpTopic), std::wstring::npos)
        << "the viewer was started as " << Narrow(commandLine);

    // Pumping for 1.5 s with a predicate that never holds gives the viewer time to draw its page
    // before the screenshot.
    PumpUntil(1500, [] { return false; });
    const std::wstring screenshots = EnvironmentValue(L"NORVANE_SCREENSHOTS");
    if (!screenshots.empty()) {
        CreateDirectoryW(screenshots.c_str(), nullptr);
        EXPECT_TRUE(e2e::SaveScreenshot(screenshots + L"/help_viewer_english.png"));
    }
    // The viewer is closed by message and then waited for, so a later test does not find it still
    // open.
    PostMessageW(viewer, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil(10000, [] { return VisibleViewer() == nullptr; })) << "the help viewer did not close";
}

}  // namespace
}  // namespace norvane
