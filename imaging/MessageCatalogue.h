// One language's texts, read from a compiled gettext catalogue (.mo bytes,
// as msgfmt writes them from a .po file): English text in, translation out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class TMessageCatalogue {
public:
    // Checks every table entry against the bytes once, so lookups need no
    // checks; none when the bytes are not a well-formed catalogue. The bytes
    // must outlive the catalogue.
    static std::optional<TMessageCatalogue> FromMo(std::span<const uint8_t> bytes);

    // The translation of `english`, or null when the catalogue has none. A
    // plural entry gives its form `form` (0 for the singular), null past the
    // last form.
    const char* Find(std::string_view english, size_t form = 0) const;

    size_t size() const { return entries_.size(); }

private:
    struct TEntry {
        std::string_view original;     // the singular only, for plural entries
        std::string_view translation;  // forms separated by NUL bytes
    };
    std::vector<TEntry> entries_;      // sorted by original, as msgfmt writes them
};
