// The library in memory: node construction, ordering and ownership moves that keep every parent pointer right.
#include "core/DataTree.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace norvane {

// A new node has no parent and no children until Insert or Append places it.
DataItem::DataItem(std::u16string caption,
                   std::u16string hint,
                   std::int32_t imageIndex,
                   std::int32_t tag,
                   std::int32_t helpContext)
    : Caption(std::move(caption)), Hint(std::move(hint)), ImageIndex(imageIndex), Tag(tag), HelpContext(helpContext) {}

std::size_t DataItem::Index() const {
    // Only the root, or a node not yet inserted, has no parent.
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    // A linear search, so each call costs as many steps as the node has siblings. It relies on the
    // rule that parent_ is set only where the node is really held in that parent's children_.
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const std::unique_ptr<DataItem>& sibling) { return sibling.get() == this; });
    return static_cast<std::size_t>(found - siblings.begin());
}

DataItem& DataItem::Append(std::unique_ptr<DataItem> child) {
    // Append shares Insert's checks; the node goes after the last child.
    return Insert(children_.size(), std::move(child));
}

DataItem& DataItem::Insert(std::size_t index, std::unique_ptr<DataItem> child) {
    if (!child) {
        throw std::invalid_argument("DataItem::Insert: no node given");
    }
    if (index > children_.size()) {
        throw std::out_of_range("DataItem::Insert: position beyond the last child");
    }
    // The reference is taken before the move, because `child` is empty afterwards.
    DataItem& added = *child;
    // The vector may reallocate and throw; the parent is set only once the node is really held.
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    added.parent_ = this;
    // The returned reference stays valid while this parent owns the node, even after later inserts
    // reallocate the vector.
    return added;
}

void DataItem::MoveTo(std::size_t index) {
    if (parent_ == nullptr) {
        throw std::logic_error("DataItem::MoveTo: the root has no siblings");
    }
    auto& siblings = parent_->children_;
    const std::size_t from = Index();
    // The node is one of its siblings, so there is at least one and size minus one cannot wrap.
    // With three siblings, MoveTo(10) gives 2.
    const std::size_t to = std::min(index, siblings.size() - 1);
    const auto begin = siblings.begin();
    if (from < to) {
        // Moving down: the node at `from` goes to `to` and the nodes between shift up by one. With
        // A B C, moving A from 0 to 2 gives B C A.
        std::rotate(begin + static_cast<std::ptrdiff_t>(from), begin + static_cast<std::ptrdiff_t>(from) + 1,
                    begin + static_cast<std::ptrdiff_t>(to) + 1);
    } else if (to < from) {
        // Moving up: with A B C, moving C from 2 to 0 rotates the range right by one and gives C A
        // B.
        std::rotate(begin + static_cast<std::ptrdiff_t>(to), begin + static_cast<std::ptrdiff_t>(from),
                    begin + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

void DataItem::MoveToEndOf(DataItem& newParent) {
    if (parent_ == nullptr) {
        throw std::logic_error("DataItem::MoveToEndOf: the root cannot be moved");
    }
    // Walking up from newParent finds this node when newParent is the node itself or lies below
    // it; such a move would cut the subtree off from the root. Moving to the end of its current
    // parent passes.
    for (const DataItem* ancestor = &newParent; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == this) {
            throw std::logic_error("DataItem::MoveToEndOf: a node cannot move below itself");
        }
    }
    // Make room first so that a failed allocation leaves the node where it was.
    newParent.children_.reserve(newParent.children_.size() + 1);
    auto& siblings = parent_->children_;
    // The position is taken after reserve, since reserve reallocates when newParent is the current
    // parent and would invalidate an earlier iterator.
    const auto position = siblings.begin() + static_cast<std::ptrdiff_t>(Index());
    // Ownership is taken before the erase, so the erase does not destroy the node.
    std::unique_ptr<DataItem> self = std::move(*position);
    siblings.erase(position);
    // After the reserve this push_back does not reallocate, so the node cannot be lost between
    // parents.
    newParent.children_.push_back(std::move(self));
    parent_ = &newParent;
}

void DataItem::RemoveAt(std::size_t index) {
    if (index >= children_.size()) {
        throw std::out_of_range("DataItem::RemoveAt: no child at that position");
    }
    // Destroying the owning pointer frees the node and, through its own children_, its whole
    // subtree.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
}

void DataItem::Clear() {
    children_.clear();
}

std::unique_ptr<DataItem> MakeFolder(std::u16string caption,
                                     std::u16string hint,
                                     std::int32_t listWidth,
                                     std::int32_t helpContext) {
    // The folder image index marks the node as a folder; its Tag carries the list width.
    return std::make_unique<DataItem>(std::move(caption), std::move(hint), kImageIndexFolder, listWidth, helpContext);
}

std::unique_ptr<DataItem> MakeText(std::u16string caption, std::u16string textInfo, std::int32_t helpContext) {
    // A text's Hint carries its encoded text info; its Tag is 0.
    return std::make_unique<DataItem>(std::move(caption), std::move(textInfo), kImageIndexText, 0, helpContext);
}

}  // namespace norvane
