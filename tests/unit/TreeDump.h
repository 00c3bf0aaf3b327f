// Test helpers for trees and their stored bytes: a readable dump of a tree, and UTF-16LE bytes of a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataTree.h"

namespace norvane {

// The UTF-16LE bytes of a text, as the files store it.
inline std::vector<std::uint8_t> Utf16Le(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

inline std::u16string NumberText(std::int32_t value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// "<depth>|<ImageIndex>|<Tag>|<HelpContext>|<Caption>|<Hint>" for every node below `root`.
inline void DumpTree(const DataItem& parent, int depth, std::vector<std::u16string>& lines) {
    for (std::size_t i = 0; i < parent.Count(); ++i) {
        const DataItem& node = parent.ChildAt(i);
        lines.push_back(NumberText(depth) + u"|" + NumberText(node.ImageIndex) + u"|" + NumberText(node.Tag) + u"|" +
                        NumberText(node.HelpContext) + u"|" + node.Caption + u"|" + node.Hint);
        DumpTree(node, depth + 1, lines);
    }
}

inline std::vector<std::u16string> DumpTree(const DataItem& root) {
    std::vector<std::u16string> lines;
    DumpTree(root, 0, lines);
    return lines;
}

}  // namespace norvane
