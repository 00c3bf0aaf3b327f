// The 21 skins and the lookup by key.
#include "core/Skin.h"

namespace norvane {
namespace {

// The colours below are written as #RRGGBB, the way designers pick them; Windows wants 0x00BBGGRR.
constexpr SkinColorValue Rgb(std::uint32_t rrggbb) {
    return ((rrggbb & 0xFF) << 16) | (rrggbb & 0xFF00) | ((rrggbb >> 16) & 0xFF);
}

constexpr Skin Row(SkinColorValue key,
                   std::uint32_t edge,
                   std::uint32_t folderColumn,
                   std::uint32_t splitter,
                   std::uint32_t selectedFolder,
                   std::uint32_t hover,
                   std::uint32_t hintBackground,
                   int folderIconPosition) {
    return Skin{.Key = key,
                .Edge = Rgb(edge),
                .FolderColumn = Rgb(folderColumn),
                .Splitter = Rgb(splitter),
                .SelectedFolder = Rgb(selectedFolder),
                .Hover = Rgb(hover),
                .HintBackground = Rgb(hintBackground),
                .FolderIconPosition = folderIconPosition};
}

// Keys are the decimal values the SkinColor setting stores; the comment gives each title colour as #RRGGBB.
constexpr std::array<Skin, kSkinCount> kSkins{{
    Row(14258765, 0x3C68BE, 0x70A8E0, 0x7BAEE3, 0xC9DEF4, 0xB7D3EF, 0xEAF2FB, 1),   // #4D92D9
    Row(12487596, 0x8865A8, 0xBCA2CB, 0xC2A9CF, 0xE6DCEC, 0xDDD0E5, 0xF5F1F7, 2),   // #AC8BBE
    Row(10775530, 0xB94E91, 0xEE88B6, 0xF091BC, 0xF9D2E4, 0xF6C3DA, 0xFDEDF4, 3),   // #EA6BA4
    Row(7457456, 0x8B9364, 0xBFD48D, 0xC4D795, 0xE7EFD4, 0xDFEAC6, 0xF6F9EE, 4),    // #B0CA71
    Row(11183725, 0x567996, 0x8AB8BB, 0x93BDC0, 0xD3E4E5, 0xC4DBDC, 0xEEF5F5, 5),   // #6DA6AA
    Row(10658466, 0x80768F, 0xB4B4B4, 0xC0C0C0, 0xE3E3E3, 0xE3E3E3, 0xF4F4F4, 6),   // #A2A2A2
    Row(953087, 0xCA650C, 0xFFA13E, 0xFFA84C, 0xFFDCB6, 0xFDCF9D, 0xFFF1E2, 7),     // #FF8A0E
    Row(15700300, 0x3C6AD3, 0x70A7F2, 0x7AAEF3, 0xC9DEFA, 0xB7D2F8, 0xEAF2FD, 8),   // #4C91EF
    Row(10707119, 0x8A4690, 0xBF80B5, 0xC489BB, 0xE7CFE3, 0xDEBFDA, 0xF5ECF4, 9),   // #AF60A3
    Row(8521444, 0xB40473, 0xE83399, 0xEB47A3, 0xF7B4D9, 0xF499CB, 0xFCE2F0, 10),   // #E40682
    Row(4758278, 0x057140, 0x38AF6C, 0x47B577, 0xB4E1C8, 0x9BD6B5, 0xE2F3E9, 11),   // #069B48
    Row(9016630, 0x2B6D79, 0x5EAAA0, 0x6AB0A7, 0xC2DFDB, 0xAED4D0, 0xE8F2F1, 12),   // #369589
    Row(7631988, 0x3A3642, 0x8D8D8D, 0x969696, 0xD6D6D6, 0xC6C6C6, 0xEEEEEE, 13),   // #747474
    Row(419051, 0xBA4905, 0xEF8338, 0xF08C47, 0xF9D0B4, 0xF7C09B, 0xFDECE2, 14),    // #EB6406
    Row(12086022, 0x054EA3, 0x3888C6, 0x4791CB, 0xB4D2EA, 0x9BC3E2, 0xE2EDF7, 15),  // #066BB8
    Row(8719508, 0x750976, 0xA93C9D, 0xB04BA5, 0xDFB5DA, 0xD49CCE, 0xF2E2F0, 16),   // #940C85
    Row(3287994, 0x931F2C, 0xC8555B, 0xCC6267, 0xEABFC1, 0xE3A9AC, 0xF7E6E6, 17),   // #BA2B32
    Row(2120211, 0x0F421C, 0x427B4C, 0x50855A, 0xB7CDBB, 0xA0BCA5, 0xE3EBE4, 18),   // #135A20
    Row(8674310, 0x054375, 0x387C9C, 0x4786A4, 0xB4CEDA, 0x9BBDCD, 0xE2ECF0, 19),   // #065C84
    Row(4410716, 0x49383B, 0x7C7068, 0x867B74, 0xCEC9C6, 0xBDB7B3, 0xECEAE8, 20),   // #5C4D43
    Row(4603358, 0xAF2C3E, 0xE4646B, 0xE76F76, 0xF5C4C7, 0xF1B1B4, 0xFBE8E9, 21),   // #DE3D46
}};

}  // namespace

const std::array<Skin, kSkinCount>& SkinTable() {
    return kSkins;
}

Skin SkinForKey(SkinColorValue key) {
    for (const Skin& skin : kSkins) {
        if (skin.Key == key) {
            return skin;
        }
    }
    // A value typed into the settings file stays the setting: it colours the title, skin 1 the rest.
    Skin fallback = kSkins.front();
    fallback.Key = key;
    return fallback;
}

}  // namespace norvane
