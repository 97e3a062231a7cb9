/*
 * Reads the closed edge list back as a polygon, one vertex per edge.
 */
#include "OutlineDoc.h"

std::vector<TOutlinePoint> TOutlineDoc::Vertices() const
{
    std::vector<TOutlinePoint> vertices;
    vertices.reserve(edges.size());
    for (const TOutlineEdge& edge : edges)
        vertices.push_back(edge.start);
    return vertices;
}
