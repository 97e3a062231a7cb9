// The scramble of a .wshp header and outline section: every stored byte is
// the plain byte plus a key byte, modulo 256. The key byte of file offset f
// is kShapeKey[f mod 256]; the running index starts at 0 with the first
// header byte and the outline section continues it.
//
// The running index is held by a cursor local to one read or write, so no
// state passes from one file to the next.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// Fixed table: entry i is the low byte of 37 i^2 + 101 i + 59.
extern const std::array<uint8_t, 256> kShapeKey;

class TShapeKeyCursor {
public:
    explicit TShapeKeyCursor(uint8_t start = 0) : index_(start) {}

    void Scramble(std::span<uint8_t> bytes);
    void Unscramble(std::span<uint8_t> bytes);
    uint8_t index() const { return index_; }

private:
    uint8_t index_;  // wraps from 255 to 0 by itself
};
