// Little-endian fields of the shape file formats, read from and appended
// to byte buffers. Readers check the bounds before calling these.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

// Each byte is widened before its shift, because a promoted byte of 0x80 or more shifted by 24
// would not fit a signed int. Bytes 78 56 34 12 give 0x12345678.
inline uint32_t LoadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline uint64_t LoadU64(const uint8_t* p)
{
    return uint64_t(LoadU32(p)) | uint64_t(LoadU32(p + 4)) << 32;
}

// Narrowing through uint16_t first keeps the bit pattern: FE FF becomes 0xFFFE, which reads as -2.
inline int16_t LoadI16(const uint8_t* p) { return static_cast<int16_t>(uint16_t(p[0] | p[1] << 8)); }
inline int32_t LoadI32(const uint8_t* p) { return static_cast<int32_t>(LoadU32(p)); }
// The stored bits are reinterpreted, not converted, so a stored NaN or infinity comes through and
// is the caller's to judge.
inline float LoadF32(const uint8_t* p) { return std::bit_cast<float>(LoadU32(p)); }
inline double LoadF64(const uint8_t* p) { return std::bit_cast<double>(LoadU64(p)); }

inline void AppendU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(v >> shift));
}

inline void AppendU64(std::vector<uint8_t>& out, uint64_t v)
{
    // The low half goes first, matching the order in which LoadU64 joins its two halves.
    AppendU32(out, uint32_t(v));
    AppendU32(out, uint32_t(v >> 32));
}

inline void AppendI16(std::vector<uint8_t>& out, int16_t v)
{
    const auto u = static_cast<uint16_t>(v);
    out.push_back(uint8_t(u));
    out.push_back(uint8_t(u >> 8));
}

inline void AppendI32(std::vector<uint8_t>& out, int32_t v) { AppendU32(out, static_cast<uint32_t>(v)); }
inline void AppendF32(std::vector<uint8_t>& out, float v) { AppendU32(out, std::bit_cast<uint32_t>(v)); }
inline void AppendF64(std::vector<uint8_t>& out, double v) { AppendU64(out, std::bit_cast<uint64_t>(v)); }
