// The library, its texts' steps and exchange records as JSON for the command-line tool.
#include "cli/LibraryJson.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/TextInfo.h"
#include "core/Utf.h"

namespace norvane::cli {
namespace {

using nlohmann::json;

std::string ToUtf8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

// A missing member and an explicit JSON null both return the shared null, so every field reader
// treats them the same way.
const json& Member(const json& object, const char* name) {
    static const json kNull;
    const auto found = object.find(name);
    return found == object.end() ? kNull : *found;
}

// Absent or null gives an empty string. Any other non-string fails with a message naming the
// place, such as step 2: "keyName" must be a string.
std::u16string StringField(const json& object, const char* name, const std::string& where) {
    const json& value = Member(object, name);
    if (value.is_null()) {
        return {};
    }
    if (!value.is_string()) {
        throw UsageError(where + ": \"" + name + "\" must be a string");
    }
    return Utf8ToUtf16(value.get_ref<const std::string&>());
}

// Absent or null returns fallback without checks. Otherwise the value must be a JSON integer
// within [low, high].
std::int64_t IntegerField(const json& object,
                          const char* name,
                          std::int64_t fallback,
                          std::int64_t low,
                          std::int64_t high,
                          const std::string& where) {
    const json& value = Member(object, name);
    if (value.is_null()) {
        return fallback;
    }
    if (!value.is_number_integer()) {
        throw UsageError(where + ": \"" + name + "\" must be an integer");
    }
    // Unsigned JSON numbers above the signed range fail the range check below instead of wrapping.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
        throw UsageError(where + ": \"" + name + "\" is out of range");
    }
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high) {
        throw UsageError(where + ": \"" + name + "\" must be between " + std::to_string(low) + " and " +
                         std::to_string(high));
    }
    return number;
}

// The full int32 range is allowed, so only values outside it, such as 2147483648, are refused.
std::int32_t Int32Field(const json& object, const char* name, std::int32_t fallback, const std::string& where) {
    return static_cast<std::int32_t>(IntegerField(object, name, fallback, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max(), where));
}

// Absent or null means false.
bool BoolField(const json& object, const char* name, const std::string& where) {
    const json& value = Member(object, name);
    if (value.is_null()) {
        return false;
    }
    if (!value.is_boolean()) {
        throw UsageError(where + ": \"" + name + "\" must be true or false");
    }
    return value.get<bool>();
}

void RequireObject(const json& value, const std::string& where) {
    if (!value.is_object()) {
        throw UsageError(where + " must be an object");
    }
}

// Absent or null gives a shared empty array, so callers loop zero times.
const json& ArrayField(const json& object, const char* name, const std::string& where) {
    static const json kEmpty = json::array();
    const json& value = Member(object, name);
    if (value.is_null()) {
        return kEmpty;
    }
    if (!value.is_array()) {
        throw UsageError(where + ": \"" + name + "\" must be an array");
    }
    return value;
}

}  // namespace

json StepToJson(const TKeyInfo& step) {
    const TItemInfo& info = step.ItemInfo;
    // KeyName is a fixed array of kKeyNameUnits units. The name is cut at its first NUL, or taken
    // whole when there is none.
    const std::u16string_view keyName(info.KeyName, kKeyNameUnits);
    // Ctrl, Alt and Shift are stored as numbers and written as booleans, so any nonzero value
    // becomes true.
    return json{
        {"category", info.Category},
        {"count", info.Count},
        {"waitingTime", info.WaitingTime},
        {"ctrl", info.Ctrl != 0},
        {"alt", info.Alt != 0},
        {"shift", info.Shift != 0},
        {"keyValue", info.KeyValue},
        {"keyName", ToUtf8(keyName.substr(0, keyName.find(u'\0')))},
        {"mouseKey", info.MouseKey},
        {"mouseX", info.MouseX},
        {"mouseY", info.MouseY},
        {"text", ToUtf8(step.Text())},
    };
}

json StepsToJson(const KeyInfoList& steps) {
    json out = json::array();
    for (const TKeyInfo& step : steps) {
        out.push_back(StepToJson(step));
    }
    return out;
}

