// Stands in for the browser and the mail program: the shell runs it for the addresses it is asked to open, and it
// appends the address (its second argument) as one UTF-8 line to the file its first argument names.
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 3) {
        return 100;
    }
    const std::filesystem::path log(argv[1]);
    const std::wstring address(argv[2]);
    LocalFree(argv);
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, address.data(), static_cast<int>(address.size()), nullptr, 0, nullptr, nullptr);
    std::string line(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, address.data(), static_cast<int>(address.size()), line.data(), size, nullptr,
                        nullptr);
    std::ofstream out(log, std::ios::binary | std::ios::app);
    out << line << "\n";
    return out ? 0 : 1;
}
