// Saving and loading a large library against the bare pipeline of the same payload (zlib level 6, AES-256-ECB
// twice, MD5 twice, Base64, through the same libraries, with no tree, no records and no files). Prints the time
// ratio ours/bare for save and for load, and the peak memory of each.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/AesEnvelope.h"
#include "core/Base64.h"
#include "core/Crypto.h"
#include "core/DataFile.h"
#include "core/DataTree.h"
#include "core/Digest.h"
#include "core/TextInfo.h"

namespace {

using namespace norvane;

// The one password every save, load and key derivation here uses, so SavedFile decodes with what
// OursLoad passes.
constexpr char16_t kPassword[] = u"bench password";

// 20 folders of 500 texts, one to five steps each, texts of 20 to 2000 characters, Latin and CJK mixed (random, so
// hardly compressible: the hardest case for zlib).
std::unique_ptr<DataItem> MakeLibrary() {
    // A fixed seed builds the same library on every run, so sizes and times compare between runs.
    std::mt19937 random(12345);
    auto root = std::make_unique<DataItem>();
    // Every call draws from the shared generator, so the order of calls fixes the content of the
    // whole library.
    const auto randomText = [&random](std::size_t length) {
        std::u16string text(length, u' ');
        for (char16_t& unit : text) {
            const auto r = random();
            // When r % 3 == 0 the unit is 0x4E00 + r % 0x5000, between 0x4E00 and 0x9DFF;
            // otherwise a letter a to z, e.g. r = 10 gives 'a' + 10 = 'k'.
            unit = r % 3 == 0 ? static_cast<char16_t>(0x4E00 + r % 0x5000) : static_cast<char16_t>(u'a' + r % 26);
        }
        return text;
    };
    for (int f = 0; f < 20; ++f) {
        DataItem& folder = root->Append(MakeFolder(u"Folder " + randomText(8), u"", kDefaultListWidth, 24));
        for (int t = 0; t < 500; ++t) {
            // A text of 20 to 2000 characters, spread over its one to five steps.
            KeyInfoList steps;
            const std::size_t stepCount = 1 + random() % 5;
            // 20 + random() % 1981 gives a length from 20 to 2000.
            const std::size_t length = 20 + random() % 1981;
            for (std::size_t s = 0; s < stepCount; ++s) {
                // Integer division gives each step length / stepCount characters, so the total can
                // fall short by up to stepCount - 1: a length of 23 over 5 steps gives 4 each, 20
                // in all.
                steps.push_back(TKeyInfo::MakeText(randomText(length / stepCount), 100));
            }
            folder.Append(MakeText(u"Text " + randomText(10), EncodeTextInfo(steps), 24));
        }
    }
    return root;
}

// Built once on first use and shared by every benchmark and every forked child; main calls it
// before timing, so the build is never timed.
const DataItem& Library() {
    static const auto library = MakeLibrary();
    return *library;
}

const std::vector<std::uint8_t>& Records() {
    // These record bytes are the bare pipeline's input and the byte count every benchmark reports,
    // so all four throughputs share one measure.
    static const auto records = TreeToRecords(Library());
    return records;
}

const std::vector<std::uint8_t>& SavedFile() {
    static const auto file = BuildDataFile(Library(), kPassword);
    return file;
}

// Zero-pads to whole 16-byte blocks, e.g. 100 bytes become 112, then encrypts the buffer in place.
std::vector<std::uint8_t> BareEncrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key) {
    std::vector<std::uint8_t> out((plain.size() + 15) / 16 * 16, 0);
    std::memcpy(out.data(), plain.data(), plain.size());
    PlatformCrypto().AesEcbEncrypt(key, out, out);
    return out;
}

std::vector<std::uint8_t> BareDecrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key) {
    std::vector<std::uint8_t> out(cipher.size());
    PlatformCrypto().AesEcbDecrypt(key, cipher, out);
    return out;
}

// Mirrors a save step by step: compress, encrypt, Base64, digest, widen, digest, encrypt; the
// digests are discarded, only their cost is measured.
std::vector<std::uint8_t> BareSave(std::span<const std::uint8_t> records) {
    static const auto key = MakeKeyBytes(kPassword, AesKeySize::k256);
    // compressBound gives the worst-case size; compress2 writes the real size back into size, and
    // the resize trims to it.
    uLongf size = compressBound(static_cast<uLong>(records.size()));
    std::vector<std::uint8_t> compressed(size);
    compress2(compressed.data(), &size, records.data(), static_cast<uLong>(records.size()), 6);
    compressed.resize(size);
    const std::vector<std::uint8_t> inner = BareEncrypt(compressed, key);
    const std::string base64 = Base64Encode(inner);
    PlatformCrypto().Md5(std::span(reinterpret_cast<const std::uint8_t*>(base64.data()), base64.size()));
    // Each Base64 character becomes two bytes, itself then a zero, doubling the payload.
    std::vector<std::uint8_t> payload(base64.size() * 2);
    for (std::size_t i = 0; i < base64.size(); ++i) {
        payload[2 * i] = static_cast<std::uint8_t>(base64[i]);
    }
    PlatformCrypto().Md5(payload);
    return BareEncrypt(payload, key);
}

