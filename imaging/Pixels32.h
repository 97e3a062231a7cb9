// 32-bit pixel rasters shared by every picture in both programs.
//
// Raster convention: rows follow one another in memory and row 0 is the
// bottom row of the picture as shown (bottom-up BMP order). Buffers owned by
// a TPixels32 or a document have no row padding; only a view may describe a
// raster with another row distance.
//
// Views never own their pixels and are copied freely by value. Nothing here
// reports errors: sizes of zero or less give an empty view.
#pragma once

#include <cstdint>

// One pixel: blue, green, red, alpha in memory order (255 opaque).
struct TBgra32 {
    uint8_t b = 0;
    uint8_t g = 0;
    uint8_t r = 0;
    uint8_t a = 0;
};
static_assert(sizeof(TBgra32) == 4);

struct TPixels32View {
    uint8_t* data = nullptr;  // first byte of pixel (0, 0)
    int32_t byteWidth = 0;    // distance from one row start to the next
    int32_t width = 0;
    int32_t height = 0;

    bool empty() const { return data == nullptr; }

    // No bounds check: callers keep x and y inside the raster.
    uint8_t* rowAddress(int32_t y) const { return data + static_cast<intptr_t>(y) * byteWidth; }
    uint8_t* pixelAddress(int32_t x, int32_t y) const { return rowAddress(y) + static_cast<intptr_t>(x) * 4; }
    TBgra32& pixel(int32_t x, int32_t y) const { return *reinterpret_cast<TBgra32*>(pixelAddress(x, y)); }

    // Moves (x, y) into the raster; true when both were already inside.
    bool clamp(int32_t& x, int32_t& y) const;

    // The pixel at the clamped position; beyond the edge the colour bleeds
    // from the edge pixel while alpha fades to transparent.
    TBgra32 edgeRead(int32_t x, int32_t y) const;
};

class IPixels32Buf {
public:
    virtual void resize(int32_t width, int32_t height) = 0;
    virtual bool getView(TPixels32View& view) = 0;
    virtual void reserved() = 0;
    virtual ~IPixels32Buf() = default;
};

// Owning buffer: frees its block when it goes. Never copied.
class TPixels32 : public IPixels32Buf {
public:
    TPixels32() = default;
    TPixels32(const TPixels32&) = delete;
    TPixels32& operator=(const TPixels32&) = delete;
    ~TPixels32() override;

    void resize(int32_t width, int32_t height) override;
    bool getView(TPixels32View& view) override;
    void reserved() override {}

    // Takes a new block with undefined contents; touches only the given view.
    virtual void allocate(int32_t width, int32_t height, TPixels32View& view);
    virtual void release(TPixels32View& view);

    const TPixels32View& view() const { return view_; }

private:
    TPixels32View view_;
};
