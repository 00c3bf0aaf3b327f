// libFuzzer target for the text-info decoders: the input as a byte image and, read as UTF-16 units, as a text info.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "core/StepContent.h"
#include "core/TextInfo.h"

namespace {

using norvane::DecodedTextInfo;
using norvane::KeyInfoList;
using norvane::TItemInfo;

// Assertions must survive release builds, so they do not use assert().
void Require(bool condition, const char* what) {
    // Writing the reason to stderr before aborting lets the crash report name the invariant that
    // broke, whatever the build type.
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Two lists match only if they have the same length and, index by index, the same bytes in
// ItemInfo and the same text, so reordered steps count as different.
bool SameSteps(const KeyInfoList& a, const KeyInfoList& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::memcmp(&a[i].ItemInfo, &b[i].ItemInfo, sizeof(TItemInfo)) != 0 || a[i].TextPChar != b[i].TextPChar) {
            return false;
        }
    }
    return true;
}

// Every step must keep a non-negative TextLen equal to its text's length, and re-encoding the
// steps in either format and decoding them again must give an intact result with the same steps.
void CheckDecoded(const DecodedTextInfo& decoded) {
    static const norvane::MouseKindNames kNames{u"1", u"2", u"3", u"4", u"5"};
    for (const norvane::TKeyInfo& step : decoded.Steps) {
        Require(step.ItemInfo.TextLen >= 0, "decoded TextLen is negative");
        Require(step.TextPChar.size() == static_cast<std::size_t>(step.ItemInfo.TextLen),
                "decoded text length differs from TextLen");
        (void)norvane::StepContentText(step, kNames);
    }

    const std::vector<std::uint8_t> image = norvane::StepsToByteImage(decoded.Steps);
    const DecodedTextInfo fromImage = norvane::ByteImageToSteps(image);
    Require(fromImage.Intact, "re-encoded byte image is damaged");
    Require(SameSteps(fromImage.Steps, decoded.Steps), "byte image round trip changed the steps");

    const DecodedTextInfo fromText = norvane::DecodeTextInfo(norvane::EncodeTextInfo(decoded.Steps));
    Require(fromText.Intact, "re-encoded text info is damaged");
    Require(SameSteps(fromText.Steps, decoded.Steps), "text info round trip changed the steps");
}

}  // namespace

// The same input is decoded twice: first as a byte image, then as UTF-16 units.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    const DecodedTextInfo fromBytes = norvane::ByteImageToSteps(bytes);
    CheckDecoded(fromBytes);
    // Kept steps are exactly the records and texts that follow the header, byte for byte.
    const std::vector<std::uint8_t> again = norvane::StepsToByteImage(fromBytes.Steps);
    // Steps kept from an input re-encode to at most the input's length, unless nothing was kept.
    Require(again.size() <= size || fromBytes.Steps.empty(), "kept steps are longer than the input");
    if (!fromBytes.Steps.empty()) {
        // The first 8 bytes are skipped in both buffers; after them the re-encoded image must
        // equal the input's prefix, e.g. a 100-byte input whose kept steps encode to 60 bytes must
        // match in bytes 8 to 59.
        Require(std::memcmp(again.data() + 8, data + 8, again.size() - 8) == 0, "kept steps differ from the input");
    }

    // Only whole units are used, so an odd final byte is dropped, e.g. 7 bytes give 3 units from
    // the first 6; the bytes are copied in host byte order.
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    CheckDecoded(norvane::DecodeTextInfo(units));
    return 0;
}
