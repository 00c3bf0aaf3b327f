// The main window: creation, start-up loading, the frame's move and resize handling, the title buttons and the
// tray icon.
#include "app/main/TFmMain.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "core/DataFile.h"
#include "core/DataStore.h"
#include "core/DefaultLibrary.h"
#include "core/Dpi.h"
#include "core/Instance.h"
#include "core/ProductInfo.h"
#include "core/SafeSave.h"
#include "core/TitleGlyphs.h"
#include "core/TrayCycle.h"
#include "kit/ErrorBox.h"
#include "kit/Fonts.h"
#include "kit/StayOnTopBracket.h"
#include "kit/WindowDpi.h"
#include "app/main/AppIcon.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32IniStore.h"
#include "app/security/TFmLogin.h"

namespace norvane {
namespace {

constexpr COLORREF kDataBackground = RGB(192, 192, 192);  // silver behind the folder column and text area
constexpr int kDefaultWidth = 700;
constexpr int kDefaultHeight = 500;
// The bytes IsPasswordCorrect compares: the password digest as 32 UTF-16 units.
constexpr std::size_t kPasswordDigestBytes = 64;

// Button positions in PanelButton, 96-DPI units, left to right.
constexpr RECT kImageMenuUnits{0, 0, 32, 20};
constexpr RECT kImageSplitter2Units{32, 0, 52, 20};
constexpr RECT kImageMinUnits{52, 0, 84, 20};
constexpr RECT kImageMaxUnits{84, 0, 116, 20};
constexpr RECT kImageCloseUnits{116, 0, 148, 20};
constexpr SIZE kGlyphUnits{20, 20};

COLORREF Blend(COLORREF colour, COLORREF with, double amount) {
    const auto mix = [amount](int a, int b) { return static_cast<BYTE>(a + (b - a) * amount + 0.5); };
    return RGB(mix(GetRValue(colour), GetRValue(with)), mix(GetGValue(colour), GetGValue(with)),
               mix(GetBValue(colour), GetBValue(with)));
}

COLORREF HoverColor(COLORREF skin) {
    return Blend(skin, RGB(255, 255, 255), 0.3);
}

void Place(const kit::Window* window, int x, int y, int width, int height) {
    if (window != nullptr && window->Handle() != nullptr) {
        SetWindowPos(window->Handle(), nullptr, x, y, std::max(0, width), std::max(0, height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

HCURSOR CursorFor(ResizeCursor cursor) {
    switch (cursor) {
        case ResizeCursor::DiagonalNwSe:
            return LoadCursorW(nullptr, IDC_SIZENWSE);
        case ResizeCursor::DiagonalNeSw:
            return LoadCursorW(nullptr, IDC_SIZENESW);
        case ResizeCursor::Vertical:
            return LoadCursorW(nullptr, IDC_SIZENS);
        case ResizeCursor::Horizontal:
            break;
    }
    return LoadCursorW(nullptr, IDC_SIZEWE);
}

}  // namespace

TFmMain::TFmMain(const std::wstring& instanceName,
                 LanguageApplier& applier,
                 SettingsIniStore& ini,
                 LocationServices& locationServices)
    : applier_(applier), ini_(ini), locationServices_(locationServices) {
    bigIcon_ = CreateAppIcon(GetSystemMetrics(SM_CXICON), kDefaultSkinColor);
    smallIcon_ = CreateAppIcon(GetSystemMetrics(SM_CXSMICON), kDefaultSkinColor);
    windowClass_ = std::make_unique<kit::WindowClass>(kit::WindowClassOptions{.Name = instanceName,
                                                                              .Style = CS_SAVEBITS | CS_DBLCLKS,
                                                                              .Background = nullptr,
                                                                              .Cursor = nullptr,
                                                                              .Icon = bigIcon_.Get(),
                                                                              .SmallIcon = smallIcon_.Get()});
    // The title is not shown (the title bar is drawn); it names the window for the user's tools and the scripts.
    Create(*windowClass_, kit::WindowCreateParams{.Title = Wide(kProductName),
                                                  .Style = WS_POPUP | WS_CLIPCHILDREN,
                                                  .ExStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                                                  .ParentOrOwner = nullptr,
                                                  .X = 0,
                                                  .Y = 0,
                                                  .Width = kDefaultWidth,
                                                  .Height = kDefaultHeight});
    Timer0 = std::make_unique<WindowTimer>(Handle(), kTimer0);
    Timer1 = std::make_unique<WindowTimer>(Handle(), kTimer1);
    TimerGen = std::make_unique<WindowTimer>(Handle(), kTimerGen);
    TrayIcon1 = std::make_unique<kit::TrayIcon>(Handle(), kTrayIconId, kTrayMessage);
    CreatePanels();
    BuildMenus();
    stringsRegistration_ = std::make_unique<ScopedStringsReceiver>(applier_, *this, ReceiverRole::MainWindow);
    FormCreate();
    CreateMenuWindow();
}

TFmMain::~TFmMain() {
    // The window must be gone before its class is unregistered.
    if (Handle() != nullptr) {
        DestroyWindow(Handle());
    }
}

void TFmMain::CreatePanels() {
    const RECT none{};
    const auto style = [](COLORREF background) { return kit::PanelStyle{.Background = background}; };
    PanelBorderTitle = &Add<FramePanel>(none, style(skin_.Key));
    PanelTitle = &PanelBorderTitle->Add<FramePanel>(none, style(skin_.Key));
    PanelTitle2 = &PanelTitle->Add<FramePanel>(none, style(skin_.Key));
    PanelButton = &PanelTitle2->Add<FramePanel>(none, style(skin_.Key));
    PanelTitle1 = &PanelTitle->Add<FramePanel>(none, style(skin_.Key));
    PanelData = &PanelBorderTitle->Add<kit::Panel>(none, style(kDataBackground));
    PanelFolderBorder = &PanelData->Add<kit::Panel>(none, style(kDataBackground));
    PanelTextBorder = &PanelData->Add<kit::Panel>(none, style(kTextAreaColor));
    CreateListAreas();

    PanelBorderTitle->OnSurfaceLeftDown = [this](POINT point) { PanelBorderTitleMouseDown(point); };
    PanelBorderTitle->SurfaceCursor = [this](POINT point) { return PanelBorderTitleCursor(point); };
    for (FramePanel* handle : {PanelTitle, PanelTitle2, PanelTitle1}) {
        handle->OnSurfaceLeftDown = [this, handle](POINT) { PanelTitleMouseDown(*handle); };
    }
    for (FramePanel* panel : {PanelBorderTitle, PanelTitle, PanelTitle2, PanelTitle1}) {
        panel->OnDragMove = [this](POINT screen) { FrameDragMove(screen); };
    }

    ImageAppIcon = &PanelTitle2->AddControl<GlyphImage>(
        [this](HDC dc, const RECT& pixels, UINT) { DrawAppIcon(dc, pixels, skin_.Key); });
    ImageAppIcon->SetBounds(RECT{0, 0, 20, 20});
    LabelAppName = &PanelTitle2->AddControl<kit::Label>();
    LabelAppName->SetColor(RGB(255, 255, 255));
    LabelAppName->SetBackground(kit::kNoBackground);
    LabelAppName->SetAlign(kit::TextAlign::Left);

    const auto addButton = [this](int tag, const RECT& units) {
        auto& button = PanelButton->AddControl<kit::ImageButton>(
            [this, tag](HDC dc, const RECT& rect, kit::ButtonState state, UINT dpi) {
                bool hover = state == kit::ButtonState::Hot || state == kit::ButtonState::Pressed;
                if (tag == kGlyphMaximize) {
                    hover = hover && maxShowsHover_;
                }
                PaintTitleGlyph(dc, rect, tag, hover, dpi);
            },
            kGlyphUnits);
        button.SetBounds(units);
        return &button;
    };
    ImageMenu = addButton(kGlyphMenu, kImageMenuUnits);
    ImageSplitter2 = &PanelButton->AddControl<GlyphImage>([this](HDC dc, const RECT& pixels, UINT dpi) {
        const int side = kit::Scale(kGlyphUnits.cx, dpi);
        const int left = pixels.left + (pixels.right - pixels.left - side) / 2;
        const int top = pixels.top + (pixels.bottom - pixels.top - side) / 2;
        PaintTitleGlyph(dc, RECT{left, top, left + side, top + side}, kGlyphSplitter, false, dpi);
    });
    ImageSplitter2->SetBounds(kImageSplitter2Units);
    ImageMin = addButton(kGlyphMinimize, kImageMinUnits);
    ImageMax = addButton(kGlyphMaximize, kImageMaxUnits);
    ImageClose = addButton(kGlyphMinimizeToTray, kImageCloseUnits);
    ImageMenu->OnClick = [this] { ImageMenuClick(); };
    ImageMin->OnClick = [this] { ImageMinClick(); };
    ImageMax->OnClick = [this] { ImageMaxClick(); };
    ImageClose->OnClick = [this] { ImageCloseClick(); };
    PanelButton->OnHotChange = [this](kit::Control* control) { PanelButtonHotChange(control); };
}

void TFmMain::FormCreate() {
    LabelAppName->SetText(Wide(kProductName) + L" " + Wide(kProductVersion));
    trayIcon_ = CreateAppIcon(GetSystemMetrics(SM_CXSMICON), kDefaultSkinColor);
    TrayIcon1->Show(trayIcon_.Get(), Wide(kProductName));

    FSelectedIndex = 0;
    FIniSelectedIndex = -1;

    ApplySkin(kDefaultSkinKey);

    locations_ = ResolveDataLocations(locationServices_);
    if (!locations_.SettingsFileName.empty()) {
        ini_.Attach(std::make_unique<Win32IniStore>(locations_.SettingsFileName));
    }

    startupDpi_ = static_cast<int>(kit::DpiOf(Handle()));
    currentDpi_ = startupDpi_;

    const ScreenInfo screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    const LoadedSettings loaded = ReadSettings(ini_, screen, currentDpi_);
    settings_ = loaded.Values;
    FSelectedIndex = settings_.SelectedFolder;
    folderWidth_ = loaded.Geometry.FolderWidth;
    SetWindowPos(Handle(), nullptr, loaded.Geometry.Left, loaded.Geometry.Top, loaded.Geometry.Width,
                 loaded.Geometry.Height, SWP_NOZORDER | SWP_NOACTIVATE);

    UpdateDpiMetrics();

    hotkeys_ = std::make_unique<Win32HotkeyRegistrar>(Handle());
    engine_ = std::make_unique<PlaybackEngine>(input_, *TimerGen, reinterpret_cast<WindowRef>(Handle()));

    std::mt19937 random(
        static_cast<std::mt19937::result_type>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    marker_ = static_cast<LONG_PTR>(DrawWindowMarker(kMainWindowMarkerBase, random));
    ApplyMarkers();

    applier_.ApplyLanguage();

    try {
        if (!locations_.DataFileName.empty() && !files_.Exists(locations_.DataFileName)) {
            DefaultLibrary library =
                BuildDefaultLibrary(applier_.Strings().Shared.My_Texts_Str, PixelsFromUnits(24, currentDpi_));
            SaveDataToFile(files_, *library.Root, locations_.DataFileName, password_);
            FIniSelectedIndex = static_cast<int>(library.SelectedIndex);
            PMenuIniData = std::move(library.Root);
        }
    } catch (const std::exception& error) {
        // Reading the file at the first tick fails then and reports; this says why it is missing.
        createError_ = error.what();
    }

    Timer0->Start(10);
}

void TFmMain::Show() {
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(Handle());
}

void TFmMain::Timer0Timer() {
    Timer0->Stop();
    const std::filesystem::path& file = locations_.DataFileName;
    std::vector<std::uint8_t> head;
    try {
        if (file.empty()) {
            throw FileStoreError("The data folder is not available.");
        }
        head = files_.ReadFileHead(file, kPasswordDigestBytes);
    } catch (const std::exception& error) {
        ReportUnreadableDataFile(createError_.empty() ? error.what() : createError_ + "\n" + error.what());
        return;
    }
    std::unique_ptr<TFmLogin> login;
    std::unique_ptr<kit::StayOnTopBracket> bracket;
    if (!IsPasswordCorrect(head, password_)) {
        bracket = std::make_unique<kit::StayOnTopBracket>(Handle());
        login = std::make_unique<TFmLogin>(
            Handle(), [head](const std::u16string& password) { return IsPasswordCorrect(head, password); });
        login->ApplyStrings(applier_.Strings());
        const kit::ModalResult result = login->ShowModal();
        if (Handle() == nullptr) {
            return;  // the main window was closed meanwhile
        }
        if (result != kit::ModalResult::Ok) {
            // Nothing is written on this way out: neither the data file nor the settings.
            endedByLogin_ = true;
            login.reset();
            DestroyWindow(Handle());
            return;
        }
        password_ = login->Password();
    }
    try {
        const std::vector<std::uint8_t> bytes = files_.ReadFile(file);
        payload_ = RemoveOuterLayer(bytes, password_);
    } catch (const std::exception& error) {
        login.reset();
        bracket.reset();
        ReportUnreadableDataFile(error.what());
        return;
    }
    login.reset();
    bracket.reset();
    Timer1->Start(1);
}

void TFmMain::Timer1Timer() {
    Timer1->Stop();
    if (loaded_) {
        return;
    }
    loaded_ = true;
    const std::vector<std::uint8_t> payload = std::move(payload_);
    payload_.clear();
    LoadResult result = LoadResult::Loaded;
    try {
        result = ReadDataFromStream(payload, password_, *PMenuData);
    } catch (const std::exception& error) {
        ReportUnreadableDataFile(error.what());
        return;
    }
    if (result != LoadResult::Loaded) {
        // The tree stays empty and start-up goes on; the file is kept aside before anything could save over it.
        ReportUnreadableDataFile(result == LoadResult::PasswordMismatch ? kWrongPasswordError : kContentDigestError);
    }
    InitAppData();
}

void TFmMain::InitAppData() {
    if (FIniSelectedIndex >= 0) {
        FSelectedIndex = FIniSelectedIndex;
    }
    applier_.ApplyLanguage();
    ApplySkin(static_cast<SkinColorValue>(settings_.SkinColor));
    ApplyShowFolder();
    ActiveHotkeys_ = ParseHotkeyList(settings_.HotkeyList);
    PanelTextClient->SetEnableHotkey(settings_.EnableHotkey);
    InitMenuDataToFlowPanelFolder();
    SelectCurrentFolder();
    RECT window{};
    GetWindowRect(Handle(), &window);
    if (window.top < 0) {
        SetWindowPos(Handle(), nullptr, window.left, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowHideHotkeyRegistered = RegisterHotkeyText(*hotkeys_, settings_.ShowHideHotkey);
    FmMenu->SetShowHideHotkeyRegistered(ShowHideHotkeyRegistered);
}

void TFmMain::ReportUnreadableDataFile(const std::string& error) {
    const std::filesystem::path& file = locations_.DataFileName;
    std::string text = error;
    bool exists = false;
    try {
        exists = !file.empty() && files_.Exists(file);
        if (exists) {
            const std::filesystem::path copy = PreserveUnreadableFile(files_, file, LocalTimeNow());
            text = "Norvane could not open its data file. A copy was kept at " + PathToUtf8(copy) + ".\n\n" + error;
        }
    } catch (const std::exception& copyError) {
        text =
            "Norvane could not open its data file, and could not keep a copy of it: " + std::string(copyError.what()) +
            "\n\n" + error;
    }
    kit::ShowErrorBox(Handle(), text);
}

void TFmMain::WMRunMsg() {
    // Out of the minimised state first: restoring it would bring back the maximised rectangle.
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    if (maximized_) {
        maximized_ = false;
        SetWindowPos(Handle(), nullptr, normalRect_.left, normalRect_.top, normalRect_.right - normalRect_.left,
                     normalRect_.bottom - normalRect_.top, SWP_NOZORDER | SWP_NOACTIVATE);
        RefreshTitleTexts();
    }
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    // An open menu stays above the window that was just brought forward.
    if (FmMenu != nullptr && FmMenu->IsVisible()) {
        FmMenu->BringToTop();
    }
}

LRESULT TFmMain::WMMouseActivate() {
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    return MA_NOACTIVATE;
}

void TFmMain::PanelBorderTitleMouseDown(POINT point) {
    RECT client{};
    GetClientRect(PanelBorderTitle->Handle(), &client);
    const std::optional<ResizeZone> zone = ResizeZoneAt(point.x, point.y, client.right, client.bottom);
    if (zone) {
        StartDrag(*PanelBorderTitle, zone->HitCode);
    }
}

HCURSOR TFmMain::PanelBorderTitleCursor(POINT point) const {
    RECT client{};
    GetClientRect(PanelBorderTitle->Handle(), &client);
    const std::optional<ResizeZone> zone = ResizeZoneAt(point.x, point.y, client.right, client.bottom);
    return zone ? CursorFor(zone->Cursor) : nullptr;
}

void TFmMain::PanelTitleMouseDown(FramePanel& handle) {
    StartDrag(handle, kMoveHitCode);
}

// Moving and sizing follow the pointer here rather than in the system's move and size loops, which activate the
// window they move. A window that is not active may lose the pointer's messages once the pointer leaves it, so the
// panel's drag polls the pointer and the logical primary button as well until the button is released.
void TFmMain::StartDrag(FramePanel& panel, int hitCode) {
    dragHitCode_ = hitCode;
    GetCursorPos(&dragStart_);
    RECT window{};
    GetWindowRect(Handle(), &window);
    dragRect_ = FrameRect{window.left, window.top, window.right, window.bottom};
    panel.BeginDrag();
}

void TFmMain::FrameDragMove(POINT screen) {
    const FrameSize minimum = ApplyMinimumSize({0, 0}, static_cast<int>(kit::DpiOf(Handle())));
    const FrameRect next =
        DragFrame(dragRect_, dragHitCode_, screen.x - dragStart_.x, screen.y - dragStart_.y, minimum);
    SetWindowPos(Handle(), nullptr, next.Left, next.Top, next.Right - next.Left, next.Bottom - next.Top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFmMain::PanelButtonHotChange(kit::Control* control) {
    maxShowsHover_ = control == ImageMax;
}

void TFmMain::ImageMinClick() {
    ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
}

void TFmMain::ImageMaxClick() {
    if (maximized_) {
        maximized_ = false;
        SetWindowPos(Handle(), nullptr, normalRect_.left, normalRect_.top, normalRect_.right - normalRect_.left,
                     normalRect_.bottom - normalRect_.top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // Maximised by hand: ShowWindow's maximise would activate the window.
        GetWindowRect(Handle(), &normalRect_);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        maximized_ = true;
        SetWindowPos(Handle(), nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The new state's normal glyph, although the pointer still rests on the button.
    maxShowsHover_ = false;
    RefreshTitleTexts();
}

void TFmMain::ImageCloseClick() {
    ShowWindow(Handle(), SW_HIDE);
}

void TFmMain::TrayIcon1MouseUp(UINT button) {
    if (button == WM_RBUTTONUP) {
        TrayIconRightUp();
        return;
    }
    if (button == WM_LBUTTONUP) {
        ShowHideCycle();
    }
}

void TFmMain::FormResize() {
    if (IsIconic(Handle()) || maximized_) {
        return;
    }
    RECT window{};
    GetWindowRect(Handle(), &window);
    const FrameSize present{window.right - window.left, window.bottom - window.top};
    const FrameSize allowed = ApplyMinimumSize(present, static_cast<int>(kit::DpiOf(Handle())));
    if (!(allowed == present)) {
        SetWindowPos(Handle(), nullptr, 0, 0, allowed.Width, allowed.Height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TFmMain::FormClose() {
    if (closing_) {
        return;
    }
    closing_ = true;
    if (!endedByLogin_) {
        WriteSettingsFile();
    }
    DestroyWindow(Handle());
}

void TFmMain::FormDestroy() {
    Timer0->Stop();
    Timer1->Stop();
    TimerGen->Stop();
    if (TimerMenu != nullptr) {
        TimerMenu->Stop();
    }
    if (FmMenu != nullptr) {
        FmMenu->Hide();
    }
    if (hotkeys_ != nullptr) {
        UnregisterHotkeyText(*hotkeys_, settings_.ShowHideHotkey);
    }
    // The labels point into the tree: they go first.
    PanelTextClient->SetFolder(nullptr);
    PanelFolderClient->SetFolders(nullptr);
    FSelectedMenu = nullptr;
    TrayIcon1->Hide();
    engine_.reset();
    PMenuData->Clear();
    PMenuIniData.reset();
    PostQuitMessage(0);
}

WindowGeometry TFmMain::PresentGeometry() const {
    RECT rect{};
    if (maximized_) {
        rect = normalRect_;
    } else if (IsIconic(Handle())) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(Handle(), &placement);
        rect = placement.rcNormalPosition;
    } else {
        GetWindowRect(Handle(), &rect);
    }
    return WindowGeometry{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, folderWidth_};
}

void TFmMain::UpdateDpiMetrics() {
    currentDpi_ = static_cast<int>(kit::DpiOf(Handle()));
    metrics_ = TitleBarMetricsFor(currentDpi_);
    ItemHeight = metrics_.ItemHeight;
    LabelFontSize = norvane::LabelFontSize(currentDpi_, startupDpi_);
    LabelAppName->SetFont(kit::Fonts::Ui(LabelFontSize, static_cast<UINT>(startupDpi_), true));
    const LabelMetrics labels{
        .ItemHeight = ItemHeight, .Dpi = currentDpi_, .LabelFontSize = LabelFontSize, .FontDpi = startupDpi_};
    PanelFolderClient->SetMetrics(labels);
    PanelTextClient->SetMetrics(labels);
    Layout();
}

void TFmMain::OnDpiChanged(UINT) {
    UpdateDpiMetrics();
    if (loaded_) {
        InitMenuDataToFlowPanelFolder();
        SelectCurrentFolder();
    }
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TFmMain::Layout() {
    RECT client{};
    GetClientRect(Handle(), &client);
    const int edge = 1;
    const int borderWidth = client.right - 2 * edge;
    const int borderHeight = client.bottom - 2 * edge;
    Place(PanelBorderTitle, edge, edge, borderWidth, borderHeight);

    const TitleBarMetrics& m = metrics_;
    const int ring = m.FrameWidth;
    const int titleWidth = std::max(0, borderWidth - 2 * ring);
    Place(PanelTitle, ring, ring, titleWidth, m.TitleHeight);
    Place(PanelTitle2, 0, 0, titleWidth, m.Title2Height);
    Place(PanelTitle1, 0, m.Title2Height, titleWidth, m.Title1Height);
    Place(PanelButton, titleWidth - m.ButtonStripWidth, 0, m.ButtonStripWidth, m.Title2Height);
    const int labelRight = UnitsFromPixels(std::max(0, titleWidth - m.ButtonStripWidth), currentDpi_);
    LabelAppName->SetBounds(RECT{20, 0, std::max(20, labelRight), 20});

    const int dataWidth = titleWidth;
    const int dataHeight = std::max(0, borderHeight - 2 * ring - m.TitleHeight);
    Place(PanelData, ring, ring + m.TitleHeight, dataWidth, dataHeight);
    // The folder column on the left, the splitter right of it, the text area in the rest; without the folder
    // column the text area takes the whole width.
    folderWidth_ = ClampFolderWidth(folderWidth_, currentDpi_);
    int textLeft = 0;
    if (settings_.ShowFolder) {
        const int splitter = PixelsFromUnits(FolderSplitter::kWidthUnits, currentDpi_);
        const int folderWidth = std::clamp(folderWidth_, 0, std::max(0, dataWidth - splitter));
        Place(PanelFolderBorder, 0, 0, folderWidth, dataHeight);
        PanelFolderClient->Place(0, 0, folderWidth, dataHeight);
        Splitter1->Place(folderWidth, 0, splitter, dataHeight);
        textLeft = folderWidth + splitter;
    }
    Place(PanelTextBorder, textLeft, 0, dataWidth - textLeft, dataHeight);
    PanelTextClient->Place(0, 0, dataWidth - textLeft, dataHeight);
}

void TFmMain::ApplyMarkers() {
    Window::SetMarker(Handle(), marker_);
    kit::Panel* const panels[kPanelCount] = {PanelBorderTitle, PanelTitle, PanelTitle2,       PanelTitle1,
                                             PanelButton,      PanelData,  PanelFolderBorder, PanelTextBorder};
    for (kit::Panel* panel : panels) {
        Window::SetMarker(panel->Handle(), marker_);
    }
    PanelFolderClient->SetMarker(marker_);
    PanelTextClient->SetMarker(marker_);
    Splitter1->SetMarker(marker_);
}

void TFmMain::ApplySkin(SkinColorValue key) {
    settings_.SkinColor = static_cast<int>(key);
    skin_ = SkinForKey(key);
    // A value typed into the settings file may carry bits that are no colour; it stays the setting as it is.
    skin_.Key &= 0x00FFFFFF;
    for (FramePanel* panel : {PanelBorderTitle, PanelTitle, PanelTitle2, PanelTitle1, PanelButton}) {
        panel->SetStyle(kit::PanelStyle{.Background = skin_.Key, .Marker = marker_});
    }
    for (kit::ImageButton* button : {ImageMenu, ImageMin, ImageMax, ImageClose}) {
        // The hover glyph paints its own highlight; the button adds none.
        button->SetColors(skin_.Key, skin_.Key);
    }
    ApplyListSkin();
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TFmMain::ApplyListSkin() {
    PanelFolderBorder->SetStyle(kit::PanelStyle{.Background = skin_.FolderColumn, .Marker = marker_});
    PanelFolderClient->SetSkin(&skin_);
    PanelTextClient->SetSkin(&skin_);
    Splitter1->SetColor(skin_.Splitter);
    PanelFolderClient->RepaintFoledrs();
}

void TFmMain::ApplyStrings(const LanguageStrings& strings) {
    const MainWindowStrings& main = strings.MainWindow;
    LabelAppName->SetText(Wide(main.LabelAppName));
    ImageMenu->SetHint(Wide(main.ImageMenuHint));
    ImageMin->SetHint(Wide(main.ImageMinHint));
    ImageClose->SetHint(Wide(main.ImageCloseHint));
    ApplyMenuStrings(strings);
    MaximizeStr = main.MaximizeStr;
    RestoreStr = main.RestoreStr;
    RefreshTitleTexts();
}

void TFmMain::RefreshTitleTexts() {
    ImageMax->SetHint(Wide(maximized_ ? RestoreStr : MaximizeStr));
    PanelButton->InvalidateControl(*ImageMax);
    PanelTitle2->InvalidateControl(*LabelAppName);
}

void TFmMain::PaintTitleGlyph(HDC dc, const RECT& rect, int tag, bool hover, UINT) const {
    const int size = std::min(rect.right - rect.left, rect.bottom - rect.top);
    const int index = TitleGlyphIndex(tag, maximized_, hover);
    const UniqueBrush symbol(CreateSolidBrush(RGB(255, 255, 255)));
    const UniqueBrush backdrop(CreateSolidBrush(HoverColor(skin_.Key)));
    for (const GlyphRect& shape : TitleGlyphShapes(index, size)) {
        const RECT pixels{rect.left + shape.Left, rect.top + shape.Top, rect.left + shape.Right,
                          rect.top + shape.Bottom};
        FillRect(dc, &pixels, shape.Ink == GlyphInk::Backdrop ? backdrop.Get() : symbol.Get());
    }
}

LRESULT TFmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (TrayIcon1 != nullptr && TrayIcon1->HandleTaskbarCreated(message)) {
        return 0;
    }
    switch (message) {
        case WM_MOUSEACTIVATE:
            return WMMouseActivate();
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(Handle(), &client);
            const UniqueBrush edge(CreateSolidBrush(skin_.Edge));
            FillRect(reinterpret_cast<HDC>(wParam), &client, edge.Get());
            return 1;
        }
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED && PanelBorderTitle != nullptr) {
                Layout();
                FormResize();
            }
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            const FrameSize minimum = ApplyMinimumSize({0, 0}, static_cast<int>(kit::DpiOf(Handle())));
            info->ptMinTrackSize = POINT{minimum.Width, minimum.Height};
            return 0;
        }
        case WM_TIMER:
            switch (wParam) {
                case kTimer0:
                    Timer0Timer();
                    return 0;
                case kTimer1:
                    Timer1Timer();
                    return 0;
                case kTimerMenu:
                    TimerMenuTimer();
                    return 0;
                case kTimerGen:
                    if (engine_ != nullptr) {
                        engine_->TimerGenTimer();
                    }
                    return 0;
                default:
                    break;
            }
            break;
        case WM_HOTKEY:
            MyHotKey(lParam);
            return 0;
        case kRunMessage:
            WMRunMsg();
            return 0;
        case kTrayMessage:
            TrayIcon1MouseUp(LOWORD(lParam));
            return 0;
        case WM_CLOSE:
            FormClose();
            return 0;
        case WM_DESTROY:
            FormDestroy();
            return 0;
        default:
            break;
    }
    return kit::Window::HandleMessage(message, wParam, lParam);
}

}  // namespace norvane
