/*
 * Builds small .mo catalogues in memory to check lookup and the refusal of damaged bytes, then
 * checks message translation against the built-in catalogue. The damaged cases each start from the
 * same good bytes and break one thing, so each reaches a different check of the parser. The
 * translation tests switch a language setting that outlasts the call, so their fixture puts
 * English back after each one.
 */
#include "imaging/MessageCatalogue.h"
#include "imaging/ImagingMessages.h"
#include "imaging/Translate.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A .mo file as msgfmt lays it out: header, the two tables of (length,
// offset), then the strings, each followed by a NUL.
std::vector<uint8_t> MoBytes(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::vector<uint8_t> bytes;
    // Appends 32 bits, lowest byte first, whatever the host's byte order: 0x950412de becomes de 12
    // 04 95.
    const auto word = [&bytes](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(value >> (8 * i)));
    };
    const uint32_t n = uint32_t(entries.size());
    // The header is seven words, 28 bytes, and each table row is two words. With the four entries
    // of kEntries the tables start at 28 and 60 and the strings at 92.
    const uint32_t originals = 28, translations = originals + 8 * n, strings = translations + 8 * n;
    // The words are magic, revision, count, the two table offsets, then a hash table's size and
    // offset, both zero because none is written.
    for (uint32_t v : {0x950412deu, 0u, n, originals, translations, 0u, 0u})
        word(v);
    // Offsets are worked out before any string is written, so this loop and the one that writes
    // the strings must walk the entries in the same order.
    uint32_t offset = strings;
    for (int table = 0; table < 2; ++table) {
        for (const auto& [original, translation] : entries) {
            const std::string& s = table == 0 ? original : translation;
            word(uint32_t(s.size()));
            word(offset);
            // The stored length leaves out the NUL, but the next string starts after it.
            offset += uint32_t(s.size()) + 1;
        }
    }
    for (int table = 0; table < 2; ++table) {
        for (const auto& [original, translation] : entries) {
            const std::string& s = table == 0 ? original : translation;
            bytes.insert(bytes.end(), s.begin(), s.end());
            bytes.push_back(0);
        }
    }
    return bytes;
}

// Kept sorted by original, as the .mo format requires; MoBytes does not sort, so a new entry must
// go in its place. The length 13 covers "%zu " (4 bytes) and three characters of 3 bytes each,
// which makes a single plural form.
const std::vector<std::pair<std::string, std::string>> kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"%zu file\0%zu files", std::string("%zu 个文件\0", 13)},
    {"Apply", "变形"},
    {"Open", "打开"},
};

TEST(MessageCatalogue, FindsSingularAndPluralEntries)
{
    const std::vector<uint8_t> bytes = MoBytes(kEntries);
    const auto catalogue = TMessageCatalogue::FromMo(bytes);
    ASSERT_TRUE(catalogue);
    EXPECT_STREQ(catalogue->Find("Apply"), "变形");
    EXPECT_STREQ(catalogue->Find("Open"), "打开");
    EXPECT_STREQ(catalogue->Find("%zu file"), "%zu 个文件");
    EXPECT_EQ(catalogue->Find("%zu file", 1), nullptr) << "one plural form only";
    EXPECT_EQ(catalogue->Find("Close"), nullptr);
    EXPECT_EQ(catalogue->Find("App"), nullptr) << "a prefix of an entry is not the entry";
    EXPECT_EQ(catalogue->Find(""), nullptr) << "the header is no translation";
}

TEST(MessageCatalogue, RefusesBytesThatAreNoWholeCatalogue)
{
    const std::vector<uint8_t> good = MoBytes(kEntries);
    // Takes the last NUL and two bytes of the last translation, so its table row points past the
    // end.
    std::vector<uint8_t> cut(good.begin(), good.end() - 3);
    std::vector<uint8_t> badMagic = good;
    badMagic[0] ^= 1;
    std::vector<uint8_t> countTooLarge = good;
    // The count is the third header word; its low two bytes turn 4 into 65535 entries.
    countTooLarge[8] = 0xff;
    countTooLarge[9] = 0xff;
    // The last string's NUL dropped (a cut, not an index: GCC 12 at -O3 sees
    // back() of a vector that might be empty).
    std::vector<uint8_t> noNul(good.begin(), good.end() - 1);
    // The size stays right, so only a look at the terminator itself can refuse this one.
    noNul.push_back('x');
    std::vector<uint8_t> offsetPastEnd = good;
    // Skips the header, the length word and three bytes to reach the offset's highest byte: 92
    // becomes 0x7f00005c.
    offsetPastEnd[28 + 4 + 3] = 0x7f;  // the first original's offset
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"cut inside the header", {good.begin(), good.begin() + 10}},
        {"cut inside the strings", cut},
        {"wrong magic", badMagic},
        {"more entries than bytes", countTooLarge},
        {"a string without its NUL", noNul},
        {"an offset past the end", offsetPastEnd},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_FALSE(TMessageCatalogue::FromMo(bytes)) << what;
}

class Translation : public ::testing::Test {
protected:
    void TearDown() override { UseLanguage(TLanguage::kEnglish); }
};

TEST_F(Translation, ChineseComesFromTheBuiltInCatalogue)
{
    UseLanguage(TLanguage::kChinese);
    EXPECT_STREQ(NoResultMessage(), "必须先生成变形图像.");
    EXPECT_EQ(Format(Tr("%d bits per pixel, must be 24 or 32"), 8), "每像素 8 位，必须是24位或32位");
    // TrN only picks the form for the count; %zu stays in the text for a later formatting step.
    EXPECT_STREQ(TrN("%zu .wpoly outline file written.", "%zu .wpoly outline files written.", 3),
                 "生成了 %zu 个 wpoly\u3000文件.");
    EXPECT_STREQ(Tr("a text nobody translated"), "a text nobody translated");
}

TEST_F(Translation, EnglishIsTheSourceText)
{
    UseLanguage(TLanguage::kEnglish);
    EXPECT_STREQ(NoResultMessage(), "Please generate deformed image first.");
    // English uses the singular for one alone; zero takes the plural.
    EXPECT_STREQ(TrN("%zu file", "%zu files", 1), "%zu file");
    EXPECT_STREQ(TrN("%zu file", "%zu files", 0), "%zu files");
}

}  // namespace
