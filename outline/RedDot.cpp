#include "RedDot.h"

#include "MaskComponents.h"

#include <algorithm>

bool IsDotRed(float red, float green, float blue)
{
    // Strongly red only: JPEG leaves reddish fringes at the tips of a brown
    // or orange line.
    return red >= 140.0f && green <= 0.5f * red && blue <= 0.5f * red && red - std::max(green, blue) >= 80.0f;
}

std::vector<TRedDot> FindRedDots(const TSampledPicture& picture, int32_t largestSide)
{
    TMask red(picture.width(), picture.height());
    for (size_t i = 0; i < red.size(); ++i)
        red[i] = IsDotRed(picture.red[i], picture.green[i], picture.blue[i]) ? 1 : 0;
    const TComponents parts = LabelComponents(red, true);
    std::vector<TRedDot> dots;
    for (const TComponent& part : parts.parts) {
        if (part.longerSide() > largestSide || 3 * part.area < int64_t(part.boxWidth()) * part.boxHeight())
            continue;
        dots.push_back({part.middleX(), part.middleY(), 0.5 * part.longerSide()});
    }
    return dots;
}
