// The 21 skins: the colours of the frame, title bar, folder column, splitter, folder labels, hover highlights and
// preview hint, keyed by the title colour that the SkinColor setting stores.
#pragma once

#include <array>
#include <cstdint>

namespace norvane {

// Colours are Windows colour values: 0x00BBGGRR.
using SkinColorValue = std::uint32_t;

struct Skin {
    SkinColorValue Key = 0;  // also the title colour
    SkinColorValue Edge = 0;
    SkinColorValue FolderColumn = 0;
    SkinColorValue Splitter = 0;
    SkinColorValue SelectedFolder = 0;
    SkinColorValue Hover = 0;
    SkinColorValue HintBackground = 0;
    int FolderIconPosition = 1;  // 1-based: the folder labels draw icon (position - 1)
};

constexpr int kSkinCount = 21;
constexpr SkinColorValue kDefaultSkinKey = 14258765;

// The table in swatch order: row by row from the top left of the skin dialog.
const std::array<Skin, kSkinCount>& SkinTable();

// The skin whose key is given; for an unknown key, skin 1 with the given key as its title colour.
Skin SkinForKey(SkinColorValue key);

// The colour that no skin changes: text area and text labels.
constexpr SkinColorValue kTextAreaColor = 0x00F8F8F8;

}  // namespace norvane
