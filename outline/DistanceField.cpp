/*
 * Computes distances in two passes of the same one-dimensional step, first down the columns, then
 * along the rows. The values stay squared between the passes, so the row pass can add its own
 * squares; the root is taken last. A mark 3 columns and 4 rows away gives 16, then 9 + 16 = 25,
 * then 5.
 */
#include "DistanceField.h"

#include <cmath>
#include <limits>

namespace {

// Finite on purpose: with infinity, meet would subtract infinity from infinity and give NaN.
constexpr float kFar = 1e12f;

// One dimension: d[i] = min over j of (i - j)^2 + f[j], in place over `n`
// values `stride` apart. `v` and `z` are scratch of n and n + 1 entries.
void SquaredDistance1D(float* f, size_t stride, int32_t n, std::vector<float>& values, std::vector<int32_t>& v,
                       std::vector<float>& z)
{
    // The results overwrite f, so the inputs are copied out first.
    for (int32_t i = 0; i < n; ++i)
        values[size_t(i)] = f[size_t(i) * stride];
    int32_t k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    // Where the parabolas rooted at q and p cross: with value 0 at both 0 and 4 this is 16 / 8 =
    // 2, so positions up to 2 belong to 0 and later ones to 4.
    auto meet = [&](int32_t q, int32_t p) {
        return ((values[size_t(q)] + float(q) * float(q)) - (values[size_t(p)] + float(p) * float(p))) /
               (2.0f * float(q - p));
    };
    for (int32_t q = 1; q < n; ++q) {
        float s = meet(q, v[size_t(k)]);
        // A parabola overtaken before its own stretch begins is nowhere lowest and is dropped.
        while (s <= z[size_t(k)]) {  // z[0] is minus infinity: k stays at 0 or above
            --k;
            s = meet(q, v[size_t(k)]);
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = std::numeric_limits<float>::infinity();
    }
    k = 0;
    for (int32_t q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < float(q))
            ++k;
        const int32_t p = v[size_t(k)];
        f[size_t(q) * stride] = float(q - p) * float(q - p) + values[size_t(p)];
    }
}

}  // namespace

TField DistanceToSet(const TMask& mask)
{
    const int32_t w = mask.width();
    const int32_t h = mask.height();
    TField d(w, h, kFar);
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i])
            d[i] = 0.0f;
    const int32_t longest = w > h ? w : h;
    std::vector<float> values(size_t(longest) + 1);
    std::vector<int32_t> v(size_t(longest) + 1);
    std::vector<float> z(size_t(longest) + 2);
    for (int32_t x = 0; x < w; ++x)
        SquaredDistance1D(d.data() + x, size_t(w), h, values, v, z);
    for (int32_t y = 0; y < h; ++y)
        SquaredDistance1D(d.data() + size_t(y) * size_t(w), 1, w, values, v, z);
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = d[i] >= kFar ? kFar : std::sqrt(d[i]);
    return d;
}
