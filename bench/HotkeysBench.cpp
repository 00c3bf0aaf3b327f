// Binding a selected folder's texts to the chosen hotkeys, against a registrar that stands for the system's table
// and counts the calls a folder of each size makes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>

#include "core/DataTree.h"
#include "core/Hotkeys.h"

namespace {

class CountingRegistrar : public norvane::HotkeyRegistrar {
  public:
    bool Register(std::uint16_t code) override {
        ++Calls;
        return held_.insert(code).second;
    }
    bool Unregister(std::uint16_t code) override {
        ++Calls;
        return held_.erase(code) > 0;
    }
    std::int64_t Calls = 0;

  private:
    std::set<std::uint16_t> held_;
};

void FolderHotkeys(benchmark::State& state) {
    auto folder = norvane::MakeFolder(u"Bench", u"", norvane::kDefaultListWidth, 24);
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        folder->Append(norvane::MakeText(u"Text", u"", 0));
    }
    const norvane::ActiveHotkeys active = norvane::ParseHotkeyList(u"F1;F2;F3;F4;F5;F6;F7;F8;F9;F10;F11;F12;");
    CountingRegistrar registrar;
    for (auto _ : state) {
        norvane::AssignFolderHotkeys(registrar, *folder, active, u"None", true);
        benchmark::DoNotOptimize(folder->ChildAt(0).ShortCut);
    }
    state.counters["system calls per folder"] =
        static_cast<double>(registrar.Calls) / static_cast<double>(state.iterations());
}
BENCHMARK(FolderHotkeys)->Arg(4)->Arg(5000);

}  // namespace
