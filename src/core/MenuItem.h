// The menu model: a tree of entries with caption, visibility, enabled and checked state, shortcut code and click
// handler. Menus are built once; whoever opens one sets the states just before, and the menu window reads them
// when it loads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

class MenuItem {
  public:
    // The caption of a separator.
    static constexpr std::u16string_view kLineCaption = u"-";

    MenuItem() = default;
    explicit MenuItem(std::u16string caption, std::string name = {}, std::function<void()> onClick = {});
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    std::u16string Caption;
    // The entry's identifier (e.g. "MnSettings"), for FindByName; empty for entries nobody looks up.
    std::string Name;
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;
    // The hotkey shown at the row's right end (ShortCut.h codes); 0 shows none.
    std::uint16_t ShortCut = 0;
    std::function<void()> OnClick;

    bool IsLine() const { return Caption == kLineCaption; }
    MenuItem* Parent() const { return parent_; }
    std::size_t Count() const { return children_.size(); }
    bool HasChildren() const { return !children_.empty(); }
    // Throws std::out_of_range for an index past the last child.
    MenuItem& ChildAt(std::size_t index) const { return *children_.at(index); }
    // Position among all of the parent's children, hidden ones counted; -1 for an item without parent.
    int MenuIndex() const;
    // The children a menu window shows as rows, in order.
    std::vector<MenuItem*> VisibleChildren() const;

    MenuItem& Add(std::unique_ptr<MenuItem> child);
    MenuItem& Add(std::u16string caption, std::string name = {}, std::function<void()> onClick = {});
    MenuItem& AddLine();

    // This item or the first descendant, depth first, with that name; null when there is none. An empty name
    // finds nothing.
    MenuItem* FindByName(std::string_view name);
    const MenuItem* FindByName(std::string_view name) const;

  private:
    MenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> children_;
};

}  // namespace norvane
