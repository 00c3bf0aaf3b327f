// The main window: creation, its message handlers, the start-up ticks forwarded to the session, the frame's move
// and resize handling, the title buttons and the tray icon.
#include "app/main/TFmMain.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>

#include "app/main/AppIcon.h"
#include "app/security/TFmLogin.h"
#include "core/Dpi.h"
#include "core/Instance.h"
#include "core/ProductInfo.h"
#include "core/SessionMessages.h"
#include "core/TitleGlyphs.h"
#include "core/TrayCycle.h"
#include "kit/ErrorBox.h"
#include "kit/Fonts.h"
#include "kit/Foreground.h"
#include "kit/Geometry.h"
#include "kit/ModalScope.h"
#include "kit/WindowDpi.h"
#include "platform/win32/SingleInstance.h"
#include "platform/win32/WideText.h"

namespace norvane {
namespace {

constexpr COLORREF kDataBackground = RGB(192, 192, 192);  // silver behind the folder column and text area
constexpr int kDefaultWidth = 700;
constexpr int kDefaultHeight = 500;

// Button positions in PanelButton, 96-DPI units, left to right.
constexpr RECT kImageMenuUnits{0, 0, 32, 20};
constexpr RECT kImageSplitter2Units{32, 0, 52, 20};
constexpr RECT kImageMinUnits{52, 0, 84, 20};
constexpr RECT kImageMaxUnits{84, 0, 116, 20};
constexpr RECT kImageCloseUnits{116, 0, 148, 20};
constexpr SIZE kGlyphUnits{20, 20};

// `amount` runs from 0 (colour unchanged) to 1 (fully `with`), and each channel is rounded by the
// added 0.5. For example, with 0.3 toward white, a channel of 100 becomes 100 + 155 × 0.3 + 0.5 =
// 147.
COLORREF Blend(COLORREF colour, COLORREF with, double amount) {
    const auto mix = [amount](int a, int b) { return static_cast<BYTE>(a + (b - a) * amount + 0.5); };
    return RGB(mix(GetRValue(colour), GetRValue(with)), mix(GetGValue(colour), GetGValue(with)),
               mix(GetBValue(colour), GetBValue(with)));
}

COLORREF HoverColor(COLORREF skin) {
    return Blend(skin, RGB(255, 255, 255), 0.3);
}

// Panels not yet created, or whose window is gone, are skipped. Negative sizes, which Layout
// produces for a window smaller than its frame, are clamped to zero.
void Place(const kit::Window* window, int x, int y, int width, int height) {
    if (window != nullptr && window->Handle() != nullptr) {
        SetWindowPos(window->Handle(), nullptr, x, y, std::max(0, width), std::max(0, height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Horizontal leaves the switch and gets the west–east cursor, as does any value the switch does
// not list.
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

// The order matters here. The icons come before the window class that uses them, and the handlers
// come before Create. The timers, tray icon, panels and menus come before FormCreate, which starts
// Timer0, shows the tray icon and lays out the panels.
TFmMain::TFmMain(const std::wstring& instanceName, LanguageApplier& applier, MainSession& session)
    : applier_(applier), session_(session) {
    bigIcon_ = CreateAppIcon(GetSystemMetrics(SM_CXICON), kDefaultSkinColor);
    smallIcon_ = CreateAppIcon(GetSystemMetrics(SM_CXSMICON), kDefaultSkinColor);
    windowClass_ = std::make_unique<kit::WindowClass>(kit::WindowClassOptions{.Name = instanceName,
                                                                              .Style = CS_SAVEBITS | CS_DBLCLKS,
                                                                              .Background = nullptr,
                                                                              .Cursor = nullptr,
                                                                              .Icon = bigIcon_.Get(),
                                                                              .SmallIcon = smallIcon_.Get()});
    // Registered before the window exists: creation sends some of them already.
    RegisterHandlers();
    // The title is not shown (the title bar is drawn); it names the window for the user's tools and the scripts.
    Create(*windowClass_, kit::WindowCreateParams{.Title = Wide(kProductName),
                                                  .Style = WS_POPUP | WS_CLIPCHILDREN,
                                                  .ExStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                                                  .ParentOrOwner = nullptr,
                                                  .X = 0,
                                                  .Y = 0,
                                                  .Width = kDefaultWidth,
                                                  .Height = kDefaultHeight});
    Timer0 = std::make_unique<kit::Timer>([this] { Timer0Timer(); });
    Timer1 = std::make_unique<kit::Timer>([this] { Timer1Timer(); });
    TimerClose = std::make_unique<kit::Timer>([this] { FormClose(); });
    CreateAutoHideTimers();
    TrayIcon1 = std::make_unique<kit::TrayIcon>(Handle(), kTrayIconId, kTrayMessage);
    CreatePanels();
    BuildMenus();
    // The receiver is registered before FormCreate, so the ApplyLanguage call in FormCreate finds
    // this window registered in its MainWindow role.
    stringsRegistration_ = std::make_unique<ScopedStringsReceiver>(applier_, *this, ReceiverRole::MainWindow);
    FormCreate();
    CreateMenuWindow();
    CreateHintWindow();
}

TFmMain::~TFmMain() {
    // The window must be gone before its class is unregistered.
    if (Handle() != nullptr) {
        DestroyWindow(Handle());
    }
}

// The panels nest as border, title (title 2 with its button strip, title 1), and data (folder
// border and text border). They are created with empty rectangles; Layout gives them their places
// once the metrics are known.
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

    // Only the outer border panel resizes: a press outside its resize zones does nothing. The
    // title panels move the window instead, and all four follow the pointer through FrameDragMove.
    PanelBorderTitle->OnSurfaceLeftDown = [this](POINT point) { PanelBorderTitleMouseDown(point); };
    PanelBorderTitle->SurfaceCursor = [this](POINT point) { return PanelBorderTitleCursor(point); };
    for (FramePanel* handle : {PanelTitle, PanelTitle2, PanelTitle1}) {
        handle->OnSurfaceLeftDown = [this, handle](POINT) { PanelTitleMouseDown(*handle); };
    }
    for (FramePanel* panel : {PanelBorderTitle, PanelTitle, PanelTitle2, PanelTitle1}) {
        panel->OnDragMove = [this](POINT screen) { FrameDragMove(screen); };
    }

    // The application icon reads skin_.Key each time it paints, so it takes on the new colour
    // after ApplySkin redraws.
    ImageAppIcon = &PanelTitle2->AddControl<GlyphImage>(
        [this](HDC dc, const RECT& pixels, UINT) { DrawAppIcon(dc, pixels, skin_.Key); });
    ImageAppIcon->SetBounds(RECT{0, 0, 20, 20});
    LabelAppName = &PanelTitle2->AddControl<kit::Label>();
    LabelAppName->SetColor(RGB(255, 255, 255));
    LabelAppName->SetBackground(kit::kNoBackground);
    LabelAppName->SetAlign(kit::TextAlign::Left);

    // The maximise button shows its hover glyph only while maxShowsHover_ is set.
    // PanelButtonHotChange sets it when ImageMax becomes hot, and ImageMaxClick clears it after
    // the state changes.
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
    // The splitter glyph is centred in its slot. At 144 DPI its side is 30 pixels, and it sits in
    // the middle of whatever pixel rectangle the slot receives.
    ImageSplitter2 = &PanelButton->AddControl<GlyphImage>([this](HDC dc, const RECT& pixels, UINT dpi) {
        const int side = kit::Scale(kGlyphUnits.cx, dpi);
        const int left = pixels.left + (pixels.right - pixels.left - side) / 2;
        const int top = pixels.top + (pixels.bottom - pixels.top - side) / 2;
        PaintTitleGlyph(dc, RECT{left, top, left + side, top + side}, kGlyphSplitter, false, dpi);
    });
    ImageSplitter2->SetBounds(kImageSplitter2Units);
    ImageMin = addButton(kGlyphMinimize, kImageMinUnits);
    ImageMax = addButton(kGlyphMaximize, kImageMaxUnits);
    // The rightmost button carries the minimise-to-tray glyph: ImageCloseClick only hides the
    // window, and the tray icon stays.
    ImageClose = addButton(kGlyphMinimizeToTray, kImageCloseUnits);
    ImageMenu->OnClick = [this] { ImageMenuClick(); };
    ImageMin->OnClick = [this] { ImageMinClick(); };
    ImageMax->OnClick = [this] { ImageMaxClick(); };
    ImageClose->OnClick = [this] { ImageCloseClick(); };
    PanelButton->OnHotChange = [this](kit::Control* control) { PanelButtonHotChange(control); };
}

// The steps run in this order: the product text and tray icon; the default skin; the DPI; the
// settings, read against the screen sizes and that DPI; the geometry from the settings; and then
// the metrics and layout, markers, language and default library. Last of all, Timer0 is started,
// so the data file is opened from the message loop and not inside the constructor.
void TFmMain::FormCreate() {
    LabelAppName->SetText(Wide(kProductName) + L" " + Wide(kProductVersion));
    trayIcon_ = CreateAppIcon(GetSystemMetrics(SM_CXSMICON), kDefaultSkinColor);
    TrayIcon1->Show(trayIcon_.Get(), Wide(kProductName));

    ApplySkin(kDefaultSkinKey);

    // startupDpi_ stays fixed after this: fonts are created for it, and later DPI changes only
    // rescale the font size relative to it.
    startupDpi_ = static_cast<int>(kit::DpiOf(Handle()));
    currentDpi_ = startupDpi_;

    const ScreenInfo screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    const LoadedSettings loaded = session_.ReadSettings(screen, currentDpi_);
    folderWidth_ = loaded.Values.FolderWidth;
    SetWindowPos(Handle(), nullptr, loaded.Geometry.Left, loaded.Geometry.Top, loaded.Geometry.Width,
                 loaded.Geometry.Height, SWP_NOZORDER | SWP_NOACTIVATE);

    UpdateDpiMetrics();

    // The window marker is drawn from a generator seeded with the clock, so it differs from one
    // run to the next.
    std::mt19937 random(
        static_cast<std::mt19937::result_type>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    marker_ = static_cast<LONG_PTR>(DrawWindowMarker(kMainWindowMarkerBase, random));
    ApplyMarkers();

    applier_.ApplyLanguage();

    session_.CreateDefaultLibrary(currentDpi_);

    Timer0->Start(10);
}

void TFmMain::Show() {
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(Handle());
}

// The open runs in stages. An unreadable file is reported and stops the process. A file that needs
// a password shows the login dialog, whose callback asks the session whether a password opens it.
// Cancel ends the program with nothing saved; Ok logs in. The payload is then read, and Timer1
// takes over the parsing.
void TFmMain::Timer0Timer() {
    const OpenResult opened = session_.OpenDataFile();
    if (opened.Step == OpenStep::Unreadable) {
        ReportUnreadableDataFile(opened.Problem);
        return;
    }
    std::unique_ptr<TFmLogin> login;
    if (opened.Step == OpenStep::NeedsLogin) {
        login = std::make_unique<TFmLogin>(
            Handle(), [this](const std::u16string& password) { return session_.PasswordOpensDataFile(password); });
        login->ApplyStrings(applier_.Strings());
        const kit::ModalResult result = login->ShowModal();
        // ShowModal runs a message loop, during which the main window can be destroyed. Every
        // later step needs Handle(), so the method stops here if the window is gone.
        if (Handle() == nullptr) {
            return;  // the main window was closed meanwhile
        }
        if (result != kit::ModalResult::Ok) {
            // Nothing is written on this way out: neither the data file nor the settings.
            session_.CancelLogin();
            login.reset();
            DestroyWindow(Handle());
            return;
        }
        session_.Login(login->Password());
    }
    const std::optional<DataFileProblem> problem = session_.ReadPayload();
    // The login dialog is kept until the payload has been read, and only then released, whether or
    // not reading succeeded.
    login.reset();
    if (problem) {
        ReportUnreadableDataFile(*problem);
        return;
    }
    Timer1->Start(1);
}

// An already loaded file returns at once. A problem is reported even when the step is Loaded, and
// the data is then still set up.
void TFmMain::Timer1Timer() {
    const ParseResult parsed = session_.ParseDataFile();
    if (parsed.Step == ParseStep::AlreadyLoaded) {
        return;
    }
    if (parsed.Problem) {
        ReportUnreadableDataFile(*parsed.Problem);
    }
    if (parsed.Step == ParseStep::Loaded) {
        InitAppData();
    }
}

// The session's settings exist only after session_.InitAppData. The skin, folder column, hotkey,
// folder list, selection and auto hide therefore follow it, and the language is applied a second
// time after it.
void TFmMain::InitAppData() {
    session_.InitAppData();
    applier_.ApplyLanguage();
    const Settings& settings = session_.CurrentSettings();
    ApplySkin(static_cast<SkinColorValue>(settings.SkinColor));
    ApplyShowFolder();
    PanelTextClient->SetEnableHotkey(settings.EnableHotkey);
    InitMenuDataToFlowPanelFolder();
    SelectCurrentFolder();
    ApplyAutoHide(autoHide_.Apply(settings.AutoHide, AutoHideFrameNow()));
    FmMenu->SetShowHideHotkeyRegistered(session_.RegisterShowHideHotkey());
}

void TFmMain::ReportUnreadableDataFile(const DataFileProblem& problem) {
    kit::ShowErrorBox(Handle(), DataFileProblemText(problem, applier_.Strings().Shared));
}

// SaveResultText gives nothing for a result that needs no message, and then no box appears.
void TFmMain::PresentSave(const SaveResult& result, const std::u16string& folderUnavailable) {
    if (const std::optional<std::string> text = SaveResultText(result, folderUnavailable, applier_.Strings().Shared)) {
        kit::ShowErrorBox(Handle(), *text);
    }
}

void TFmMain::PresentLibrarySave(const SaveResult& result) {
    PresentSave(result, applier_.Strings().Shared.The_data_folder_is_not_available_the_library_was_not_saved_Str);
}

// This returns true when a dialog is open. The owner is shown, without activation, if it was
// hidden or minimised, and the dialog is raised and brought to the foreground.
bool TFmMain::BringModalWindowForward() {
    const HWND modal = kit::ModalScope::ModalWindow();
    if (modal == nullptr) {
        return false;
    }
    // The dialog shows with its owner; the owner stays out of the topmost band until the dialog ends.
    if (!IsWindowVisible(Handle()) || IsIconic(Handle())) {
        ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    }
    SetWindowPos(modal, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    kit::BringToForeground(modal);
    return true;
}

// A run request (kRunMessage) with a dialog open only brings the dialog forward. Otherwise the
// window is shown, leaves the hand-made maximised state for normalRect_, rejoins the topmost band,
// is revealed, and any open menu is raised above it.
void TFmMain::WMRunMsg() {
    if (BringModalWindowForward()) {
        return;
    }
    // Out of the minimised state first: restoring it would bring back the maximised rectangle.
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    if (maximized_) {
        maximized_ = false;
        SetWindowPos(Handle(), nullptr, normalRect_.left, normalRect_.top, normalRect_.right - normalRect_.left,
                     normalRect_.bottom - normalRect_.top, SWP_NOZORDER | SWP_NOACTIVATE);
        RefreshTitleTexts();
    }
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    RevealForUser();
    // An open menu stays above the window that was just brought forward.
    if (FmMenu != nullptr && FmMenu->IsVisible()) {
        FmMenu->BringToTop();
    }
}

// A click puts the window back on top of the topmost band but never activates it, matching the
// WS_EX_NOACTIVATE style it was created with.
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

// Inside a resize zone the zone's sizing cursor is shown; elsewhere the result is null.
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
    dragRect_ = kit::FromRECT(window);
    dragLastRect_ = dragRect_;
    // dragPanel_ lets OnDpiChanged find out whether a drag is still running when the density
    // changes.
    dragPanel_ = &panel;
    panel.BeginDrag();
    // Auto hide follows where a title drag leaves the window.
    if (hitCode == kMoveHitCode) {
        moveStartRect_ = dragRect_;
        TimerMoveWnd->StartPeriodic(10);
    }
}

// Each step is computed from the rectangle and pointer position at the start of the drag, not from
// the previous step, so no rounding adds up. For example, a move that started at (100,100) with
// the pointer now at (130,90) shifts the start rectangle by (30,−10). The minimum size is taken
// for the current DPI.
void TFmMain::FrameDragMove(POINT screen) {
    const Size minimum = ApplyMinimumSize({0, 0}, static_cast<int>(kit::DpiOf(Handle())));
    const Rect next = DragFrame(dragRect_, dragHitCode_, screen.x - dragStart_.x, screen.y - dragStart_.y, minimum);
    dragLastRect_ = next;
    SetWindowPos(Handle(), nullptr, next.Left, next.Top, next.Right - next.Left, next.Bottom - next.Top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFmMain::PanelButtonHotChange(kit::Control* control) {
    maxShowsHover_ = control == ImageMax;
    TitleButtonHotChange(control);
}

// The window is minimised without being activated, consistent with every other show in this
// window.
void TFmMain::ImageMinClick() {
    ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
}

// normalRect_ holds the rectangle from before the hand-made maximise. Restoring returns to it, and
// maximising fills the work area of the nearest monitor, which leaves the taskbar uncovered.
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

// The tray message carries the mouse message in the low word of lParam. A right release opens the
// tray menu, a left release runs the show/hide cycle, and other messages are ignored.
void TFmMain::TrayIcon1MouseUp(UINT button) {
    if (button == WM_RBUTTONUP) {
        TrayIconRightUp();
        return;
    }
    if (button == WM_LBUTTONUP) {
        ShowHideCycle();
    }
}

// The minimum size is enforced only in the normal state. For example, after a DPI change raises
// the minimum, a window that is now too small grows to it and keeps its position.
void TFmMain::FormResize() {
    if (IsIconic(Handle()) || maximized_) {
        return;
    }
    RECT window{};
    GetWindowRect(Handle(), &window);
    const Size present{window.right - window.left, window.bottom - window.top};
    const Size allowed = ApplyMinimumSize(present, static_cast<int>(kit::DpiOf(Handle())));
    if (!(allowed == present)) {
        SetWindowPos(Handle(), nullptr, 0, 0, allowed.Width, allowed.Height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// closing_ makes the close run once. While any dialog is open, the dialogs are cancelled and
// TimerClose calls this method again every 10 ms until none is left; only then are the settings
// written and the window destroyed.
void TFmMain::FormClose() {
    if (closing_ || Handle() == nullptr) {
        return;
    }
    // Under a dialog a command is still running with the window and the tree: the dialogs end as Cancel, and the
    // close comes back once the commands have unwound (a timer, so that the input keeps flowing meanwhile).
    if (kit::ModalScope::AnyActive()) {
        closePending_ = true;
        kit::ModalScope::CancelAll();
        TimerClose->Start(10);
        return;
    }
    closing_ = true;
    WriteSettingsOnExit();
    DestroyWindow(Handle());
}

void TFmMain::WriteSettingsOnExit() {
    // The settings are written at most once, whether from FormClose or from the end of the
    // session. They are not written at all when the session says a login ended it.
    if (std::exchange(settingsWrittenOnExit_, true) || session_.EndedByLogin()) {
        return;
    }
    session_.WriteSettingsFile(PresentGeometry(), currentDpi_);
}

void TFmMain::WMEndSession(bool ending) {
    // Called off by another program: nothing changes. Otherwise the process may end any moment after this returns.
    if (ending) {
        WriteSettingsOnExit();
    }
}

// destroyed_ makes teardown run once. Every timer is stopped and the menu is hidden before the
// tree is released. The session is closed only after the labels have let go of it, and
// PostQuitMessage ends the message loop.
void TFmMain::FormDestroy() {
    if (std::exchange(destroyed_, true)) {
        return;
    }
    TimerClose->Stop();
    Timer0->Stop();
    Timer1->Stop();
    TimerAutoHide1->Stop();
    TimerAutoHide2->Stop();
    TimerMoveWnd->Stop();
    if (TimerMenu != nullptr) {
        TimerMenu->Stop();
    }
    if (FmMenu != nullptr) {
        FmMenu->Hide();
    }
    HintMainWindowGone();
    // The labels point into the tree: they go first.
    PanelTextClient->SetFolder(nullptr);
    PanelFolderClient->SetFolders(nullptr);
    TrayIcon1->Hide();
    session_.Close();
    PostQuitMessage(0);
}

// The saved geometry is the restorable one. When maximised it is normalRect_, when minimised the
// normal position from the placement, and otherwise the window rectangle. The folder width is
// added in pixels.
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
    return WindowGeometry{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FolderWidthPixels()};
}

int TFmMain::FolderWidthPixels() const {
    return PixelsFromUnits(folderWidth_, currentDpi_);
}

// The title bar metrics, item height and label font size follow the current DPI. The font is still
// created for startupDpi_, with LabelFontSize scaling the size from one density to the other.
// Layout then places everything with the new metrics.
void TFmMain::UpdateDpiMetrics() {
    currentDpi_ = static_cast<int>(Dpi());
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
    // The system has put the window on the rectangle it suggests for the new density. A drag of the own move loop
    // goes on from there rather than from the size it started with.
    if (dragPanel_ != nullptr && dragPanel_->Dragging()) {
        RECT window{};
        GetWindowRect(Handle(), &window);
        POINT cursor{};
        GetCursorPos(&cursor);
        const RECT last = kit::ToRECT(dragLastRect_);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromRect(&last, MONITOR_DEFAULTTONEAREST), &monitor);
        const FrameDrag drag = RebaseFrameDrag(dragHitCode_, dragLastRect_, kit::FromRECT(window),
                                               Point{cursor.x, cursor.y}, kit::FromRECT(monitor.rcMonitor));
        dragRect_ = drag.Start;
        dragLastRect_ = drag.Start;
        dragStart_ = cursor;
        // The window is moved only when the rebased start differs from where the system put it,
        // which avoids a redundant move and the size messages it would send.
        if (!(drag.Start == kit::FromRECT(window))) {
            SetWindowPos(Handle(), nullptr, drag.Start.Left, drag.Start.Top, drag.Start.Width(), drag.Start.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // After a density change, the folder and text labels are rebuilt only when a data file is
    // loaded, because before that there is nothing to rebuild.
    UpdateDpiMetrics();
    if (session_.Loaded()) {
        InitMenuDataToFlowPanelFolder();
        SelectCurrentFolder();
    }
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Layout leaves a 1-pixel ring on all sides, where FormEraseBackground shows the edge colour. For
// example, a 700 × 500 client gives a 698 × 498 border panel. Inside it the frame width leaves
// room for the title and then the data area.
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
    // The label's bounds are in 96-DPI units, so the pixel width left of the button strip is
    // converted back. The label starts after the 20-unit icon and is never narrower than that
    // start.
    const int labelRight = UnitsFromPixels(std::max(0, titleWidth - m.ButtonStripWidth), currentDpi_);
    LabelAppName->SetBounds(RECT{20, 0, std::max(20, labelRight), 20});

    const int dataWidth = titleWidth;
    const int dataHeight = std::max(0, borderHeight - 2 * ring - m.TitleHeight);
    Place(PanelData, ring, ring + m.TitleHeight, dataWidth, dataHeight);
    // The folder column on the left, the splitter right of it, the text area in the rest; without the folder
    // column the text area takes the whole width.
    folderWidth_ = std::clamp(folderWidth_, kMinFolderWidthUnits, kMaxFolderWidthUnits);
    int textLeft = 0;
    if (session_.CurrentSettings().ShowFolder) {
        const int splitter = PixelsFromUnits(FolderSplitter::kWidthUnits, currentDpi_);
        // The folder column can never push the splitter out of the data area. For example, with
        // 300 pixels of data width and a 5-pixel splitter, the column is at most 295 pixels wide.
        const int folderWidth = std::clamp(FolderWidthPixels(), 0, std::max(0, dataWidth - splitter));
        Place(PanelFolderBorder, 0, 0, folderWidth, dataHeight);
        PanelFolderClient->Place(0, 0, folderWidth, dataHeight);
        Splitter1->Place(folderWidth, 0, splitter, dataHeight);
        textLeft = folderWidth + splitter;
    }
    Place(PanelTextBorder, textLeft, 0, dataWidth - textLeft, dataHeight);
    PanelTextClient->Place(0, 0, dataWidth - textLeft, dataHeight);
}

// Every window of the frame carries the same marker: the main window, the eight panels, both list
// clients and the splitter.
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

// The session receives the key exactly as given, before the mask below is applied.
void TFmMain::ApplySkin(SkinColorValue key) {
    session_.SetSkinColor(static_cast<int>(key));
    skin_ = SkinForKey(key);
    // A value typed into the settings file may carry bits that are no colour; it stays the setting as it is.
    skin_.Key &= 0x00FFFFFF;
    // Only the title and frame panels take the skin key as their background. The list areas get
    // their colours from ApplyListSkin.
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

// The list clients keep a pointer to skin_, so later changes to skin_ reach them without another
// call.
void TFmMain::ApplyListSkin() {
    PanelFolderBorder->SetStyle(kit::PanelStyle{.Background = skin_.FolderColumn, .Marker = marker_});
    PanelFolderClient->SetSkin(&skin_);
    PanelTextClient->SetSkin(&skin_);
    Splitter1->SetColor(skin_.Splitter);
    PanelFolderClient->RepaintFoledrs();
}

// ImageMax's hint is not set here. RefreshTitleTexts chooses it from MaximizeStr or RestoreStr
// according to maximized_.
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

// The glyph's shapes are offsets from the rectangle's top left corner for a square of the
// rectangle's smaller side. Backdrop shapes use the hover colour, which is 30 per cent toward
// white from the skin key; the other shapes are white.
void TFmMain::PaintTitleGlyph(HDC dc, const RECT& rect, int tag, bool hover, UINT) const {
    const int size = std::min(rect.right - rect.left, rect.bottom - rect.top);
    const int index = TitleGlyphIndex(tag, maximized_, hover);
    const UniqueBrush symbol(CreateSolidBrush(RGB(255, 255, 255)));
    const UniqueBrush backdrop(CreateSolidBrush(HoverColor(skin_.Key)));
    for (const GlyphShape& shape : TitleGlyphShapes(index, size)) {
        const RECT pixels{rect.left + shape.Box.Left, rect.top + shape.Box.Top, rect.left + shape.Box.Right,
                          rect.top + shape.Box.Bottom};
        FillRect(dc, &pixels, shape.Ink == GlyphInk::Backdrop ? backdrop.Get() : symbol.Get());
    }
}

// The whole client area is painted in the edge colour. The panels cover all of it except the
// 1-pixel ring that Layout leaves.
void TFmMain::FormEraseBackground(HDC dc) {
    RECT client{};
    GetClientRect(Handle(), &client);
    const UniqueBrush edge(CreateSolidBrush(skin_.Edge));
    FillRect(dc, &client, edge.Get());
}

void TFmMain::RegisterHandlers() {
    // When the taskbar is recreated, the tray icon is added again. The null check covers the
    // message arriving before TrayIcon1 exists.
    On(kit::TrayIcon::TaskbarCreatedMessage(), [this](WPARAM, LPARAM) {
        if (TrayIcon1 != nullptr) {
            TrayIcon1->TaskbarCreated();
        }
        return LRESULT{0};
    });
    On(WM_MOUSEACTIVATE, [this](WPARAM, LPARAM) { return WMMouseActivate(); });
    On(WM_ERASEBKGND, [this](WPARAM wParam, LPARAM) {
        FormEraseBackground(reinterpret_cast<HDC>(wParam));
        // Returning 1 tells the system the background has been erased.
        return LRESULT{1};
    });
    On(WM_SIZE, [this](WPARAM wParam, LPARAM) {
        // Size messages already arrive during Create, before the panels exist, so Layout waits
        // until PanelBorderTitle is there. A minimise only tells the hint window that the main
        // window is gone.
        if (wParam != SIZE_MINIMIZED && PanelBorderTitle != nullptr) {
            Layout();
            FormResize();
        }
        if (wParam == SIZE_MINIMIZED) {
            HintMainWindowGone();
        }
        return LRESULT{0};
    });
    // The smallest size the user can drag to is the DPI's minimum, the same one that FrameDragMove
    // and FormResize apply.
    On(WM_GETMINMAXINFO, [this](WPARAM, LPARAM lParam) {
        const Size minimum = ApplyMinimumSize({0, 0}, static_cast<int>(kit::DpiOf(Handle())));
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{minimum.Width, minimum.Height};
        return LRESULT{0};
    });
    On(WM_HOTKEY, [this](WPARAM, LPARAM lParam) {
        MyHotKey(lParam);
        return LRESULT{0};
    });
    On(kRunMessage, [this](WPARAM, LPARAM) {
        WMRunMsg();
        return LRESULT{0};
    });
    On(kTrayMessage, [this](WPARAM, LPARAM lParam) {
        TrayIcon1MouseUp(LOWORD(lParam));
        return LRESULT{0};
    });
    // The end of a session is always allowed. The settings are written when WM_ENDSESSION confirms
    // it.
    On(WM_QUERYENDSESSION, [](WPARAM, LPARAM) { return LRESULT{TRUE}; });
    On(WM_ENDSESSION, [this](WPARAM wParam, LPARAM) {
        WMEndSession(wParam != FALSE);
        return LRESULT{0};
    });
    On(WM_CLOSE, [this](WPARAM, LPARAM) {
        // Closing goes through FormClose rather than straight to destruction, so that a close can
        // wait for open dialogs and write the settings first.
        FormClose();
        return LRESULT{0};
    });
    On(WM_DESTROY, [this](WPARAM, LPARAM) {
        FormDestroy();
        return LRESULT{0};
    });
}

}  // namespace norvane
