#pragma once
#include <string>
#include <vector>

namespace orv::demo_data {

class DataSet;

// One part of the demo data: the files some part of the game looks up by name. Each area lives
// in its own source file; a new area is one function there and one line in content_areas().
struct ContentArea {
    const char* name;
    void (*add)(DataSet& data);
};

// Every area, in the order they are added.
const std::vector<ContentArea>& content_areas();

// A data set with every area added.
DataSet build_demo_data();

// The areas, defined in their own files.
void add_render_materials(DataSet& data);      // RenderMaterials.cpp
void add_user_interface_atlas(DataSet& data);  // UserInterfaceAtlas.cpp

}  // namespace orv::demo_data
