/*
 * Turns the quick-access commands and the keyboard shortcuts into versioned text and back. Both
 * readers take the same path: Fields checks the version and splits the text, Decimal reads each
 * number, and the reader then checks ranges and duplicates; one bad field rejects the whole text.
 * The writers check nothing, so their lists must keep the readers' limits to be read back.
 */
#include "platform/ui/ribbon/internal/RibbonState.h"

#include "platform/ui/resources/Resources.h"

#include <algorithm>

namespace RibbonState {

namespace {

constexpr std::string_view kVersion = "1;";

// A decimal number of at most maxDigits digits, no sign, no leading zero.
std::optional<UINT> Decimal(std::string_view text, size_t maxDigits) {
    // "0" passes and "07" does not, so a value has one spelling. The digit limit also rules out
    // overflow: with 5 digits the largest value is 99999.
    if (text.empty() || text.size() > maxDigits || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    UINT value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + UINT(c - '0');
    }
    return value;
}

// The fields of a list after the version, split at separator (none for an empty list).
std::optional<std::vector<std::string_view>> Fields(std::string_view text, char separator, size_t max) {
    if (text.substr(0, kVersion.size()) != kVersion)
        return std::nullopt;
    text.remove_prefix(kVersion.size());
    std::vector<std::string_view> fields;
    // "1;" alone is a valid empty list, which is not the same as nullopt for a bad text.
    if (text.empty())
        return fields;
    while (true) {
        // Checked before the field is added: exactly max fields pass, one more fails.
        if (fields.size() == max)
            return std::nullopt;
        const size_t end = text.find(separator);
        // A separator at the end leaves an empty last field, which Decimal refuses: "1;5," is not
        // read.
        fields.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return fields;
        text.remove_prefix(end + 1);
    }
}

} // namespace

std::optional<std::vector<UINT>> ParseQuickAccess(std::string_view text) {
    const auto fields = Fields(text, ',', kMaxQuickAccess);
    if (!fields)
        return std::nullopt;
    std::vector<UINT> ids;
    for (std::string_view field : *fields) {
        const auto id = Decimal(field, 5);
        // Five digits reach beyond 16 bits, so "1;70000" is stopped by the upper bound.
        if (!id || *id == 0 || *id > 0xFFFF || std::find(ids.begin(), ids.end(), *id) != ids.end())
            return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

std::string FormatQuickAccess(const std::vector<UINT>& ids) {
    std::string text(kVersion);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(ids[i]);
    }
    return text;
}

std::optional<std::vector<ACCEL>> ParseAccelerators(std::string_view text) {
    const auto fields = Fields(text, ',', kMaxAccelerators);
    if (!fields)
        return std::nullopt;
    std::vector<ACCEL> entries;
    for (std::string_view field : *fields) {
        const size_t first = field.find(':');
        // A missing first colon is carried over into second, so that one test covers both.
        const size_t second = first == std::string_view::npos ? first : field.find(':', first + 1);
        if (second == std::string_view::npos)
            return std::nullopt;
        // "9:83:500" has its colons at 1 and 4 and gives flags 9 (FVIRTKEY with FCONTROL), key 83
        // and command 500. A third colon would fall into the command, which Decimal then refuses.
        const auto flags = Decimal(field.substr(0, first), 2);
        const auto key = Decimal(field.substr(first + 1, second - first - 1), 3);
        const auto command = Decimal(field.substr(second + 1), 5);
        // Virtual keys only, with the three modifiers at most.
        if (!flags || !(*flags & FVIRTKEY) || (*flags & ~UINT(FVIRTKEY | FSHIFT | FCONTROL | FALT)) || !key ||
            *key == 0 || *key > 0xFE || !command || *command == 0 || *command > 0xFFFF)
            return std::nullopt;
        // The checks above make these narrowing casts lossless.
        const ACCEL entry{BYTE(*flags), WORD(*key), WORD(*command)};
        // A key leads to one command.
        for (const ACCEL& other : entries)
            if (other.key == entry.key && other.fVirt == entry.fVirt)
                return std::nullopt;
        entries.push_back(entry);
    }
    return entries;
}

std::string FormatAccelerators(const std::vector<ACCEL>& entries) {
    std::string text(kVersion);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(entries[i].fVirt) + ':' + std::to_string(entries[i].key) + ':' +
                std::to_string(entries[i].cmd);
    }
    return text;
}

} // namespace RibbonState
