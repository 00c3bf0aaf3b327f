// The thread's message loop with application-wide filters.
#include "kit/MessageLoop.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "kit/ErrorBox.h"

namespace norvane::kit {
namespace {

// Pairs each filter with the id its FilterHandle holds, so the handle can find and remove exactly
// that entry later.
struct FilterEntry {
    std::uint64_t Id;
    MessageLoop::Filter Filter;
};

// One list for the whole program, created on first use; Process works from a copy of it.
std::vector<FilterEntry>& Filters() {
    static std::vector<FilterEntry> filters;
    return filters;
}

// The dialog Process offers messages to through IsDialogMessageW; DialogScope swaps it in and puts
// the previous one back, so nested dialogs unwind in order.
HWND& CurrentDialog() {
    static HWND dialog = nullptr;
    return dialog;
}

// Erase-remove by id; an id not in the list, such as one already removed, leaves the list
// unchanged.
void RemoveFilter(std::uint64_t id) {
    auto& filters = Filters();
    filters.erase(std::remove_if(filters.begin(), filters.end(), [id](const FilterEntry& e) { return e.Id == id; }),
                  filters.end());
}

}  // namespace

MessageLoop::FilterHandle::~FilterHandle() {
    if (id_ != 0) {
        RemoveFilter(id_);
    }
}

MessageLoop::FilterHandle::FilterHandle(FilterHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

// The filter this handle held is removed before it takes over the other's, and the other is left
// empty so its destructor removes nothing.
MessageLoop::FilterHandle& MessageLoop::FilterHandle::operator=(FilterHandle&& other) noexcept {
    if (this != &other) {
        if (id_ != 0) {
            RemoveFilter(id_);
        }
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

MessageLoop::DialogScope::DialogScope(HWND dialog) : previous_(std::exchange(CurrentDialog(), dialog)) {}

MessageLoop::DialogScope::~DialogScope() {
    CurrentDialog() = previous_;
}

MessageLoop::FilterHandle MessageLoop::AddFilter(Filter filter) {
    // Starts at 1 because an id of 0 marks an empty handle that owns no filter.
    static std::uint64_t nextId = 1;
    const std::uint64_t id = nextId++;
    Filters().push_back(FilterEntry{id, std::move(filter)});
    return FilterHandle(id);
}

HWND MessageLoop::ActiveDialog() {
    return CurrentDialog();
}

void MessageLoop::Process(MSG& message) {
    // Filters may add or remove filters while they run, so they run from a copy.
    const std::vector<FilterEntry> filters = Filters();
    bool swallowed = false;
    // Filters run in the order they were added; the first that returns true ends the loop and the
    // message is never dispatched.
    RunGuarded(message.hwnd, [&] {
        for (const FilterEntry& entry : filters) {
            if (entry.Filter(message)) {
                swallowed = true;
                return;
            }
        }
    });
    if (swallowed) {
        return;
    }
    const HWND dialog = CurrentDialog();
    // IsWindow skips a dialog that was destroyed while its scope still stands.
    if (dialog != nullptr && IsWindow(dialog) && IsDialogMessageW(dialog, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int MessageLoop::Run() {
    MSG message{};
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // GetMessageW returns 0 for WM_QUIT and -1 on failure; either one ends the loop.
        if (got == 0 || got == -1) {
            break;
        }
        Process(message);
    }
    // After WM_QUIT, wParam holds the exit code passed to PostQuitMessage.
    return static_cast<int>(message.wParam);
}

}  // namespace norvane::kit
