// The stream bytes that loading each group records: a loading bar fills by the bytes read against
// its group's recorded size, so a size that is off only changes the bar's pace. Measured by
// loading the groups as the game does (SegmentSizesTest); when the data of a group changes, that
// test prints the line to put here.
#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"

#include <cstdint>

namespace orv::demo_data {

namespace {

struct SegmentSize {
    const char* group;
    int32_t bytes;
};

// The menus, then the story chapters' maps, then the free-play maps.
const SegmentSize k_segment_sizes[] = {
    {"default", 766906},
    {"chapter_0", 493285},
    {"chapter_1", 491292},
    {"chapter_2", 490732},
    {"chapter_3", 495358},
    {"chapter_4", 486644},
    {"freeplay_chapter_0", 218946},
    {"freeplay_chapter_1", 219027},
};

}  // namespace

void add_segment_sizes(DataSet& data) {
    for (const SegmentSize& size : k_segment_sizes)
        data.add_segment_size(size.group, size.bytes);
}

}  // namespace orv::demo_data
