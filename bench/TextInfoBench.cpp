// Throughput of encoding and decoding text infos: one huge text step, many small steps, and decode scaling.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/TextInfo.h"

namespace {

using norvane::KeyInfoList;
using norvane::TKeyInfo;

// 1,048,576 bytes.
constexpr std::size_t kMiB = 1024 * 1024;

// A text step whose UTF-16 text takes `bytes` bytes.
KeyInfoList OneTextStep(std::size_t bytes) {
    // bytes / 2 UTF-16 units; an odd count rounds down, e.g. 5 bytes give 2 units.
    std::u16string text(bytes / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Cycles through a to z, so the content is deterministic for each size.
        text[i] = static_cast<char16_t>(u'a' + i % 26);
    }
    return {TKeyInfo::MakeText(text, 100)};
}

// Text steps of 20 characters alternating with keystrokes.
KeyInfoList SmallSteps(std::size_t count) {
    KeyInfoList steps;
    steps.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Even indices are texts and odd ones keystrokes, so 10000 steps give 5000 of each.
        if (i % 2 == 0) {
            steps.push_back(TKeyInfo::MakeText(u"Best regards, Norvan", 50));
        } else {
            steps.push_back(TKeyInfo::MakeKeystroke(0x0D, u"Enter", false, false, false, 20));
        }
    }
    return steps;
}

void Encode(benchmark::State& state, const KeyInfoList& steps) {
    // The byte image's size is measured once outside the loop and reported for both encode and
    // decode, so their throughputs share one measure.
    const std::size_t imageBytes = norvane::StepsToByteImage(steps).size();
    for (auto _ : state) {
        std::u16string info = norvane::EncodeTextInfo(steps);
        benchmark::DoNotOptimize(info.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * imageBytes));
}

void Decode(benchmark::State& state, const KeyInfoList& steps) {
    // Encoded once before the loop, so only decoding is timed.
    const std::u16string info = norvane::EncodeTextInfo(steps);
    const std::size_t imageBytes = norvane::StepsToByteImage(steps).size();
    for (auto _ : state) {
        norvane::DecodedTextInfo decoded = norvane::DecodeTextInfo(info);
        benchmark::DoNotOptimize(decoded.Steps.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * imageBytes));
}

void BM_EncodeOneMiBTextStep(benchmark::State& state) {
    Encode(state, OneTextStep(kMiB));
}
BENCHMARK(BM_EncodeOneMiBTextStep)->Unit(benchmark::kMillisecond);

void BM_DecodeOneMiBTextStep(benchmark::State& state) {
    Decode(state, OneTextStep(kMiB));
}
BENCHMARK(BM_DecodeOneMiBTextStep)->Unit(benchmark::kMillisecond);

void BM_Encode10000SmallSteps(benchmark::State& state) {
    Encode(state, SmallSteps(10000));
}
BENCHMARK(BM_Encode10000SmallSteps)->Unit(benchmark::kMillisecond);

void BM_Decode10000SmallSteps(benchmark::State& state) {
    Decode(state, SmallSteps(10000));
}
BENCHMARK(BM_Decode10000SmallSteps)->Unit(benchmark::kMillisecond);

// Decoding should grow linearly with the size of the text; the fitted complexity shows it.
void BM_DecodeBySize(benchmark::State& state) {
    Decode(state, OneTextStep(static_cast<std::size_t>(state.range(0))));
    // N is the text's size in bytes, the value the complexity fit is made against.
    state.SetComplexityN(state.range(0));
}
// A multiplier of 4 from 64 KiB to 4 MiB gives 64 KiB, 256 KiB, 1 MiB and 4 MiB.
BENCHMARK(BM_DecodeBySize)
    ->RangeMultiplier(4)
    ->Range(64 * 1024, 4 * kMiB)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
