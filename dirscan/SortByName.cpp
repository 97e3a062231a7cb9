#include "SortByName.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

// The POSIX locale's tailoring sorts ASCII by code point (all capitals before
// small letters); names then fall back to the root order, which is what a user
// of a C locale still expects from a name list.
icu::Locale CollationLocale()
{
    icu::Locale locale = icu::Locale::getDefault();
    if (std::strcmp(locale.getVariant(), "POSIX") == 0)
        return icu::Locale::getRoot();
    return locale;
}

std::unique_ptr<icu::Collator> OpenCollator()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(CollationLocale(), status));
    if (U_FAILURE(status))
        return nullptr;
    return collator;
}

// Byte strings that compare like the collator compares the names.
std::string SortKeyOf(const icu::Collator* collator, const std::string& name)
{
    if (!collator)
        return name;
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(name);
    std::string key(64, '\0');
    int32_t length = collator->getSortKey(text, reinterpret_cast<uint8_t*>(key.data()),
                                          int32_t(key.size()));
    if (length > int32_t(key.size())) {
        key.resize(size_t(length));
        length = collator->getSortKey(text, reinterpret_cast<uint8_t*>(key.data()), length);
    }
    key.resize(size_t(std::max(length, 0)));
    return key;
}

}  // namespace

void SortByName(std::vector<TDirNode*>& files)
{
    const std::unique_ptr<icu::Collator> collator = OpenCollator();
    std::vector<std::pair<std::string, TDirNode*>> keyed;
    keyed.reserve(files.size());
    // Walking the list backwards and sorting stably puts the later of two equal
    // names first, as inserting each node before its first equal would.
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        if (*it)
            keyed.emplace_back(SortKeyOf(collator.get(), (*it)->name), *it);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    files.clear();
    for (auto& entry : keyed)
        files.push_back(entry.second);
}
