// The main window: a borderless, always-on-top window that is never activated, with its own title bar, resize
// frame and tray icon; it loads the library at start and writes the settings when it closes.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/DataLocations.h"
#include "core/DataTree.h"
#include "core/Hotkeys.h"
#include "core/InputSimulator.h"
#include "core/LanguageApplier.h"
#include "core/MainFrameMetrics.h"
#include "core/MenuItem.h"
#include "core/PlaybackEngine.h"
#include "core/Settings.h"
#include "core/Skin.h"
#include "kit/ImageButton.h"
#include "kit/Label.h"
#include "kit/MessageLoop.h"
#include "kit/TrayIcon.h"
#include "kit/Window.h"
#include "kit/WindowClass.h"
#include "app/main/FolderColumn.h"
#include "app/main/FolderSplitter.h"
#include "app/main/FramePanel.h"
#include "app/main/GlyphImage.h"
#include "app/main/SettingsIniStore.h"
#include "app/main/TextArea.h"
#include "app/menu/TFmMenu.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Win32FileStore.h"
#include "platform/win32/Win32HotkeyRegistrar.h"
#include "platform/win32/Win32InputDevice.h"
#include "platform/win32/WindowTimer.h"

namespace norvane {

class TFmMain : public kit::Window, public StringsReceiver {
  public:
    // The tray icon's notifications.
    static constexpr UINT kTrayMessage = WM_APP + 1;
    static constexpr UINT kTrayIconId = 1;
    // Default skin colour: red 77, green 146, blue 217.
    static constexpr COLORREF kDefaultSkinColor = kDefaultSkinKey;
    static constexpr int kPanelCount = 8;

    // Registers the window class under the instance name, creates the window and runs FormCreate. The window stays
    // hidden until Show. The applier, the settings store and the location services must outlive the window.
    TFmMain(const std::wstring& instanceName,
            LanguageApplier& applier,
            SettingsIniStore& ini,
            LocationServices& locationServices);
    ~TFmMain() override;

    void Show();
    void ApplyStrings(const LanguageStrings& strings) override;

    // The marker stored in the window and its panels.
    LONG_PTR Marker() const { return marker_; }
    // Whether the program ends because the login was cancelled: nothing is written then.
    bool EndedByLogin() const { return endedByLogin_; }

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDpiChanged(UINT dpi) override;

  private:
    enum TimerId : UINT_PTR { kTimer0 = 1, kTimer1, kTimerGen, kTimerMenu };

    void CreatePanels();
    void FormCreate();
    void FormClose();
    void FormDestroy();
    void FormResize();
    void Timer0Timer();
    void Timer1Timer();
    void InitAppData();
    void WMRunMsg();
    LRESULT WMMouseActivate();
    void PanelBorderTitleMouseDown(POINT point);
    HCURSOR PanelBorderTitleCursor(POINT point) const;
    void PanelTitleMouseDown(FramePanel& handle);
    void StartDrag(FramePanel& panel, int hitCode);
    void FrameDragMove(POINT screen);
    void PanelButtonHotChange(kit::Control* control);
    void ImageMinClick();
    void ImageMaxClick();
    void ImageCloseClick();
    void TrayIcon1MouseUp(UINT button);
    void TrayIconRightUp();

    // Menus and commands.
    void BuildMenus();
    static MenuItem& Entry(MenuItem& menu, std::string_view name);
    void ApplyMenuStrings(const LanguageStrings& strings);
    void CreateMenuWindow();
    void OpenMenu(MenuItem& menu, POINT pt);
    void ImageMenuClick();
    void TimerMenuTimer();
    void ApplicationEvents1Message(const MSG& message);
    void MnShowHideClick();
    void MnExitClick();
    void MnSkinColorClick();
    void MnChangePasswordClick();
    void SaveData();
    void WriteSettingsFile();

    // Folder column, text area and hotkeys.
    void CreateListAreas();
    void ApplyShowFolder();
    void InitMenuDataToFlowPanelFolder();
    void SelectCurrentFolder();
    void FolderLabelClick(std::size_t index);
    void TextLabelClick(DataItem& text);
    void TextDrop(DataItem& text, std::size_t to);
    void FolderDrop(DataItem& folder, std::size_t to);
    void TextToFolderDrop(DataItem& text, DataItem& folder);
    void FlowPanelTextMouseUp(LabelArea& area, DataItem* node, POINT screen);
    void MnShowFolderClick();
    void MnListWidthClick();
    void RefreshShowHideHotkey();
    void MyHotKey(LPARAM lParam);
    void MnEnableShortcutKeysClick();
    void ReleaseTextHotkeys();
    void MnSelectShortcutKey1Click();
    void MnShowHideHotkeyClick();
    void ShowHideCycle();

