/*
 * Reads a gettext MO catalogue from bytes in memory and looks up translations in it. FromMo takes
 * every number and string through TMoReader, which checks them against the end of the data, and
 * builds a list of entries sorted by original. Find relies on that order for its binary search.
 */
#include "MessageCatalogue.h"

#include <algorithm>

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kSwappedMagic = 0xde120495;

struct TMoReader {
    std::span<const uint8_t> bytes;
    bool swapped = false;

    std::optional<uint32_t> Word(size_t offset) const
    {
        // Written as a subtraction because offset + 4 could wrap round for a huge offset.
        if (offset > bytes.size() || bytes.size() - offset < 4)
            return std::nullopt;
        const uint8_t* p = bytes.data() + offset;
        const uint32_t little = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        const uint32_t big = uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24;
        return swapped ? big : little;
    }

    // A string of the table at `table`, entry i: its length and offset, with
    // the NUL that msgfmt writes after it.
    std::optional<std::string_view> String(size_t table, size_t i) const
    {
        const auto length = Word(table + 8 * i);
        const auto offset = Word(table + 8 * i + 4);
        // The <= keeps a byte for the closing NUL: with 10 bytes left, a length of 9 passes and 10
        // is refused.
        if (!length || !offset || *offset > bytes.size() || bytes.size() - *offset <= *length)
            return std::nullopt;
        if (bytes[*offset + *length] != 0)
            return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(bytes.data() + *offset), *length);
    }
};

}  // namespace

std::optional<TMessageCatalogue> TMessageCatalogue::FromMo(std::span<const uint8_t> bytes)
{
    TMoReader reader{bytes};
    const auto magic = reader.Word(0);
    if (!magic || (*magic != kMagic && *magic != kSwappedMagic))
        return std::nullopt;
    // The magic was read as little endian: bytes DE 12 04 95 give kMagic, and 95 04 12 DE give
    // kSwappedMagic. This must be set before any other word is read.
    reader.swapped = *magic == kSwappedMagic;
    const auto count = reader.Word(8);
    const auto originals = reader.Word(12);
    const auto translations = reader.Word(16);
    // A table entry takes 8 bytes, so an 80-byte file can hold at most 10; the cap also keeps a
    // false count from reserving huge memory.
    if (!count || !originals || !translations || *count > bytes.size() / 8)
        return std::nullopt;

    TMessageCatalogue catalogue;
    catalogue.entries_.reserve(*count);
    for (size_t i = 0; i < *count; ++i) {
        const auto original = reader.String(*originals, i);
        const auto translation = reader.String(*translations, i);
        // One bad string refuses the whole catalogue.
        if (!original || !translation)
            return std::nullopt;
        // A plural entry's original is "singular\0plural"; it is looked up by the singular.
        catalogue.entries_.push_back({original->substr(0, original->find('\0')), *translation});
    }
    const auto byOriginal = [](const TEntry& a, const TEntry& b) { return a.original < b.original; };
    if (!std::is_sorted(catalogue.entries_.begin(), catalogue.entries_.end(), byOriginal))
        std::sort(catalogue.entries_.begin(), catalogue.entries_.end(), byOriginal);
    return catalogue;
}

const char* TMessageCatalogue::Find(std::string_view english, size_t form) const
{
    if (english.empty())
        return nullptr;  // the empty original is the catalogue's header
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), english,
                                     [](const TEntry& e, std::string_view key) { return e.original < key; });
    if (it == entries_.end() || it->original != english || it->translation.empty())
        return nullptr;
    std::string_view forms = it->translation;
    // Each step drops one form and its NUL. For "a\0b", form 1 gives "b", and form 2 finds no
    // further NUL and gives null.
    for (; form > 0; --form) {
        const size_t end = forms.find('\0');
        if (end == std::string_view::npos)
            return nullptr;
        forms.remove_prefix(end + 1);
    }
    // Every form ends in a NUL: the last one at the entry's end, which FromMo checked.
    return forms.data();
}
