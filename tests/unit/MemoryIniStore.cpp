// An INI file in memory: sections and keys in file order, looked up without regard to ASCII case as the profile
// functions do, with writes that can be made to fail.
#include "MemoryIniStore.h"

#include <algorithm>

namespace norvane {
namespace {

// Only A to Z are folded; every other character, including non-ASCII letters, must match exactly.
char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

// Marks the file as existing. A new section or key keeps the spelling of its first use, so a later
// Put that differs only in case changes just the value.
void MemoryIniStore::Put(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    exists_ = true;
    auto found = std::ranges::find_if(sections_, [&](const Section& s) { return SameName(s.name, section); });
    if (found == sections_.end()) {
        sections_.push_back({std::u16string(section), {}});
        found = sections_.end() - 1;
    }
    auto& entries = found->entries;
    const auto entry = std::ranges::find_if(entries, [&](const auto& e) { return SameName(e.first, key); });
    if (entry == entries.end()) {
        entries.emplace_back(key, value);
    } else {
        entry->second = value;
    }
}

// Drops every section and marks the file as missing, so the next Put starts a fresh file.
void MemoryIniStore::Clear() {
    sections_.clear();
    exists_ = false;
}

std::vector<std::pair<std::u16string, std::u16string>> MemoryIniStore::Entries(std::u16string_view section) const {
    const Section* found = FindSection(section);
    // Returns a copy of the entries in insertion order, or an empty list for an unknown section.
    return found == nullptr ? std::vector<std::pair<std::u16string, std::u16string>>{} : found->entries;
}

std::vector<std::u16string> MemoryIniStore::Keys(std::u16string_view section) const {
    std::vector<std::u16string> keys;
    for (const auto& entry : Entries(section)) {
        keys.push_back(entry.first);
    }
    return keys;
}

// A missing section and a missing key both give nullopt, while a stored empty value gives an empty
// string.
std::optional<std::u16string> MemoryIniStore::ReadString(std::u16string_view section, std::u16string_view key) {
    const Section* found = FindSection(section);
    if (found == nullptr) {
        return std::nullopt;
    }
    const auto entry = std::ranges::find_if(found->entries, [&](const auto& e) { return SameName(e.first, key); });
    if (entry == found->entries.end()) {
        return std::nullopt;
    }
    return entry->second;
}

bool MemoryIniStore::WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    // Counted before the failure check, so refused writes show in the count too.
    ++writeCount_;
    // A refused write changes nothing, not even exists_.
    if (failWrites_) {
        return false;
    }
    Put(section, key, value);
    return true;
}

const MemoryIniStore::Section* MemoryIniStore::FindSection(std::u16string_view name) const {
    const auto found = std::ranges::find_if(sections_, [&](const Section& s) { return SameName(s.name, name); });
    return found == sections_.end() ? nullptr : &*found;
}

}  // namespace norvane
