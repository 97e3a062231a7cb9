/*
 * Turns the bytes of a .wpoly into a centre and outline, or a reason for refusing them. The file
 * version limits the size, loads everything into memory and leaves the format to the byte version.
 * There the count is checked against the length before any vertex is read, so no read can pass the
 * end.
 */
#include "WpolyReader.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr size_t kHeaderBytes = 52;
constexpr size_t kVertexBytes = 16;
// A traced outline has at most a few thousand vertices; this bound only keeps
// a hostile count from asking for an absurd allocation before the length check.
constexpr uint64_t kMaxVertices = 1u << 22;

uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

double ReadF64(const uint8_t* p)
{
    uint64_t bits = 0;
    // Starts from the last byte because the lowest comes first in the file; the result does not
    // depend on the machine's byte order.
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | p[i];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace

bool ReadWpolyBytes(std::span<const uint8_t> bytes, TWpoly& out, std::string& reason)
{
    if (bytes.size() < kHeaderBytes) {
        reason = "file too short for a .wpoly header (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    // The count fills the header's last four bytes, 48 to 51. It is widened to 64 bits so that the
    // length computed from it cannot wrap.
    const uint64_t n = ReadU32(bytes.data() + 48);
    if (n < 3) {
        reason = "outline has " + std::to_string(n) + " vertices, at least 3 are needed";
        return false;
    }
    // A triangle must be exactly 52 + 16 * 3 = 100 bytes; trailing bytes are refused too.
    if (n > kMaxVertices || bytes.size() != kHeaderBytes + kVertexBytes * n) {
        reason = "file length " + std::to_string(bytes.size()) + " does not match " +
                 std::to_string(n) + " vertices";
        return false;
    }
    TWpoly result;
    result.centre = {ReadF64(bytes.data() + 32), ReadF64(bytes.data() + 40)};
    result.outline.resize(size_t(n));
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* rec = bytes.data() + kHeaderBytes + kVertexBytes * i;
        result.outline[i] = {ReadF64(rec), ReadF64(rec + 8)};
    }
    if (!std::isfinite(result.centre.x) || !std::isfinite(result.centre.y)) {
        reason = "centre is not a finite number";
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(result.outline[i].x) || !std::isfinite(result.outline[i].y)) {
            reason = "vertex " + std::to_string(i) + " is not a finite number";
            return false;
        }
    }
    out = std::move(result);
    return true;
}

bool ReadWpolyFile(const std::filesystem::path& path, TWpoly& out, std::string& reason)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        reason = "cannot read: " + ec.message();
        return false;
    }
    // Checked before the buffer is allocated; the limit is the length of a file with the most
    // vertices allowed, 67108916 bytes.
    if (size > kHeaderBytes + kVertexBytes * kMaxVertices) {
        reason = "file too large for a .wpoly (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot open for reading";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // A file that became shorter after its size was taken ends up here.
    if (in.gcount() != std::streamsize(bytes.size())) {
        reason = "read failed";
        return false;
    }
    return ReadWpolyBytes(bytes, out, reason);
}
