// Anchored layout of the studio window: each rule says from which edge of the
// client area a rectangle is measured and how its width and height follow the
// client size. Pure arithmetic, no window system: the window moves its own
// controls with the rectangles computed here.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct TRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const TRect&) const = default;
};

struct TSize {
    int32_t width = 0;
    int32_t height = 0;
};

enum EAnchor : int32_t { kAnchorNear = 0, kAnchorCentre = 1, kAnchorFar = 2 };
enum ESizeMode : int32_t { kSizePercent = 2, kSizeFixed = 3, kSizeStretch = 4 };

// One rule. Every rule of the studio belongs to its main window, so the owner
// is implied; control is the control's ID, 0 for a painted area.
struct TAnchorRule {
    int32_t control = 0;
    int32_t horizontalAnchor = kAnchorNear;
    int32_t left = 0;
    int32_t right = 0;
    int32_t widthMode = kSizeFixed;
    int32_t verticalAnchor = kAnchorNear;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t heightMode = kSizeFixed;
    int32_t width = 0;
    int32_t height = 0;
};

// The rectangle of a rule in a client area of the given size.
TRect PlaceAnchored(const TAnchorRule& rule, TSize client);

// A control's place grown where its text needs more room than the template
// gave it (another language, a larger font or scale): wider away from its
// anchored edge (both ways when centred), taller about its middle. Never
// smaller than `placed`.
TRect GrownToFit(const TAnchorRule& rule, const TRect& placed, TSize needs);

// Template units become pixels: × 1.5 in double precision, truncated.
TAnchorRule ScaledRule(const TAnchorRule& rule);

using TMoveControl = std::function<void(int32_t control, const TRect& place)>;

// Moves every control of the list (rules without a control are skipped).
void ApplyLayout(const std::vector<TAnchorRule>& rules, TSize client, const TMoveControl& move);

// The studio's control rules, scaled to pixels, in order of installation.
std::vector<TAnchorRule> StudioLayoutRules();

// The four painted areas of the studio, in pixels.
struct TStudioAreas {
    TAnchorRule shapeMark;
    TAnchorRule swatch;
    TAnchorRule preview;
    TAnchorRule picture;
};
TStudioAreas StudioAreaRules();
