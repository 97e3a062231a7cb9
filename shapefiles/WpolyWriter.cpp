/*
 * Builds a complete .wpoly file in memory and then puts it in place in one replacement. WriteWpoly
 * checks the path and the count, takes the current time and lets WpolyBytes lay out the bytes.
 * WpolyBytes only appends, so the order of its calls is the file layout.
 */
#include "WpolyWriter.h"

#include "imaging/ReplacingFile.h"
#include "LittleEndian.h"

#include <limits>
#include <string>

std::array<uint16_t, 8> WpolyTimeFields(std::chrono::system_clock::time_point when)
{
    using namespace std::chrono;
    // floor rounds towards the earlier day, so the time of day is never negative: one millisecond
    // before 1970 gives 31 December 1969, 23:59:59.999.
    const sys_days day = floor<days>(when);
    const year_month_day date{day};
    const hh_mm_ss time{floor<milliseconds>(when - day)};
    // The day of the week comes before the day: midnight on 1 January 1970, a Thursday, gives
    // 1970, 1, 4, 1, 0, 0, 0, 0.
    return {
        uint16_t(int(date.year())),
        uint16_t(unsigned(date.month())),
        uint16_t(weekday{day}.c_encoding()),
        uint16_t(unsigned(date.day())),
        uint16_t(time.hours().count()),
        uint16_t(time.minutes().count()),
        uint16_t(time.seconds().count()),
        uint16_t(time.subseconds().count()),
    };
}

std::vector<uint8_t> WpolyBytes(const TWpolyPoint& centre, std::span<const TWpolyPoint> vertices,
                                std::chrono::system_clock::time_point when)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(kWpolyHeaderBytes + kWpolyVertexBytes * vertices.size());
    AppendU32(bytes, 0);
    // The cast to a signed value keeps the 16 bits as they are. Eight fields take the position
    // from 4 to 20.
    for (uint16_t field : WpolyTimeFields(when))
        AppendI16(bytes, static_cast<int16_t>(field));
    for (int i = 0; i < 3; ++i)
        AppendU32(bytes, kWpolyReservedWord);
    AppendF64(bytes, centre.x);
    AppendF64(bytes, centre.y);
    AppendU32(bytes, static_cast<uint32_t>(vertices.size()));
    for (const TWpolyPoint& vertex : vertices) {
        AppendF64(bytes, vertex.x);
        AppendF64(bytes, vertex.y);
    }
    return bytes;
}

TStatus WriteWpoly(const std::filesystem::path& path, const TWpolyPoint& centre,
                       std::span<const TWpolyPoint> vertices)
{
    if (path.empty())
        return TStatus::Failure("no file name given");
    // Checked before WpolyBytes runs, because its cast to 32 bits would silently shorten a larger
    // count.
    if (vertices.size() > std::numeric_limits<uint32_t>::max())
        return TStatus::Failure("too many vertices for a .wpoly file");
    const std::vector<uint8_t> bytes = WpolyBytes(centre, vertices, std::chrono::system_clock::now());

    // Replaced whole or kept as it was: a full disk or a read-only folder
    // must not cost the outline written before.
    return ReplaceFile(path, bytes);
}
