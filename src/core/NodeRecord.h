// The node record that the data file and the exchange file share: ImageIndex, Tag and HelpContext as int32, then
// Caption and Hint, each as an int32 byte length followed by that many bytes of UTF-16LE. Little-endian throughout.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

// The three int32 fields and the two int32 byte lengths.
inline constexpr std::size_t kNodeRecordFixedBytes = 20;

struct NodeRecord {
    std::int32_t ImageIndex = 0;
    std::int32_t Tag = 0;
    std::int32_t HelpContext = 0;
    std::u16string Caption;
    std::u16string Hint;
};

// Raised by ReadNodeRecords; what() is the reason alone ("a record is cut short."), for the file readers to put
// behind their own words.
class NodeRecordError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Raises std::length_error for a text too long for its int32 byte length; nothing is appended then.
void AppendNodeRecord(std::vector<std::uint8_t>& out,
                      std::int32_t imageIndex,
                      std::int32_t tag,
                      std::int32_t helpContext,
                      std::u16string_view caption,
                      std::u16string_view hint);

// Reads records until the bytes end. A record cut short, a negative length or an odd byte length raises
// NodeRecordError; no record is returned then.
std::vector<NodeRecord> ReadNodeRecords(std::span<const std::uint8_t> bytes);

}  // namespace norvane
