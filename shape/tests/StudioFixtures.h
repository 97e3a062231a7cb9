// Small files the studio tests make for themselves: a temporary folder, a
// round shape for the library, and BMP pictures.
#pragma once

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>

// A folder below the system's temporary folder, removed with the object.
class TTempFolder {
public:
    explicit TTempFolder(const std::string& tag);
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    QString File(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// A circle around the design centre with nested assist rings down to a
// tiny one, so a warp fills the whole disc; with `holed`, a square hole
// from 180 to 300 design units in x and y (left of and above the centre).
bool WriteRoundShape(const std::filesystem::path& path, bool holed = false);

// The same circle as an outline file (.wpoly), and as a drawing of the kind
// the outline tool traces (600 x 600, black ring, red centre dot).
bool WriteRoundOutline(const std::filesystem::path& path);
bool WriteRoundDrawing(const std::filesystem::path& path);

struct TRgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// A 24-bit BMP; colour(x, y) with y counted from the top.
bool WriteBmp24(const std::filesystem::path& path, int width, int height,
                const std::function<TRgb(int x, int y)>& colour);

// A BMP header that announces the given bit depth, and nothing more.
bool WriteBmpHeaderOnly(const std::filesystem::path& path, int width, int height, int bitsPerPixel);
