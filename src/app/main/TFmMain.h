// The main window: a borderless, always-on-top window that is never activated, with its own title bar, resize
// frame and tray icon. It lays out and paints the library the session holds and forwards its handlers to the
// session: the load at start, the commands, and the settings written when it closes.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/help/TFmDemo.h"
#include "app/hint/TFmHint.h"
#include "app/main/FolderColumn.h"
#include "app/main/FolderSplitter.h"
#include "app/main/FramePanel.h"
#include "app/main/GlyphImage.h"
#include "app/main/TextArea.h"
#include "app/menu/TFmMenu.h"
#include "core/AutoHide.h"
#include "core/DataTree.h"
#include "core/HintTimers.h"
#include "core/LanguageApplier.h"
#include "core/MainFrameMetrics.h"
#include "core/MainSession.h"
#include "core/MenuItem.h"
#include "core/SafeSave.h"
#include "core/Settings.h"
#include "core/Skin.h"
#include "kit/ImageButton.h"
#include "kit/Label.h"
#include "kit/MessageLoop.h"
#include "kit/Timer.h"
#include "kit/TrayIcon.h"
#include "kit/Window.h"
#include "kit/WindowClass.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane {

class TFmNewText;

class TFmMain : public kit::Window, public StringsReceiver, private HintHost {
  public:
    // The tray icon's notifications.
    static constexpr UINT kTrayMessage = WM_APP + 1;
    static constexpr UINT kTrayIconId = 1;
    // Default skin colour: red 77, green 146, blue 217.
    static constexpr COLORREF kDefaultSkinColor = kDefaultSkinKey;
    static constexpr int kPanelCount = 8;

    // Registers the window class under the instance name, creates the window and runs FormCreate. The window stays
    // hidden until Show. The applier and the session must outlive the window.
    TFmMain(const std::wstring& instanceName, LanguageApplier& applier, MainSession& session);
    ~TFmMain() override;

    void Show();
    void ApplyStrings(const LanguageStrings& strings) override;

    // The marker stored in the window and its panels.
    LONG_PTR Marker() const { return marker_; }
    // Whether the program ends because the login was cancelled: nothing is written then.
    bool EndedByLogin() const { return session_.EndedByLogin(); }

  protected:
    void OnDpiChanged(UINT dpi) override;

  private:
    void RegisterHandlers();
    void CreatePanels();
    void FormCreate();
    void FormClose();
    void FormDestroy();
    void FormResize();
    void Timer0Timer();
    void Timer1Timer();
    void InitAppData();
    void WMRunMsg();
    // The end of the user's session (log-off, shutdown): the settings are written, and the session may end.
    void WMEndSession(bool ending);
    // While a dialog shows, the requests to show the program bring the dialog forward; false when none shows.
    bool BringModalWindowForward();
    LRESULT WMMouseActivate();
    void FormEraseBackground(HDC dc);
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
    // Editing the library.
    void MnNewFolderClick();
    // The text editor's commands; they do nothing until the editor is wired to them.
    void MnNewTextClick();
    void MnEditClick();
    // The editor's result after Ok: the name and the text info.
    struct EditedText {
        std::u16string Name;
        std::u16string TextInfo;
    };
    std::optional<EditedText> RunTextEditor(TFmNewText& editor);
    void MnRenameClick();
    void MnDeleteClick();
    void DeleteFolder(DataItem& folder);
    void DeleteText(DataItem& text);
    void MnDeleteAllClick();
    void MnExportAllClick();
    void MnExportFolderClick();
    // With no folder, the whole library.
    void ExportToFile(const DataItem* folder, const std::u16string& proposedName);
    void MnImportClick();
    void MnOpenTheDataFileLocationClick();
    void MnSkinColorClick();
    void MnChangePasswordClick();
    void MnStartWithWindowsClick();
    void MnLanguageClick(std::u16string_view language);
    // The Help menu.
    void MnHelp1Click();
    void MnDemoClick();
    void MnAboutClick();
    void MnCheckForUpdateClick();
    void MnHomePageClick();
    void MnEmailClick();
    void MnWeixinClick();
    void MnQQClick();
    void CopyContactNumber(std::u16string_view number);
    void WriteSettingsFile();
    // The settings as the program leaves them, written once whichever way it goes.
    void WriteSettingsOnExit();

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

    // Auto hide at the top edge.
    void CreateAutoHideTimers();
    void MnAutoHideToTopClick();
    void TimerAutoHide1Timer();
    void TimerAutoHide2Timer();
    void TimerMoveWndTimer();
    // The pointer moved over a window of this program: a retracted window's strip reveals it.
    void AutoHidePointerMoved(const MSG& message);
    // The user asked for the window (tray icon, run message, show/hide hotkey): a retracted one comes down.
    void RevealForUser();
    AutoHideFrame AutoHideFrameNow() const;
    void ApplyAutoHide(const AutoHideStep& step);
    // The timers do nothing while the window is hidden or minimised.
    bool AutoHideIdle() const;
    // The watch for a press outside rests while a dialog shows or a frame, title or label drag is under way.
    bool AutoHideWatchRests() const;
    // The preview hint and the title buttons' hints.
    void CreateHintWindow();
    void TitleButtonHotChange(kit::Control* control);
    void HintMainWindowGone();
    bool MenuVisible() const override;
    bool MainWindowShown() const override;
    void HideHint() override;
    void ShowPreview(DataItem& text) override;
    void ShowButtonHint(const std::u16string& hint) override;
    void ApplyHintLook();