    void UpdateDpiMetrics();
    void Layout();
    void ApplyMarkers();
    void ApplySkin(SkinColorValue key);
    void ApplyListSkin();
    void RefreshTitleTexts();
    void PaintTitleGlyph(HDC dc, const RECT& rect, int tag, bool hover, UINT dpi) const;
    void ReportUnreadableDataFile(const std::string& error);
    WindowGeometry PresentGeometry() const;
    std::wstring ButtonHint(const std::u16string& text) const;

    LanguageApplier& applier_;
    SettingsIniStore& ini_;
    LocationServices& locationServices_;
    std::unique_ptr<kit::WindowClass> windowClass_;
    std::unique_ptr<ScopedStringsReceiver> stringsRegistration_;

    // FormCreate's state, in its order.
    int FSelectedIndex = 0;
    int FIniSelectedIndex = -1;
    Skin skin_ = SkinForKey(kDefaultSkinKey);
    DataLocations locations_;
    int startupDpi_ = 96;
    int currentDpi_ = 96;
    int ItemHeight = 24;
    int LabelFontSize = 9;
    TitleBarMetrics metrics_ = TitleBarMetricsFor(96);
    int folderWidth_ = 128;    // pixels
    std::string createError_;  // why the default data file could not be written
    Settings settings_;
    LONG_PTR marker_ = 0;
    std::u16string password_;  // the current password: empty until a login accepts one
    std::unique_ptr<DataItem> PMenuData = std::make_unique<DataItem>();
    std::unique_ptr<DataItem> PMenuIniData;
    std::vector<std::uint8_t> payload_;
    bool loaded_ = false;
    bool endedByLogin_ = false;
    bool closing_ = false;

    std::u16string MaximizeStr = u"Maximize";
    std::u16string RestoreStr = u"Restore";
    bool maximized_ = false;
    RECT normalRect_{};
    bool maxShowsHover_ = false;
    // The drag in progress: what it changes, where the pointer and the window were when it began.
    int dragHitCode_ = 0;
    POINT dragStart_{};
    FrameRect dragRect_{};

    Win32FileStore files_;
    Win32InputDevice device_;
    InputSimulator input_{device_};
    std::unique_ptr<WindowTimer> Timer0;
    std::unique_ptr<WindowTimer> Timer1;
    std::unique_ptr<WindowTimer> TimerGen;
    std::unique_ptr<WindowTimer> TimerMenu;
    std::unique_ptr<MenuItem> PMenuMain;
    std::unique_ptr<MenuItem> PMenuTray;
    std::unique_ptr<MenuItem> PMenu2;
    std::unique_ptr<TFmMenu> FmMenu;
    kit::MessageLoop::FilterHandle messageFilter_;
    // The node of the selected folder, and the node whose label opened the label menu (null: an empty area).
    DataItem* FSelectedMenu = nullptr;
    DataItem* popupNode_ = nullptr;
    std::unique_ptr<Win32HotkeyRegistrar> hotkeys_;
    ActiveHotkeys ActiveHotkeys_;
    bool ShowHideHotkeyRegistered = false;
    // The open text editor, which bare F1-F12 hotkeys go to instead of playing; null while none is open.
    HWND textEditorWindow_ = nullptr;
    std::unique_ptr<PlaybackEngine> engine_;
    std::unique_ptr<kit::TrayIcon> TrayIcon1;
    UniqueIcon trayIcon_;
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;

    // Panels (owned by their parent windows) in the order their markers are listed.
    FramePanel* PanelBorderTitle = nullptr;
    FramePanel* PanelTitle = nullptr;
    FramePanel* PanelTitle2 = nullptr;
    FramePanel* PanelTitle1 = nullptr;
    FramePanel* PanelButton = nullptr;
    kit::Panel* PanelData = nullptr;
    kit::Panel* PanelFolderBorder = nullptr;
    kit::Panel* PanelTextBorder = nullptr;
    // The folder column and the text area hold their flow panels and scroll bars themselves.
    FolderColumn* PanelFolderClient = nullptr;
    TextArea* PanelTextClient = nullptr;
    FolderSplitter* Splitter1 = nullptr;

    GlyphImage* ImageAppIcon = nullptr;
    kit::Label* LabelAppName = nullptr;
    kit::ImageButton* ImageMenu = nullptr;
    GlyphImage* ImageSplitter2 = nullptr;
    kit::ImageButton* ImageMin = nullptr;
    kit::ImageButton* ImageMax = nullptr;
    kit::ImageButton* ImageClose = nullptr;
};

}  // namespace norvane
