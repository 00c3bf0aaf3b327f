// Norvane's entry point: the string table, the single instance per executable path, the main window and the
// message loop.
#include <windows.h>

#include <string>

#include "core/Instance.h"
#include "core/LanguageApplier.h"
#include "core/ProductInfo.h"
#include "win/kit/ErrorBox.h"
#include "win/kit/MessageLoop.h"
#include "win/main/SettingsIniStore.h"
#include "win/main/TFmMain.h"
#include "win/platform/SingleInstance.h"
#include "win/platform/Win32LocationServices.h"

namespace {

// The executable's full path; paths longer than MAX_PATH are allowed.
std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            throw std::runtime_error("The program cannot name its own executable (error " +
                                     std::to_string(GetLastError()) + ").");
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace norvane;
    kit::SetErrorBoxCaption(std::wstring(kProductName.begin(), kProductName.end()));
    int exitCode = 0;
    const bool ran = kit::RunGuarded(nullptr, [&exitCode] {
        // No settings file is known yet: the table starts from the default language.
        SettingsIniStore ini;
        LanguageApplier applier(ini);
        applier.ApplyLanguage();

        const std::wstring path = ExecutablePath();
        const std::u16string name16 = InstanceName(std::u16string(path.begin(), path.end()));
        const std::wstring instanceName(name16.begin(), name16.end());
        const std::optional<SingleInstance> instance = SingleInstance::Claim(instanceName);
        if (!instance) {
            return;  // the running copy was told to show itself
        }
        Win32LocationServices locationServices;
        TFmMain main(instanceName, applier, ini, locationServices);
        main.Show();
        exitCode = kit::MessageLoop::Run();
    });
    return ran ? exitCode : 1;
}
