/*
 * Decodes .wpoly bytes into a centre and a vertex list, refusing input whose size, count or
 * numbers do not fit the layout. ReadWpolyFile loads the file under a size limit and hands the
 * bytes to ReadWpolyBytes. The checks there run in a fixed order, since each read relies on the
 * length established before it.
 */
#include "WpolyReader.h"

#include "LittleEndian.h"
#include "imaging/RegularFile.h"

#include <cmath>
#include <string>

namespace {

// A traced outline has at most a few thousand vertices; this bound only keeps
// a hostile count from asking for an absurd allocation before the length check.
constexpr uint64_t kMaxVertices = 1u << 22;
// The limit for reading a file into memory: 52 + 16 × 4,194,304 = 67,108,916 bytes.
constexpr uint64_t kMaxWpolyBytes = kWpolyHeaderBytes + kWpolyVertexBytes * kMaxVertices;

TStatus Refused(std::string reason) { return TStatus::Failure(TFault::kBadContent, std::move(reason)); }

TWpolyPoint PointAt(const uint8_t* p) { return {LoadF64(p), LoadF64(p + 8)}; }

bool IsFinite(TWpolyPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

TStatus ReadWpolyBytes(std::span<const uint8_t> bytes, TWpoly& out)
{
    if (bytes.size() < kWpolyHeaderBytes)
        return Refused("file too short for a .wpoly header (" + std::to_string(bytes.size()) + " bytes)");
    // Held in 64 bits so that 16 × n below cannot wrap for any 32-bit count.
    const uint64_t n = LoadU32(bytes.data() + kWpolyCountOffset);
    if (n < 3)
        return Refused("outline has " + std::to_string(n) + " vertices, at least 3 are needed");
    // The length must match exactly, so trailing bytes are refused too: n = 3 needs 52 + 48 = 100
    // bytes.
    if (n > kMaxVertices || bytes.size() != kWpolyHeaderBytes + kWpolyVertexBytes * n)
        return Refused("file length " + std::to_string(bytes.size()) + " does not match " + std::to_string(n) +
                       " vertices");
    // Filled aside and moved to `out` last, so a bad vertex late in the file leaves the caller's
    // outline intact.
    TWpoly result;
    result.centre = PointAt(bytes.data() + kWpolyCentreOffset);
    if (!IsFinite(result.centre))
        return Refused("centre is not a finite number");
    result.outline.resize(size_t(n));
    for (size_t i = 0; i < n; ++i) {
        result.outline[i] = PointAt(bytes.data() + kWpolyHeaderBytes + kWpolyVertexBytes * i);
        if (!IsFinite(result.outline[i]))
            return Refused("vertex " + std::to_string(i) + " is not a finite number");
    }
    out = std::move(result);
    return TStatus::Success();
}

TStatus ReadWpolyFile(const std::filesystem::path& path, TWpoly& out)
{
    std::vector<uint8_t> bytes;
    const TStatus status = ReadRegularFile(path, kMaxWpolyBytes, bytes);
    if (!status)
        return status;
    return ReadWpolyBytes(bytes, out);
}
