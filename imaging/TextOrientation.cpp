/*
 * Recovers orientation data stored as text: one parser turns a hex dump back into EXIF bytes, the
 * other searches an XMP packet for a single digit. Both move an index forward and compare it with
 * the text's size before each access. They keep no state between calls and report malformed input
 * through the return value.
 */
#include "TextOrientation.h"

#include <cstring>

namespace {

// Unlike std::isspace this ignores the locale and accepts a negative char.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The digit 1 to 8 after `at`, skipping spaces and one opening quote; 0 otherwise.
int32_t DigitAfter(std::string_view text, size_t at)
{
    while (at < text.size() && (IsSpace(text[at]) || text[at] == '"' || text[at] == '\''))
        ++at;
    if (at >= text.size() || text[at] < '1' || text[at] > '8')
        return 0;
    const size_t next = at + 1;
    if (next < text.size() && text[next] >= '0' && text[next] <= '9')
        return 0;  // "10" and the like
    return text[at] - '0';
}

}  // namespace

bool ExifFromRawProfile(std::string_view text, std::vector<uint8_t>& exif)
{
    // For example "\nexif\n 4\n4d4d002a" gives a count of 4 and the bytes 4D 4D 00 2A.
    size_t at = 0;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    // The profile's name, then its byte count.
    while (at < text.size() && !IsSpace(text[at]))
        ++at;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    size_t count = 0;
    size_t digits = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
        count = count * 10 + size_t(text[at] - '0');
        // Tested after each digit, so a long run of digits cannot overflow count.
        if (count > text.size())
            return false;  // more bytes than the text could hold as hex
    }
    if (digits == 0 || count == 0)
        return false;
    std::vector<uint8_t> bytes;
    bytes.reserve(count);
    // Value of a byte's first hex digit, or -1 when none is waiting; whitespace may fall between
    // the two digits.
    int high = -1;
    for (; at < text.size() && bytes.size() < count; ++at) {
        if (IsSpace(text[at]))
            continue;
        const int value = HexValue(text[at]);
        if (value < 0)
            return false;
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<uint8_t>(high << 4 | value));
            high = -1;
        }
    }
    // The text ended early. Anything after the last counted byte is not looked at.
    if (bytes.size() != count)
        return false;
    static constexpr uint8_t kExifStart[6] = {'E', 'x', 'i', 'f', 0, 0};
    // The size must exceed 6, so a profile holding only the start marker is kept as it is, not
    // emptied.
    const size_t skip = bytes.size() > sizeof kExifStart && std::memcmp(bytes.data(), kExifStart, 6) == 0 ? 6 : 0;
    exif.assign(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
    return true;
}

int32_t XmpOrientation(std::string_view xmp)
{
    constexpr std::string_view kName = "tiff:Orientation";
    // A match without a usable digit, such as a closing tag or a value of 0, does not end the
    // search; the first usable one wins.
    for (size_t at = xmp.find(kName); at != std::string_view::npos; at = xmp.find(kName, at + 1)) {
        size_t after = at + kName.size();
        while (after < xmp.size() && IsSpace(xmp[after]))
            ++after;
        if (after < xmp.size() && (xmp[after] == '=' || xmp[after] == '>')) {
            if (const int32_t value = DigitAfter(xmp, after + 1); value != 0)
                return value;
        }
    }
    return 0;
}