// Builds the steps in array order, and each error names its step counting from 1. Every field has
// a default: count is 1 and all the others are 0, false or empty.
KeyInfoList StepsFromJson(const json& steps) {
    if (!steps.is_array()) {
        throw UsageError("the steps must be an array");
    }
    KeyInfoList out;
    out.reserve(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string where = "step " + std::to_string(i + 1);
        const json& value = steps[i];
        RequireObject(value, where);
        TKeyInfo step;
        TItemInfo& info = step.ItemInfo;
        info.Category = Int32Field(value, "category", 0, where);
        info.Count = Int32Field(value, "count", 1, where);
        info.WaitingTime = Int32Field(value, "waitingTime", 0, where);
        info.Ctrl = BoolField(value, "ctrl", where) ? 1 : 0;
        info.Alt = BoolField(value, "alt", where) ? 1 : 0;
        info.Shift = BoolField(value, "shift", where) ? 1 : 0;
        // The 0 to 255 range makes the narrowing cast exact.
        info.KeyValue = static_cast<std::uint8_t>(IntegerField(value, "keyValue", 0, 0, 255, where));
        const std::u16string keyName = StringField(value, "keyName", where);
        // The name must fit the fixed array and hold no NUL, since StepToJson stops reading at the
        // first NUL.
        if (keyName.size() > kKeyNameUnits || keyName.find(u'\0') != std::u16string::npos) {
            throw UsageError(where + ": \"keyName\" holds at most 24 UTF-16 units and no NUL");
        }
        std::copy(keyName.begin(), keyName.end(), info.KeyName);
        info.MouseKey = static_cast<std::uint8_t>(IntegerField(value, "mouseKey", 0, 0, 255, where));
        info.MouseX = Int32Field(value, "mouseX", 0, where);
        info.MouseY = Int32Field(value, "mouseY", 0, where);
        std::u16string text = StringField(value, "text", where);
        if (text.find(u'\0') != std::u16string::npos) {
            throw UsageError(where + ": \"text\" must not hold a NUL character");
        }
        // TextLen is an int32, so a longer text could not have its length recorded.
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw UsageError(where + ": \"text\" is too long");
        }
        // TextLen and TextPChar are set together, so the recorded length matches the text.
        info.TextLen = static_cast<std::int32_t>(text.size());
        step.TextPChar = std::move(text);
        out.push_back(std::move(step));
    }
    return out;
}

// The tree has two levels: the root's children are folders and their children are texts. Each
// text's steps are decoded from its hint, so the output carries both the raw hint and the steps it
// encodes.
json LibraryToJson(const DataItem& root) {
    json folders = json::array();
    for (std::size_t f = 0; f < root.Count(); ++f) {
        const DataItem& folder = root.ChildAt(f);
        json texts = json::array();
        for (std::size_t t = 0; t < folder.Count(); ++t) {
            const DataItem& text = folder.ChildAt(t);
            texts.push_back(json{
                {"caption", ToUtf8(text.Caption)},
                {"hint", ToUtf8(text.Hint)},
                {"tag", text.Tag},
                {"helpContext", text.HelpContext},
                {"steps", StepsToJson(DecodeTextInfo(text.Hint).Steps)},
            });
        }
        folders.push_back(json{
            {"caption", ToUtf8(folder.Caption)},
            {"hint", ToUtf8(folder.Hint)},
            {"tag", folder.Tag},
            {"helpContext", folder.HelpContext},
            {"texts", std::move(texts)},
        });
    }
    return json{{"folders", std::move(folders)}};
}

// Rebuilds the tree that LibraryToJson writes. A missing folders array gives an empty root, and a
// folder without a tag gets kDefaultListWidth.
std::unique_ptr<DataItem> LibraryFromJson(const json& library) {
    RequireObject(library, "the library");
    auto root = std::make_unique<DataItem>();
    const json& folders = ArrayField(library, "folders", "the library");
    for (std::size_t f = 0; f < folders.size(); ++f) {
        // Folder and text numbers in messages count from 1, for example folder 2, text 3.
        const std::string where = "folder " + std::to_string(f + 1);
        const json& folderJson = folders[f];
        RequireObject(folderJson, where);
        DataItem& folder = root->Append(MakeFolder(
            StringField(folderJson, "caption", where), StringField(folderJson, "hint", where),
            Int32Field(folderJson, "tag", kDefaultListWidth, where), Int32Field(folderJson, "helpContext", 0, where)));
        const json& texts = ArrayField(folderJson, "texts", where);
        for (std::size_t t = 0; t < texts.size(); ++t) {
            const std::string textWhere = where + ", text " + std::to_string(t + 1);
            const json& textJson = texts[t];
            RequireObject(textJson, textWhere);
            std::u16string textInfo;
            // A hint given as a string wins, and any steps are then ignored. Only when hint is
            // absent or null are the steps encoded into a new hint.
            if (Member(textJson, "hint").is_null()) {
                textInfo = EncodeTextInfo(StepsFromJson(ArrayField(textJson, "steps", textWhere)));
            } else {
                textInfo = StringField(textJson, "hint", textWhere);
            }
            auto text = MakeText(StringField(textJson, "caption", textWhere), std::move(textInfo),
                                 Int32Field(textJson, "helpContext", 0, textWhere));
            // MakeText takes no tag, so the tag is set on the new text before it is appended.
            text->Tag = Int32Field(textJson, "tag", 0, textWhere);
            folder.Append(std::move(text));
        }
    }
    return root;
}

// Records keep their order and sit in a top-level object under records.
json ExchangeRecordsToJson(const std::vector<ExchangeRecord>& records) {
    json out = json::array();
    for (const ExchangeRecord& record : records) {
        out.push_back(json{
            {"imageIndex", record.ImageIndex},
            {"tag", record.Tag},
            {"helpContext", record.HelpContext},
            {"caption", ToUtf8(record.Caption)},
            {"hint", ToUtf8(record.Hint)},
        });
    }
    return json{{"records", std::move(out)}};
}

}  // namespace norvane::cli
