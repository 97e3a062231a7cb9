#include "TestOutlines.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Closed curve from a parametric function over [0, 1), `count` samples.
TPolygon Sampled(int count, const std::function<TVec2(double)>& at)
{
    TPolygon poly;
    for (int i = 0; i < count; ++i)
        poly.push_back(at(double(i) / count));
    return poly;
}

TPolygon Ellipse(TVec2 c, double rx, double ry, int count)
{
    return Sampled(count, [=](double t) { return TVec2{c.x + rx * std::cos(2 * kPi * t), c.y + ry * std::sin(2 * kPi * t)}; });
}

// A shape symmetric about the horizontal line y = axis, with half-height
// h(x) > 0 for x in (x0, x1): top edge left to right, bottom edge back.
TPolygon Profile(double x0, double x1, double axis, int count, const std::function<double(double)>& h)
{
    TPolygon poly;
    for (int i = 0; i <= count; ++i) {
        const double x = x0 + (x1 - x0) * i / count;
        poly.push_back({x, axis - h(x)});
    }
    for (int i = count; i >= 0; --i) {
        const double x = x0 + (x1 - x0) * i / count;
        poly.push_back({x, axis + h(x)});
    }
    return poly;
}

// Half-height of a disc of radius r centred at cx, zero outside it.
double DiscHalf(double x, double cx, double r)
{
    const double d = r * r - (x - cx) * (x - cx);
    return d > 0 ? std::sqrt(d) : 0.0;
}

// Rotates a shape 90 degrees about (300, 300) so a profile stands upright.
TPolygon Upright(TPolygon poly)
{
    for (TVec2& p : poly)
        p = {300.0 + (p.y - 300.0), 300.0 - (p.x - 300.0)};
    return poly;
}

TTestOutline Circle() { return {"circle", {300, 300}, Ellipse({300, 300}, 250, 250, 800)}; }
TTestOutline EllipseShape() { return {"ellipse", {300, 300}, Ellipse({300, 300}, 270, 150, 700)}; }

TTestOutline Star()
{
    TPolygon poly;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 270.0 : 110.0;
        const double a = -kPi / 2 + kPi * i / 5;
        poly.push_back({300 + r * std::cos(a), 310 + r * std::sin(a)});
    }
    return {"star", {300, 310}, poly};
}

TTestOutline Heart()
{
    return {"heart", {300, 270}, Sampled(900, [](double t) {
                const double a = 2 * kPi * t;
                const double x = 16 * std::pow(std::sin(a), 3);
                const double y = 13 * std::cos(a) - 5 * std::cos(2 * a) - 2 * std::cos(3 * a) - std::cos(4 * a);
                return TVec2{300 + 16.5 * x, 290 - 16.5 * y};
            })};
}

// Round body, long narrow neck, flared lip; standing upright.
TTestOutline Vase()
{
    auto h = [](double x) {
        const double body = DiscHalf(x, 190, 150);
        const double neck = (x > 300 && x < 500) ? 22.0 : 0.0;
        const double lip = x >= 480 ? 22.0 + (x - 480) * 2.2 : 0.0;
        return std::max({body, neck, lip, 0.0});
    };
    TPolygon poly = Profile(40.5, 530, 300, 500, [&](double x) { return std::max(h(x), 1.0); });
    return {"vase", {300, 410}, Upright(poly)};
}

TTestOutline Crescent()
{
    // Outer circle (300,300) r 250 minus circle (390,250) r 200: walk the
    // outer arc outside the inner circle, then the inner arc back.
    const TVec2 oc{300, 300}, ic{390, 250};
    const double orr = 250, ir = 200;
    auto insideInner = [&](TVec2 p) { return Distance(p, ic) < ir; };
    TPolygon poly;
    // Find the outer arc's visible range by sampling.
    const int count = 2000;
    int firstOut = -1;
    for (int i = 0; i < count && firstOut < 0; ++i) {
        const double a = 2 * kPi * i / count;
        if (insideInner({oc.x + orr * std::cos(a), oc.y + orr * std::sin(a)}) &&
            !insideInner({oc.x + orr * std::cos(a + 2 * kPi / count), oc.y + orr * std::sin(a + 2 * kPi / count)}))
            firstOut = i + 1;
    }
    double a0 = 2 * kPi * firstOut / count;
    double a = a0;
    TVec2 last;
    while (true) {
        const TVec2 p{oc.x + orr * std::cos(a), oc.y + orr * std::sin(a)};
        if (insideInner(p))
            break;
        poly.push_back(p);
        last = p;
        a += 2 * kPi / 700;
    }
    // Inner arc from near the last outer point back to the first, inside the outer circle.
    const double b0 = std::atan2(last.y - ic.y, last.x - ic.x);
    const double b1 = std::atan2(poly.front().y - ic.y, poly.front().x - ic.x);
    double span = b1 - b0;
    while (span > 0) span -= 2 * kPi;
    const int inner = 500;
    for (int i = 1; i < inner; ++i) {
        const double b = b0 + span * i / inner;
        poly.push_back({ic.x + ir * std::cos(b), ic.y + ir * std::sin(b)});
    }
    return {"crescent", {150, 430}, poly};
}

