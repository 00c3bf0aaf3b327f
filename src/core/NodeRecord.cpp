// The node record shared by the data file and the exchange file: writer and bounds-checked reader.
#include "core/NodeRecord.h"

#include <limits>

namespace norvane {
namespace {

// The largest unit count whose byte length, twice as large, still fits the int32 prefix:
// 2147483647 / 2 = 1073741823 units, or 2147483646 bytes.
constexpr std::size_t kMaxTextUnits = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) / 2;

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    // Written lowest byte first through the unsigned bits, so -1 becomes FF FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

void PutText(std::vector<std::uint8_t>& out, std::u16string_view text) {
    // The prefix counts bytes, not units: u"ab" gives 4, then 61 00 62 00.
    PutInt32(out, static_cast<std::int32_t>(2 * text.size()));
    for (const char16_t unit : text) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
}

// Walks the bytes with every read checked against what is left.
class RecordReader {
  public:
    explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Only an exact end stops ReadNodeRecords; a partial record left over throws from Need rather
    // than being dropped.
    bool AtEnd() const { return pos_ == bytes_.size(); }

    std::int32_t ReadInt32() {
        Need(4);
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits |= static_cast<std::uint32_t>(bytes_[pos_ + static_cast<std::size_t>(i)]) << (8 * i);
        }
        pos_ += 4;
        return static_cast<std::int32_t>(bits);
    }

    std::u16string ReadText() {
        const std::int32_t byteLength = ReadInt32();
        // Both checks come before Need, so a negative or odd prefix is reported as what it is, not
        // as a short record.
        if (byteLength < 0) {
            throw NodeRecordError("a record gives a negative text length.");
        }
        if (byteLength % 2 != 0) {
            throw NodeRecordError("a record gives an odd byte length for a UTF-16 text.");
        }
        const auto size = static_cast<std::size_t>(byteLength);
        Need(size);
        std::u16string text(size / 2, u'\0');
        for (std::size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char16_t>(bytes_[pos_ + 2 * i] | (bytes_[pos_ + 2 * i + 1] << 8));
        }
        pos_ += size;
        return text;
    }

  private:
    void Need(std::size_t count) const {
        // Subtracting rather than adding pos_ + count cannot overflow. pos_ never passes the size,
        // since every advance follows a Need.
        if (bytes_.size() - pos_ < count) {
            throw NodeRecordError("a record is cut short.");
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

void AppendNodeRecord(std::vector<std::uint8_t>& out,
                      std::int32_t imageIndex,
                      std::int32_t tag,
                      std::int32_t helpContext,
                      std::u16string_view caption,
                      std::u16string_view hint) {
    // Checked before any byte is appended, so out never gets a partial record.
    if (caption.size() > kMaxTextUnits || hint.size() > kMaxTextUnits) {
        throw std::length_error("A caption or text is too long to be stored.");
    }
    PutInt32(out, imageIndex);
    PutInt32(out, tag);
    PutInt32(out, helpContext);
    PutText(out, caption);
    PutText(out, hint);
}

// Each record is three little-endian int32 values followed by two length-prefixed texts. An empty
// input gives no records. Any bad record throws, and nothing is returned.
std::vector<NodeRecord> ReadNodeRecords(std::span<const std::uint8_t> bytes) {
    std::vector<NodeRecord> records;
    RecordReader reader(bytes);
    while (!reader.AtEnd()) {
        NodeRecord record;
        record.ImageIndex = reader.ReadInt32();
        record.Tag = reader.ReadInt32();
        record.HelpContext = reader.ReadInt32();
        record.Caption = reader.ReadText();
        record.Hint = reader.ReadText();
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace norvane
