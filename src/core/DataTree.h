// The library in memory: folders holding texts, two levels below a root that is never stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace norvane {

inline constexpr std::int32_t kImageIndexFolder = 16;
inline constexpr std::int32_t kImageIndexText = 14;
inline constexpr std::int32_t kDefaultListWidth = 200;

// One folder or text. A folder's Tag is its list width in 96-DPI units; a text's Hint is its text info.
class DataItem {
  public:
    DataItem() = default;
    DataItem(std::u16string caption,
             std::u16string hint,
             std::int32_t imageIndex,
             std::int32_t tag,
             std::int32_t helpContext);
    DataItem(const DataItem&) = delete;
    DataItem& operator=(const DataItem&) = delete;

    std::u16string Caption;
    std::u16string Hint;
    std::int32_t ImageIndex = 0;
    std::int32_t Tag = 0;
    std::int32_t HelpContext = 0;
    std::uint16_t ShortCut = 0;  // the bound hotkey; memory only

    bool IsFolder() const { return ImageIndex == kImageIndexFolder; }
    bool IsText() const { return ImageIndex == kImageIndexText; }

    DataItem* Parent() const { return parent_; }
    std::size_t Count() const { return children_.size(); }
    DataItem& ChildAt(std::size_t index) const { return *children_.at(index); }
    // Position among the parent's children.
    std::size_t Index() const;

    DataItem& Append(std::unique_ptr<DataItem> child);
    DataItem& Insert(std::size_t index, std::unique_ptr<DataItem> child);
    // Moves this node to `index` among its siblings (clamped to the last position).
    void MoveTo(std::size_t index);
    // Moves this node to the end of `newParent`'s children.
    void MoveToEndOf(DataItem& newParent);
    // Removes and frees the child at `index`, with its own children.
    void RemoveAt(std::size_t index);
    void Clear();

  private:
    DataItem* parent_ = nullptr;
    std::vector<std::unique_ptr<DataItem>> children_;
};

// Node factories with the fields the commands give new nodes.
std::unique_ptr<DataItem> MakeFolder(std::u16string caption,
                                     std::u16string hint,
                                     std::int32_t listWidth,
                                     std::int32_t helpContext);
std::unique_ptr<DataItem> MakeText(std::u16string caption, std::u16string textInfo, std::int32_t helpContext);

}  // namespace norvane
