// The shape compiler over a set of outlines: one line per outline (made or
// refused with the refusal, processor seconds, bytes, levels, holes), then
// the counts and the median and largest processor time and size.
//
// usage: plivet_compile_bench [--choose-centre] [--report] [--allow-holes] [--holes]
//                             [--hole-sizes N,...] [--hole-angles N,...] WPOLY|WSHP...
//   --choose-centre  ignore the stored centre and let the compiler choose
//   --report         also measure the soft scores (a whole warp per shape)
//   --allow-holes    write shapes that leave holes (no hard hole check)
//   --holes          count holes of every shape made at the sizes and angles
//                    below (100 and 1000 px, 0 and 137 degrees unless given),
//                    name where they gather, and time the counting
//   --hole-sizes N,N,...   --hole-angles N,N,...
// A .wshp is not compiled: only its holes are counted.
#include "authoring/CentreChoice.h"
#include "authoring/HoleCount.h"
#include "authoring/ShapeCompiler.h"
#include "shapefiles/WpolyReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ctime>
#include <string>
#include <vector>

namespace {

double ProcessorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The pictures holes are counted in unless others are given; the compiler
// checks 1000 and 100 px at 0 degrees (ShapeChecks.cpp says why).
std::vector<int> holeSizes = {100, 1000};
std::vector<int> holeAngles = {0, 137};

// "100,1000" into numbers.
std::vector<int> NumberList(const char* text)
{
    std::vector<int> numbers;
    char* end = nullptr;
    for (const char* at = text; *at; at = *end == ',' ? end + 1 : end) {
        numbers.push_back(int(std::strtol(at, &end, 10)));
        if (end == at)
            break;
    }
    return numbers;
}

// Holes at those sizes and angles: those with any, and the total.
void PrintHoles(const std::vector<uint8_t>& bytes)
{
    size_t total = 0;
    double longest = 0.0;
    size_t unused = 0;
    std::string found;
    const double start = ProcessorSeconds();
    for (int size : holeSizes) {
        for (int angle : holeAngles) {
            THoleCount count;
            if (!CountShapeHoles(bytes, size, angle, count))
                continue;
            longest = std::max(longest, count.longestSpoke);
            unused = std::max(unused, count.spokesUnused);
            if (count.holes == 0)
                continue;
            total += count.holes;
            char line[160];
            std::snprintf(line, sizeof line, " %dpx/%ddeg:%zu@(%.0f,%.0f)x%zu<=%.1fpx", size, angle, count.holes,
                          count.worst.x, count.worst.y, count.worstCluster, count.deepestHole);
            found += line;
        }
    }
    std::printf("|   holes | %zu | longest spoke %.0f, spokes no ray takes %zu, counted in %.2f s |%s |\n", total, longest,
                unused, ProcessorSeconds() - start, found.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    bool chooseCentre = false, report = false, holes = false, allowHoles = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--choose-centre") == 0)
            chooseCentre = true;
        else if (std::strcmp(argv[i], "--report") == 0)
            report = true;
        else if (std::strcmp(argv[i], "--holes") == 0)
            holes = true;
        else if (std::strcmp(argv[i], "--allow-holes") == 0)
            allowHoles = true;
        else if (std::strcmp(argv[i], "--hole-sizes") == 0 && i + 1 < argc)
            holeSizes = NumberList(argv[++i]);
        else if (std::strcmp(argv[i], "--hole-angles") == 0 && i + 1 < argc)
            holeAngles = NumberList(argv[++i]);
        else
            files.push_back(argv[i]);
    }
    if (files.empty()) {
        std::fputs("usage: plivet_compile_bench [--choose-centre] [--report] [--allow-holes] [--holes] "
                   "[--hole-sizes N,...] [--hole-angles N,...] WPOLY|WSHP...\n",
                   stderr);
        return 2;
    }
    std::vector<double> seconds, sizes;
    int made = 0, refused = 0;
    std::printf("| outline | result | CPU s | bytes | levels | holes %% | deepest fold px | area log2 p1 / p99 | turning p99 |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (const std::string& file : files) {
        if (file.ends_with(".wshp")) {
            std::ifstream in(file, std::ios::binary);
            std::printf("| %s | shape |\n", file.c_str());
            PrintHoles({std::istreambuf_iterator<char>(in), {}});
            continue;
        }
        TWpoly wpoly;
        if (const TStatus read = ReadWpolyFile(file, wpoly); !read) {
            std::printf("| %s | unreadable: %s |\n", file.c_str(), read.detail.c_str());
            continue;
        }
        TPolygon outline;
        for (const TWpolyPoint& p : wpoly.outline)
            outline.push_back({p.x, p.y});
        TCompileOptions options;
        options.checks.softScores = report;
        options.checks.holes = !allowHoles;
        const double start = ProcessorSeconds();
        TVec2 centre{wpoly.centre.x, wpoly.centre.y};
        TStatus status = chooseCentre ? ChooseCentre(outline, centre) : TStatus::Success();
        TCompileResult result;
        if (status) {
            result = CompileShape(centre, outline, options);
            status = result.status;
        }
        const double cpu = ProcessorSeconds() - start;
        seconds.push_back(cpu);
        if (!status) {
            ++refused;
            std::printf("| %s | refused: %s | %.2f |\n", file.c_str(), status.detail.c_str(), cpu);
            if (chooseCentre)
                std::printf("|   centre | (%.1f, %.1f) |\n", centre.x, centre.y);
        } else {
            ++made;
            sizes.push_back(double(result.bytes.size()));
            const TCheckReport& r = result.report;
            std::printf("| %s | made | %.2f | %zu | %d | %.4f | %.3f | %.2f / %.2f | %.1f |\n", file.c_str(), cpu,
                        result.bytes.size(), r.levelCount, 100.0 * r.holeFraction, r.deepestFoldPx, r.spread.areaLog2P01,
                        r.spread.areaLog2P99, r.turnP99Deg);
            if (chooseCentre)
                std::printf("|   centre | (%.1f, %.1f) |\n", centre.x, centre.y);
            if (holes)
                PrintHoles(result.bytes);
        }
        std::fflush(stdout);
    }
    std::printf("\nmade %d, refused %d; CPU s median %.2f, max %.2f; bytes median %.0f, max %.0f\n", made, refused,
                Median(seconds), seconds.empty() ? 0.0 : *std::max_element(seconds.begin(), seconds.end()),
                Median(sizes), sizes.empty() ? 0.0 : *std::max_element(sizes.begin(), sizes.end()));
    return 0;
}
