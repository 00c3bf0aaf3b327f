// Web site, mail and clipboard requests of the Help menu, through the shell and the system clipboard.
#include "app/help/ContactLinks.h"

#include <shellapi.h>

#include <cstring>
#include <string>

#include "platform/win32/UniqueHandle.h"

namespace norvane {

void OpenWebAddress(std::wstring_view address) {
    const std::wstring target(address);
    ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
}

void OpenMailTo(std::wstring_view address) {
    OpenWebAddress(L"mailto:" + std::wstring(address));
}

bool CopyTextToClipboard(HWND owner, std::wstring_view text) {
    if (OpenClipboard(owner) == FALSE) {
        return false;
    }
    bool copied = false;
    EmptyClipboard();
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(wchar_t)));
    if (void* data = block.Get() != nullptr ? GlobalLock(block.Get()) : nullptr) {
        std::memcpy(data, text.data(), text.size() * sizeof(wchar_t));  // the zeroed block ends the text
        GlobalUnlock(block.Get());
        if (SetClipboardData(CF_UNICODETEXT, block.Get()) != nullptr) {
            block.Release();  // the clipboard owns it now
            copied = true;
        }
    }
    CloseClipboard();
    return copied;
}

}  // namespace norvane
