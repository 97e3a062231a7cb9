// Large blocks of fresh memory are touched page by page as a picture is
// filled; on a 4 KiB page every touch of a new page costs the system a
// fault. Asking for huge pages where the system grants them on request cuts
// those faults by about five hundred times; the memory is still handed out
// only as it is touched, two megabytes at a time.
#pragma once

#include <cstddef>

// Advises the system to back the whole huge pages inside [data, data + bytes)
// with huge pages. Does nothing for small blocks or where the system declines.
void AdviseHugePages(void* data, size_t bytes);
