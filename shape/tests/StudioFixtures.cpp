/*
 * Builds the input files for the studio tests inside folders that disappear with their owner. The
 * shape, the outline and the drawing go through the writers and drawing helper included here,
 * while BMP files are put together byte by byte: a header starts the buffer, pixel rows are
 * appended and the whole buffer is written at once. Each writing function reports failure through
 * its bool result.
 */
#include "StudioFixtures.h"

#include "shapefiles/ShapeWriter.h"
#include "testsupport/TestDrawing.h"
#include "shapefiles/WpolyWriter.h"

#include <cmath>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

TTempFolder::TTempFolder(const std::string& tag)
{
    static int serial = 0;
    // The process id separates test programs running side by side, and the counter separates
    // folders within one program, so two with the same tag end in _0 and _1. A leftover from an
    // earlier process with the same id is cleared first.
    path_ = fs::temp_directory_path() /
            ("plivet_studio_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TTempFolder::~TTempFolder()
{
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ignored);
}

QString TTempFolder::File(const std::string& name) const
{
    return QString::fromStdString((path_ / name).string());
}

bool WriteRoundShape(const fs::path& path, bool holed)
{
    constexpr int kPoints = 64;
    constexpr double kPi = 3.14159265358979323846;
    TShapeContent content;
    content.centreX = 300.0;
    content.centreY = 300.0;
    // Points are relative to the centre. With 64 points, k = 16 is a quarter turn and gives (0,
    // -radius), the top of the circle.
    auto ring = [&](double radius) {
        std::vector<TShapeContent::TPoint> points;
        for (int k = 0; k < kPoints; ++k) {
            const double a = 2.0 * kPi * k / kPoints;
            // Right, then up on screen (y runs down in the design space).
            points.push_back({radius * std::cos(a), -radius * std::sin(a)});
        }
        return points;
    };
    // The outline is stored in absolute design units, hence the added 300, so it spans 50 to 550.
    // The assist rings stay relative to the centre.
    for (const TShapeContent::TPoint& p : ring(250.0))
        content.outline.push_back({300.0 + p.x, 300.0 + p.y});
    // The radii fall evenly from 125 at level 0 through 112.5 to 12.5 at level 9, before the tiny
    // closing ring.
    for (int level = 0; level < 10; ++level)
        content.assist.push_back(ring(125.0 * (1.0 - level / 10.0)));
    content.assist.push_back(ring(0.02));
    if (holed)
        content.holes = {{{180, 180}, {300, 180}, {300, 300}, {180, 300}}};
    return WriteShapeFile(path, content).ok();
}

bool WriteRoundOutline(const fs::path& path)
{
    constexpr int kPoints = 96;
    constexpr double kPi = 3.14159265358979323846;
    std::vector<TWpolyPoint> points;
    for (int k = 0; k < kPoints; ++k) {
        const double a = 2.0 * kPi * k / kPoints;
        points.push_back({300.0 + 200.0 * std::cos(a), 300.0 - 200.0 * std::sin(a)});
    }
    return WriteWpoly(path, TWpolyPoint{300.0, 300.0}, points).ok();
}

bool WriteRoundDrawing(const fs::path& path)
{
    TTestDrawing drawing;
    drawing.Circle(300, 300, 200);
    drawing.Block(300, 300, 5);
    return drawing.SaveBmp(path);
}

namespace {

// Lowest byte first: 310 (0x0136) in two bytes becomes 0x36, 0x01. `bytes` must not exceed 4, or
// the shift would reach the width of the value.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> BmpHeader(int width, int height, int bitsPerPixel, uint32_t imageSize)
{
    std::vector<uint8_t> out{'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte info header, and it is also the offset of the
    // pixels. A 2 x 2 picture at 24 bits has 16 bytes of rows, so the total is 70.
    PutLe(out, 54 + imageSize, 4);
    PutLe(out, 0, 4);
    PutLe(out, 54, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<uint32_t>(width), 4);
    PutLe(out, static_cast<uint32_t>(height), 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<uint32_t>(bitsPerPixel), 2);
    PutLe(out, 0, 4);
    PutLe(out, imageSize, 4);
    for (int i = 0; i < 16; ++i)
        out.push_back(0);
    return out;
}

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

bool WriteBmp24(const fs::path& path, int width, int height, const std::function<TRgb(int x, int y)>& colour)
{
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets a stride
    // of 16, so one zero byte follows each row.
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<uint8_t> bytes = BmpHeader(width, height, 24, static_cast<uint32_t>(stride * height));
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;  // rows are stored bottom-up
        for (int x = 0; x < width; ++x) {
            const TRgb c = colour(x, y);
            // BMP stores a pixel as blue, green, red.
            bytes.insert(bytes.end(), {c.b, c.g, c.r});
        }
        bytes.insert(bytes.end(), static_cast<size_t>(stride - width * 3), 0);
    }
    return WriteBytes(path, bytes);
}

bool WriteBmpHeaderOnly(const fs::path& path, int width, int height, int bitsPerPixel)
{
    std::vector<uint8_t> bytes = BmpHeader(width, height, bitsPerPixel, 0);
    // Four zero bytes follow the header whatever size it announces, which makes a file of 58
    // bytes.
    bytes.resize(bytes.size() + 4, 0);
    return WriteBytes(path, bytes);
}
