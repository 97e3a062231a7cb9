/*
 * Marks the red samples of a grid, joins them into patches and keeps the small, compact ones as
 * dots.
 */
#include "RedDot.h"

#include "MaskComponents.h"

// Green and blue are measured against red, so a darker dot still passes: at red 200 both may reach
// 120. White fails, as 255 exceeds 153.
bool IsDotRed(float red, float green, float blue)
{
    return red >= 140.0f && green <= 0.6f * red && blue <= 0.6f * red;
}

std::vector<TRedDot> FindRedDots(const TSampledPicture& picture, int32_t largestSide)
{
    TMask red(picture.width(), picture.height());
    for (size_t i = 0; i < red.size(); ++i)
        red[i] = IsDotRed(picture.red[i], picture.green[i], picture.blue[i]) ? 1 : 0;
    const TComponents parts = LabelComponents(red, true);
    std::vector<TRedDot> dots;
    for (const TComponent& part : parts.parts) {
        // Whole numbers avoid rounding: a 10 by 10 box needs 34 samples, as 3 × 33 is below 100.
        if (part.longerSide() > largestSide || 3 * part.area < int64_t(part.boxWidth()) * part.boxHeight())
            continue;
        dots.push_back({part.middleX(), part.middleY(), 0.5 * part.longerSide()});
    }
    return dots;
}