// Undoes BareSave in reverse order, with the same digest cost on the decrypted payload.
std::vector<std::uint8_t> BareLoad(std::span<const std::uint8_t> file, std::size_t recordsSize) {
    static const auto key = MakeKeyBytes(kPassword, AesKeySize::k256);
    const std::vector<std::uint8_t> payload = BareDecrypt(file, key);
    PlatformCrypto().Md5(payload);
    const std::vector<std::uint8_t> inner = Base64DecodeLenient(payload);
    // Only whole 16-byte blocks of the decoded bytes are decrypted, e.g. 1000 bytes give 992.
    const std::vector<std::uint8_t> compressed = BareDecrypt(std::span(inner).first(inner.size() / 16 * 16), key);
    // uncompress needs the destination capacity up front, so the caller passes the known record
    // size.
    std::vector<std::uint8_t> records(recordsSize);
    uLongf size = static_cast<uLongf>(recordsSize);
    uncompress(records.data(), &size, compressed.data(), static_cast<uLong>(compressed.size()));
    return records;
}

const std::vector<std::uint8_t>& BareFile() {
    static const auto file = BareSave(Records());
    return file;
}

void OursSave(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildDataFile(Library(), kPassword));
    }
    // Counted in record bytes, not file bytes, like the bare pipeline, so the throughputs compare
    // directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Records().size()));
}

void BarePipelineSave(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(BareSave(Records()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Records().size()));
}

void OursLoad(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh, empty tree for each load; its destruction falls inside the timed loop.
        DataItem root;
        benchmark::DoNotOptimize(LoadDataFile(SavedFile(), kPassword, root));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Records().size()));
}

void BarePipelineLoad(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(BareLoad(BareFile(), Records().size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Records().size()));
}

// At least one second of runs per benchmark, reported in milliseconds.
BENCHMARK(OursSave)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BarePipelineSave)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(OursLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BarePipelineLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Remembers each benchmark's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A later run under the same function name overwrites the earlier time; the console
            // output itself is unchanged.
            times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Read with operator[] in main, so a benchmark that did not run yields 0.
    std::map<std::string, double> times;
};

// Peak resident memory, in MiB, that one operation adds: measured in a child process so that the runs do not
// share a high-water mark.
template <typename Operation>
double PeakMemoryMiB(Operation operation) {
    int channel[2];
    if (pipe(channel) != 0) {
        // -1 marks a failed measurement, also used below for a short read.
        return -1.0;
    }
    // Flushed so the child does not start with a copy of unwritten output.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        operation();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        // ru_maxrss is in kilobytes where it counts kilobytes, as on Linux: 204800 more gives
        // 200.0 MiB.
        const double mib = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1024.0;
        const bool written = write(channel[1], &mib, sizeof mib) == sizeof mib;
        // _exit leaves without running exit handlers or flushing the stdio buffers inherited from
        // the parent.
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    double mib = -1.0;
    if (read(channel[0], &mib, sizeof mib) != sizeof mib) {
        mib = -1.0;
    }
    close(channel[0]);
    // Reaps the child so no zombie process is left behind.
    waitpid(child, nullptr, 0);
    return mib;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Build the inputs before timing and before forking, so that every measurement starts from them.
    std::printf("Library: %zu folders, %zu bytes of records, data file %zu bytes\n", Library().Count(),
                Records().size(), SavedFile().size());
    // Built here as well, so neither BarePipelineLoad nor the forked children pay for it.
    BareFile();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // 0 when the bare time is missing or zero, e.g. when a filter skipped it; 120 ms against 100
    // ms gives 1.20.
    const auto ratio = [&reporter](const char* ours, const char* bare) {
        const double bareTime = reporter.times[bare];
        return bareTime > 0 ? reporter.times[ours] / bareTime : 0.0;
    };
    std::printf("\nratio ours/bare: save %.2f, load %.2f (goal: at most 1.25)\n", ratio("OursSave", "BarePipelineSave"),
                ratio("OursLoad", "BarePipelineLoad"));
    // Each operation runs in its own child after all inputs exist, so only what that operation
    // adds is counted.
    std::printf("peak memory added (MiB): save ours %.1f, bare %.1f; load ours %.1f, bare %.1f\n",
                PeakMemoryMiB([] { benchmark::DoNotOptimize(BuildDataFile(Library(), kPassword)); }),
                PeakMemoryMiB([] { benchmark::DoNotOptimize(BareSave(Records())); }), PeakMemoryMiB([] {
                    DataItem root;
                    benchmark::DoNotOptimize(LoadDataFile(SavedFile(), kPassword, root));
                }),
                PeakMemoryMiB([] { benchmark::DoNotOptimize(BareLoad(BareFile(), Records().size())); }));
    benchmark::Shutdown();
    return 0;
}
