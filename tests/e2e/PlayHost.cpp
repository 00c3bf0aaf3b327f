// Hosts a play panel whose texts come from a file: one "caption<TAB>text info" per line, text infos on one line.
// The exit code is the number of times the panel was activated, which must stay 0.
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlayPanel.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 2) {
        return 100;
    }
    std::ifstream file(std::filesystem::path(argv[1]), std::ios::binary);
    LocalFree(argv);
    std::vector<norvane::PlayPanelText> texts;
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        texts.push_back({std::wstring(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(tab)),
                         std::u16string(line.begin() + static_cast<std::ptrdiff_t>(tab) + 1, line.end())});
    }
    if (texts.empty()) {
        return 101;
    }
    norvane::PlayPanel panel(std::move(texts));
    if (!panel.Create(instance, 1400, 100)) {
        return 102;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
