// The menu model: a tree of entries that the menu window displays one level at a time.
#include "core/MenuItem.h"

#include <stdexcept>
#include <utility>

namespace norvane {

MenuItem::MenuItem(std::u16string caption, std::string name, std::function<void()> onClick)
    : Caption(std::move(caption)), Name(std::move(name)), OnClick(std::move(onClick)) {}

// Searches the parent's children by address, hidden ones included. Add sets parent_ and appends to
// children_ together, so reaching the throw means that pairing was broken.
int MenuItem::MenuIndex() const {
    if (parent_ == nullptr) {
        return -1;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    throw std::logic_error("A menu item is missing from its parent's children.");
}

// Returns pointers into the children this item owns, in their order; the caller does not own them.
std::vector<MenuItem*> MenuItem::VisibleChildren() const {
    std::vector<MenuItem*> visible;
    for (const auto& child : children_) {
        if (child->Visible) {
            visible.push_back(child.get());
        }
    }
    return visible;
}

MenuItem& MenuItem::Add(std::unique_ptr<MenuItem> child) {
    if (child == nullptr) {
        throw std::invalid_argument("A menu item cannot take a null child.");
    }
    // Each item takes a parent only once, so parent_ always names the one item whose children_
    // holds it.
    if (child->parent_ != nullptr) {
        throw std::invalid_argument("The menu item already has a parent.");
    }
    child->parent_ = this;
    children_.push_back(std::move(child));
    // Returns the new child, so a submenu can be filled in one chain, as
    // menu.Add(u"File").Add(u"Open").
    return *children_.back();
}

MenuItem& MenuItem::Add(std::u16string caption, std::string name, std::function<void()> onClick) {
    return Add(std::make_unique<MenuItem>(std::move(caption), std::move(name), std::move(onClick)));
}

MenuItem& MenuItem::AddLine() {
    // A separator is an ordinary child with kLineCaption, no name and no handler; IsLine
    // recognises it by its caption alone.
    return Add(std::u16string(kLineCaption));
}

MenuItem* MenuItem::FindByName(std::string_view name) {
    // Reuses the const search; casting the result back is sound because this item is not const
    // here.
    return const_cast<MenuItem*>(std::as_const(*this).FindByName(name));
}

const MenuItem* MenuItem::FindByName(std::string_view name) const {
    // Checked first so the many unnamed entries, whose Name is empty, never match.
    if (name.empty()) {
        return nullptr;
    }
    if (Name == name) {
        return this;
    }
    // Depth first: each child's whole subtree is searched before the next child, so with duplicate
    // names the earliest one in that order wins.
    for (const auto& child : children_) {
        if (const MenuItem* found = child->FindByName(name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace norvane
