/*
 * Turns JSON text into shape content by parsing it without exceptions and then checking the form
 * piece by piece. ContentFrom requires the three main keys and passes each value down, from rings
 * to point lists to single points. The first mismatch ends the reading, and its reason travels
 * back up through a shared string. Only the form is judged here: an empty outline or a hole of one
 * point passes.
 */
#include "ShapeJson.h"

#include <cstddef>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
using TPoint = TShapeContent::TPoint;

std::optional<TPoint> PointFrom(const Json& value)
{
    // Integers and fractions both count as numbers, so [3, 4.5] is a point; [1, 2, 3] and ["1", 2]
    // are not.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return std::nullopt;
    return TPoint{value[0].get<double>(), value[1].get<double>()};
}

// Reads `list` as an array of [x, y]; `what` names it in the reason.
bool PointsFrom(const Json& list, const std::string& what, std::vector<TPoint>& points, std::string& reason)
{
    if (!list.is_array()) {
        reason = what + " is not an array of [x, y] points";
        return false;
    }
    // Clearing first lets a content object be reused without old points staying in front of the
    // new ones.
    points.clear();
    points.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const std::optional<TPoint> p = PointFrom(list[i]);
        if (!p) {
            reason = what + " point " + std::to_string(i + 1) + " is not a pair of numbers [x, y]";
            return false;
        }
        points.push_back(*p);
    }
    return true;
}

// Reads `list` as an array of rings of [x, y]; `what` and `ring` name them in the reason.
bool RingsFrom(const Json& list, const std::string& what, const std::string& ring,
               std::vector<std::vector<TPoint>>& rings, std::string& reason)
{
    if (!list.is_array()) {
        reason = what + " is not an array of " + ring + "s";
        return false;
    }
    rings.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // The name grows on the way down, so a bad entry is reported as, for example, "assist"
        // polyline 2 point 5, counting from 1.
        if (!PointsFrom(list[i], what + " " + ring + " " + std::to_string(i + 1), rings[i], reason))
            return false;
    }
    return true;
}

bool ContentFrom(const Json& doc, TShapeContent& content, std::string& reason)
{
    if (!doc.is_object()) {
        reason = "the JSON is not an object with \"centre\", \"outline\" and \"assist\"";
        return false;
    }
    // This check must come before the lookups below: operator[] on a const JSON object requires
    // the key to exist.
    for (const char* key : {"centre", "outline", "assist"}) {
        if (!doc.contains(key)) {
            reason = std::string("missing \"") + key + "\"";
            return false;
        }
    }
    const std::optional<TPoint> centre = PointFrom(doc["centre"]);
    if (!centre) {
        reason = "\"centre\" is not a pair of numbers [x, y]";
        return false;
    }
    content.centreX = centre->x;
    content.centreY = centre->y;
    if (!PointsFrom(doc["outline"], "\"outline\"", content.outline, reason))
        return false;
    if (!RingsFrom(doc["assist"], "\"assist\"", "polyline", content.assist, reason))
        return false;
    // Holes are optional, so a missing key must still empty the list, or a reused object would
    // keep its earlier holes.
    content.holes.clear();
    return !doc.contains("holes") || RingsFrom(doc["holes"], "\"holes\"", "hole", content.holes, reason);
}

}  // namespace

// Fields are filled as they are read, so a failure in "assist" leaves the new centre and outline
// already in `content`.
TStatus ShapeContentFromJson(std::string_view text, TShapeContent& content)
{
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // With exceptions turned off, a syntax error shows only as a discarded value.
    if (doc.is_discarded())
        return TStatus::Failure(TFault::kBadContent, "malformed JSON");
    std::string reason;
    if (!ContentFrom(doc, content, reason))
        return TStatus::Failure(TFault::kBadContent, std::move(reason));
    return TStatus::Success();
}