TTestOutline Horseshoe()
{
    // Band between radii 150 and 250, open at the bottom (60 degrees), round ends.
    TPolygon poly;
    const TVec2 c{300, 280};
    const double gap = kPi / 3;
    const double start = kPi / 2 + gap / 2, end = kPi / 2 - gap / 2 + 2 * kPi;
    const int arc = 600;
    for (int i = 0; i <= arc; ++i) {
        const double a = start + (end - start) * i / arc;
        poly.push_back({c.x + 250 * std::cos(a), c.y + 250 * std::sin(a)});
    }
    const TVec2 capEnd{c.x + 200 * std::cos(end), c.y + 200 * std::sin(end)};
    for (int i = 1; i < 40; ++i) {
        const double a = end + kPi * i / 40;
        poly.push_back({capEnd.x + 50 * std::cos(a), capEnd.y + 50 * std::sin(a)});
    }
    for (int i = 0; i <= arc; ++i) {
        const double a = end + (start - end) * i / arc;
        poly.push_back({c.x + 150 * std::cos(a), c.y + 150 * std::sin(a)});
    }
    const TVec2 capStart{c.x + 200 * std::cos(start), c.y + 200 * std::sin(start)};
    for (int i = 1; i < 40; ++i) {
        const double a = start + kPi + kPi * i / 40;
        poly.push_back({capStart.x + 50 * std::cos(a), capStart.y + 50 * std::sin(a)});
    }
    return {"horseshoe", {300, 80}, poly};
}

TTestOutline Dumbbell()
{
    auto h = [](double x) { return std::max({DiscHalf(x, 150, 125), DiscHalf(x, 450, 125), (x > 150 && x < 450) ? 25.0 : 0.0, 1.0}); };
    return {"dumbbell", {300, 300}, Profile(25.5, 574.5, 300, 600, h)};
}

TTestOutline CuspNotch()
{
    // A disc with a sharp wedge cut in from the left almost to the centre.
    TPolygon poly;
    const TVec2 c{300, 300};
    const int count = 700;
    const double half = 0.06;
    for (int i = 0; i <= count; ++i) {
        const double a = kPi + half + (2 * kPi - 2 * half) * i / count;
        poly.push_back({c.x + 250 * std::cos(a), c.y + 250 * std::sin(a)});
    }
    poly.push_back({c.x - 40, c.y});
    return {"cusp notch", {360, 300}, poly};
}

TTestOutline SpiralHook()
{
    // A band whose arm curls one and a quarter turns around the centre.
    TPolygon poly;
    const TVec2 c{300, 300};
    const int count = 700;
    const double turns = 1.25 * 2 * kPi;
    auto radius = [](double a) { return 60 + 150 * a / (2.5 * kPi); };
    for (int i = 0; i <= count; ++i) {
        const double a = turns * i / count;
        const double r = radius(a) + 35;
        poly.push_back({c.x + r * std::cos(a), c.y - r * std::sin(a)});
    }
    for (int i = count; i >= 0; --i) {
        const double a = turns * i / count;
        const double r = radius(a) - 35;
        poly.push_back({c.x + r * std::cos(a), c.y - r * std::sin(a)});
    }
    return {"spiral hook", {c.x + 60, c.y - 15}, poly};
}

TTestOutline OnePixelSpike()
{
    TPolygon poly;
    const TVec2 c{300, 300};
    const int count = 700;
    for (int i = 0; i < count; ++i) {
        const double a = 2 * kPi * i / count;
        const TVec2 p{c.x + 200 * std::cos(a), c.y + 200 * std::sin(a)};
        poly.push_back(p);
        if (i == count / 4) {  // the spike leaves the bottom of the disc, one unit wide
            poly.push_back({p.x - 0.5, p.y + 80});
            poly.push_back({p.x - 1.5, p.y + 80});
        }
    }
    return {"one-pixel spike", c, poly};
}

TTestOutline NarrowNeck()
{
    auto h = [](double x) { return std::max({DiscHalf(x, 160, 140), DiscHalf(x, 440, 140), (x > 160 && x < 440) ? 2.0 : 0.0, 0.5}); };
    return {"narrow neck", {160, 300}, Profile(20.5, 579.5, 300, 600, h)};
}

TTestOutline SquareHorseshoe()
{
    // Right-angled inward corners where the arms meet the bar: any level
    // inside goes round them on a longer arc.
    return {"square horseshoe",
            {130, 400},
            {{80, 80}, {180, 80}, {180, 420}, {420, 420}, {420, 80}, {520, 80}, {520, 520}, {80, 520}}};
}

TTestOutline BlockE()
{
    // Three prongs, each meeting the stem in two right-angled inward corners.
    return {"block E",
            {200, 300},
            {{50, 50}, {550, 50}, {550, 150}, {150, 150}, {150, 250}, {550, 250}, {550, 350}, {150, 350}, {150, 450},
             {550, 450}, {550, 550}, {50, 550}}};
}

}  // namespace

std::vector<TTestOutline> ShapesThatMustPass()
{
    return {Circle(),   EllipseShape(), Star(),     Heart(),           Vase(),
            Crescent(), Horseshoe(),    Dumbbell(), SquareHorseshoe(), BlockE()};
}

std::vector<TTestOutline> HardOutlines()
{
    return {CuspNotch(), SpiralHook(), OnePixelSpike(), NarrowNeck()};
}

TTestOutline TestOutlineNamed(const std::string& name)
{
    for (const TTestOutline& t : ShapesThatMustPass())
        if (t.name == name)
            return t;
    for (const TTestOutline& t : HardOutlines())
        if (t.name == name)
            return t;
    return {};
}
