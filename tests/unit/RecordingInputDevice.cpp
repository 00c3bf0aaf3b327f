// A recording InputDevice for unit tests.
#include "RecordingInputDevice.h"

#include <utility>

#include <gtest/gtest.h>

namespace norvane::test {
namespace {

// Keeps the calls of one variant kind in log order, without their time stamps.
template <typename T>
std::vector<T> CallsOfKind(const std::vector<TimedCall>& log) {
    std::vector<T> out;
    for (const TimedCall& entry : log) {
        if (const T* call = std::get_if<T>(&entry.Call)) {
            out.push_back(*call);
        }
    }
    return out;
}

}  // namespace

// Defined in the types' own namespace so that gtest finds it by argument-dependent lookup. The
// int{} widening makes the byte fields print as numbers instead of characters.
void PrintTo(const KeyCall& call, std::ostream* os) {
    *os << "Key{vk=0x" << std::hex << int{call.VirtualKey} << ", scan=0x" << int{call.ScanCode} << ", flags=0x"
        << call.Flags << std::dec << "}";
}

void PrintTo(const MouseCall& call, std::ostream* os) {
    *os << "Mouse{flags=0x" << std::hex << call.Flags << std::dec << ", dx=" << call.Dx << ", dy=" << call.Dy << "}";
}

void PrintTo(const ClipboardCall& call, std::ostream* os) {
    *os << "Clipboard{owner=" << call.Owner << ", text=" << ::testing::PrintToString(call.Text) << "}";
}

// A key mapped with MapScanCode wins; any other key falls back to DefaultScanCode.
std::uint8_t RecordingInputDevice::VirtualKeyToScanCode(std::uint8_t virtualKey) {
    const auto mapped = scanCodes_.find(virtualKey);
    return mapped != scanCodes_.end() ? mapped->second : DefaultScanCode(virtualKey);
}

void RecordingInputDevice::KeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) {
    // Each call is stamped with Now() at the moment it arrives, so the log order is the call
    // order.
    log_.push_back({KeyCall{virtualKey, scanCode, flags}, Now()});
}

void RecordingInputDevice::MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy) {
    log_.push_back({MouseCall{flags, dx, dy}, Now()});
}

bool RecordingInputDevice::PutTextOnClipboard(WindowRef owner, std::u16string_view text) {
    // The text is copied before the hook runs, so the call keeps the text it was offered.
    ClipboardCall call{owner, std::u16string(text)};
    // std::exchange clears the hook before calling it, so a hook fires for one put only and is not
    // re-entered if it puts to the clipboard itself. It also fires for puts that are then refused.
    // A put made inside the hook is logged before the outer one.
    if (auto hook = std::exchange(onClipboardPut_, nullptr)) {
        hook();
    }
    // Each refused put uses up one count, goes to refused_ instead of log_, and reports failure.
    if (refuseClipboard_ > 0) {
        --refuseClipboard_;
        refused_.push_back({std::move(call), Now()});
        return false;
    }
    log_.push_back({std::move(call), Now()});
    return true;
}

// The log without its time stamps, for comparing whole call sequences.
std::vector<DeviceCall> RecordingInputDevice::Calls() const {
    std::vector<DeviceCall> out;
    out.reserve(log_.size());
    for (const TimedCall& entry : log_) {
        out.push_back(entry.Call);
    }
    return out;
}

std::vector<KeyCall> RecordingInputDevice::KeyCalls() const {
    return CallsOfKind<KeyCall>(log_);
}

std::vector<MouseCall> RecordingInputDevice::MouseCalls() const {
    return CallsOfKind<MouseCall>(log_);
}

std::vector<ClipboardCall> RecordingInputDevice::ClipboardPuts() const {
    return CallsOfKind<ClipboardCall>(log_);
}

}  // namespace norvane::test
