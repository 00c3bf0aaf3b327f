// The user-interface font, cached per size, weight and pixel density.
#include "kit/Fonts.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "core/Rounding.h"
#include "kit/PaintScope.h"
#include "platform/win32/UniqueHandle.h"

namespace norvane::kit {
namespace {

// Enumeration callback: marks the caller's flag through the LPARAM pointer and returns zero, which
// stops the enumeration at the first match.
int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Starts from the preferred face when it is installed; its height is left at zero here because Ui
// sets it. Otherwise it takes the system's message font for the density, and throws only when
// neither query succeeds.
LOGFONTW BaseLogFont(UINT dpi) {
    LOGFONTW font{};
    if (Fonts::IsFaceInstalled(Fonts::kPreferredFace)) {
        wcsncpy(font.lfFaceName, Fonts::kPreferredFace, LF_FACESIZE - 1);
        font.lfCharSet = DEFAULT_CHARSET;
        font.lfQuality = CLEARTYPE_QUALITY;
        return font;
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    // The density-aware query comes first; the plain query is the fallback and reads metrics
    // without regard to dpi.
    if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi) ||
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        return metrics.lfMessageFont;
    }
    throw std::runtime_error("Cannot read the system's message font.");
}

}  // namespace

bool Fonts::IsFaceInstalled(const std::wstring& face) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    // A face longer than LF_FACESIZE - 1 characters is cut, so the enumeration checks only that
    // prefix.
    wcsncpy(query.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    bool found = false;
    const WindowDc screen(nullptr);
    EnumFontFamiliesExW(screen.Get(), &query, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

HFONT Fonts::Ui(int points, UINT dpi, bool bold) {
    // One font per (points, dpi, bold) key, kept for the life of the process, which is why callers
    // never delete the handle.
    static std::map<std::tuple<int, UINT, bool>, UniqueFont> cache;
    // Zero and negative sizes share the slot of one point.
    points = std::max(points, 1);
    auto& slot = cache[{points, dpi, bold}];
    if (!slot) {
        LOGFONTW font = BaseLogFont(dpi);
        // Negative height asks GDI for the character height rather than the cell height. For
        // example, 9 points at 96 DPI gives 9 * 96 / 72 = 12, so the height is -12; at 144 DPI it
        // is -18.
        font.lfHeight = -RoundHalfEven(static_cast<double>(points) * dpi / 72.0);
        font.lfWidth = 0;
        font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
        slot.Reset(CreateFontIndirectW(&font));
        // A failed creation leaves an empty slot in the map, so the next call with the same key
        // tries again.
        if (!slot) {
            throw std::runtime_error("Cannot create the user-interface font.");
        }
    }
    return slot.Get();
}

std::wstring Fonts::FaceOf(HFONT font) {
    // The family of the physical font the system draws with, not the name asked for: a substitute name such as
    // "MS Shell Dlg" is no installed face of its own.
    const WindowDc screen(nullptr);
    const SelectGuard select(screen.Get(), font);
    std::wstring face;
    // A null buffer returns the size needed, or zero for a font without outline metrics, which
    // then falls through to GetTextFaceW.
    const UINT size = GetOutlineTextMetricsW(screen.Get(), 0, nullptr);
    if (size >= sizeof(OUTLINETEXTMETRICW)) {
        std::vector<std::uint8_t> buffer(size);
        auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
        if (GetOutlineTextMetricsW(screen.Get(), size, metrics) != 0) {
            // otmpFamilyName holds a byte offset from the start of the structure, not a pointer,
            // so it is checked to lie inside the buffer.
            const auto offset = reinterpret_cast<std::uintptr_t>(metrics->otmpFamilyName);
            if (offset > 0 && offset < size) {
                face = reinterpret_cast<const wchar_t*>(buffer.data() + offset);
            }
        }
    }
    if (face.empty()) {
        wchar_t name[LF_FACESIZE]{};
        GetTextFaceW(screen.Get(), LF_FACESIZE, name);
        face = name;
    }
    return face;
}

}  // namespace norvane::kit