    void UpdateDpiMetrics();
    void Layout();
    void ApplyMarkers();
    void ApplySkin(SkinColorValue key);
    void ApplyListSkin();
    void RefreshTitleTexts();
    void PaintTitleGlyph(HDC dc, const RECT& rect, int tag, bool hover, UINT dpi) const;
    void ReportUnreadableDataFile(const DataFileProblem& problem);
    // Shows what a save reports; `folderUnavailable` is the text for a data folder that is not available.
    void PresentSave(const SaveResult& result, const std::u16string& folderUnavailable);
    void PresentLibrarySave(const SaveResult& result);
    WindowGeometry PresentGeometry() const;
    int FolderWidthPixels() const;

    LanguageApplier& applier_;
    MainSession& session_;
    std::unique_ptr<kit::WindowClass> windowClass_;
    std::unique_ptr<ScopedStringsReceiver> stringsRegistration_;

    // FormCreate's state, in its order.
    Skin skin_ = SkinForKey(kDefaultSkinKey);
    int startupDpi_ = 96;
    int currentDpi_ = 96;
    int ItemHeight = 24;
    int LabelFontSize = 9;
    TitleBarMetrics metrics_ = TitleBarMetricsFor(96);
    // The folder column's width in 96-DPI units, as the settings hold it, so that a change of density neither
    // rounds it nor leaves it at the old density's pixels.
    int folderWidth_ = 128;
    LONG_PTR marker_ = 0;
    bool closing_ = false;
    // A close was asked for while a dialog showed: the dialogs end, their commands unwind, then the window closes.
    bool closePending_ = false;
    bool settingsWrittenOnExit_ = false;
    bool destroyed_ = false;

    std::u16string MaximizeStr = u"Maximize";
    std::u16string RestoreStr = u"Restore";
    bool maximized_ = false;
    RECT normalRect_{};
    bool maxShowsHover_ = false;
    // The drag in progress: what it changes, where the pointer and the window were when it began.
    int dragHitCode_ = 0;
    POINT dragStart_{};
    Rect dragRect_{};
    // The panel running the drag, and where the drag last put the window.
    FramePanel* dragPanel_ = nullptr;
    Rect dragLastRect_{};

    std::unique_ptr<kit::Timer> Timer0;
    std::unique_ptr<kit::Timer> Timer1;
    std::unique_ptr<kit::Timer> TimerMenu;
    // The demo's slideshows go on where they were when it opens again.
    DemoCounters demoCounters_;
    AutoHide autoHide_;
    // Runs while the window waits in view (where a title drag left it) for the pointer at the top edge; a retracted
    // window's strip hears the pointer itself.
    std::unique_ptr<kit::Timer> TimerAutoHide1;
    // Runs while the window is revealed, watching for a press outside it.
    std::unique_ptr<kit::Timer> TimerAutoHide2;
    // Runs from the start of a title drag until it has ended and both buttons are up.
    std::unique_ptr<kit::Timer> TimerMoveWnd;
    // Where the window was when the title drag began.
    Rect moveStartRect_{};
    // Asks for the close again once the commands under the cancelled dialogs have unwound.
    std::unique_ptr<kit::Timer> TimerClose;
    std::unique_ptr<MenuItem> PMenuMain;
    std::unique_ptr<MenuItem> PMenuTray;
    std::unique_ptr<MenuItem> PMenu2;
    std::unique_ptr<TFmMenu> FmMenu;
    kit::MessageLoop::FilterHandle messageFilter_;
    // The node whose label opened the label menu (null: an empty area).
    DataItem* popupNode_ = nullptr;
    // The latest press closed a menu: the click it begins does nothing else.
    bool pressClosedMenu_ = false;
    // The menu's closing timer saw the button go down over a window of this program before its press message came.
    bool menuClosedBeforePress_ = false;
    // The open text editor, which bare F1-F12 hotkeys go to instead of playing; null while none is open.
    HWND textEditorWindow_ = nullptr;
    // The hint window, the two hint timers and their rules, the presses they watch, and the title button under the
    // pointer. Destroyed in reverse order: the filter and the rules go before the timers and the window they use.
    std::unique_ptr<TFmHint> FmHint;
    std::unique_ptr<kit::Timer> TimerHint;
    std::unique_ptr<kit::Timer> TimerBtnHint;
    std::unique_ptr<HintTimers> hints_;
    kit::MessageLoop::FilterHandle hintFilter_;
    kit::Control* hotTitleButton_ = nullptr;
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
