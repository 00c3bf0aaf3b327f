// The user-interface font at a size, weight and pixel density, cached for the life of the process.
#pragma once

#include <windows.h>

#include <string>

namespace norvane::kit {

class Fonts {
  public:
    static constexpr int kDefaultPoints = 9;
    static constexpr const wchar_t* kPreferredFace = L"Segoe UI";

    // "Segoe UI" when installed, otherwise the face of the system's message font. The font stays valid until the
    // process ends; callers never delete it.
    static HFONT Ui(int points, UINT dpi, bool bold = false);
    static bool IsFaceInstalled(const std::wstring& face);
    // The installed face the system draws the font with.
    static std::wstring FaceOf(HFONT font);
};

}  // namespace norvane::kit
