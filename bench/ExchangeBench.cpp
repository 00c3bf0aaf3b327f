// Importing an exchange file into the library that holds its folder already: every text is a duplicate, so each is
// looked up among the folder's texts. The time grows with the number of texts, not with its square.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DataTree.h"
#include "core/ExchangeFile.h"
#include "core/TextInfo.h"

namespace {

using namespace norvane;

std::unique_ptr<DataItem> LibraryWithFolderOf(std::int64_t texts) {
    auto root = std::make_unique<DataItem>();
    DataItem& folder = root->Append(MakeFolder(u"Bench", u"", kDefaultListWidth, 24));
    for (std::int64_t i = 0; i < texts; ++i) {
        const std::string number = std::to_string(i);
        const std::u16string caption = u"Text " + std::u16string(number.begin(), number.end());
        folder.Append(MakeText(caption, EncodeTextInfo(std::vector{TKeyInfo::MakeText(caption + u" body", 100)}), 24));
    }
    return root;
}

void ImportOwnExport(benchmark::State& state) {
    const std::unique_ptr<DataItem> root = LibraryWithFolderOf(state.range(0));
    const std::vector<std::uint8_t> file = ExportData(root->ChildAt(0), false);
    for (auto _ : state) {
        const ImportResult result = ImportData(file, *root);
        benchmark::DoNotOptimize(result.LastFolder);
    }
    if (root->ChildAt(0).Count() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("the import added texts");
    }
}
BENCHMARK(ImportOwnExport)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
