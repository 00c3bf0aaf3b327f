// Norvane's entry point and its composition: the data locations and the settings file, the string table, the single
// instance per executable path, the platform services, the session, the main window and the message loop.
#include <windows.h>

#include <string>

#include "app/main/TFmMain.h"
#include "core/DataLocations.h"
#include "core/InputSimulator.h"
#include "core/Instance.h"
#include "core/LanguageApplier.h"
#include "core/MainSession.h"
#include "core/ProductInfo.h"
#include "kit/ErrorBox.h"
#include "kit/MessageLoop.h"
#include "kit/Timer.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/Win32FileStore.h"
#include "platform/win32/Win32HotkeyRegistrar.h"
#include "platform/win32/Win32IniStore.h"
#include "platform/win32/Win32InputDevice.h"
#include "platform/win32/Win32LocationServices.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace norvane;
    kit::SetErrorBoxCaption(std::wstring(kProductName.begin(), kProductName.end()));
    int exitCode = 0;
    const bool ran = kit::RunGuarded(nullptr, [&exitCode] {
        // Where the library and the settings live; the string table reads its language from the settings file.
        Win32LocationServices locationServices;
        const DataLocations locations = ResolveDataLocations(locationServices);
        Win32IniStore settingsFile(locations.SettingsFileName);
        LanguageApplier applier(settingsFile);
        applier.ApplyLanguage();

        const std::wstring path = ExecutablePath().wstring();
        const std::u16string name16 = InstanceName(std::u16string(path.begin(), path.end()));
        const std::wstring instanceName(name16.begin(), name16.end());
        const std::optional<SingleInstance> instance = SingleInstance::Claim(instanceName);
        if (!instance) {
            return;  // the running copy was told to show itself
        }

        // The platform services (the crypto backend is linked into the program) and the session over them.
        Win32FileStore files;
        Win32HotkeyRegistrar hotkeys;
        Win32InputDevice device;
        InputSimulator input(device);
        kit::Timer timerGen;
        MainSession session(SessionServices{files, settingsFile, hotkeys, input, timerGen}, locations);
        timerGen.OnExpiry([&session] { session.TimerGenTimer(); });

        TFmMain main(instanceName, applier, session);
        // Hotkeys and the clipboard belong to the main window, which exists only now; nothing uses them before
        // the message loop runs the first start-up tick.
        hotkeys.Attach(main.Handle());
        session.SetClipboardOwner(reinterpret_cast<WindowRef>(main.Handle()));
        main.Show();
        exitCode = kit::MessageLoop::Run();
    });
    return ran ? exitCode : 1;
}
