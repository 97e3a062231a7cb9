// The outline document of the outline tool: the drawing being processed (as
// a named layer), its traced closed outline as edges, and its centre.
//
// The document owns its layers and their drawings. Tracing replaces the edge
// list as a whole and writes the centre; a batch run reuses one document for
// every drawing, so it always holds what the last step left.
#pragma once

#include "imaging/DrawingDoc.h"
#include "OutlinePoint.h"

#include <memory>
#include <string>
#include <vector>

struct TLayer {
    std::string name;
    TDrawingDoc drawing;
};

class TOutlineDoc {
public:
    void RemoveAllLayers() { layers.clear(); }
    void AppendLayer(std::unique_ptr<TLayer> layer) { layers.push_back(std::move(layer)); }

    // The outline's vertices: the start points of the edges, in order.
    std::vector<TOutlinePoint> Vertices() const;

    std::vector<std::unique_ptr<TLayer>> layers;
    TOutlinePoint centre;  // meaningful once FindCentre has set it
    std::vector<TOutlineEdge> edges;  // closed: each edge ends where the next starts
};
