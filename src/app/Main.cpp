// Norvane's entry point: the string table, the single instance per executable path, the main window and the
// message loop.
#include <windows.h>

#include <string>

#include "core/Instance.h"
#include "core/LanguageApplier.h"
#include "core/ProductInfo.h"
#include "kit/ErrorBox.h"
#include "kit/MessageLoop.h"
#include "app/main/SettingsIniStore.h"
#include "app/main/TFmMain.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/Win32LocationServices.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace norvane;
    kit::SetErrorBoxCaption(std::wstring(kProductName.begin(), kProductName.end()));
    int exitCode = 0;
    const bool ran = kit::RunGuarded(nullptr, [&exitCode] {
        // No settings file is known yet: the table starts from the default language.
        SettingsIniStore ini;
        LanguageApplier applier(ini);
        applier.ApplyLanguage();

        const std::wstring path = ExecutablePath().wstring();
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
