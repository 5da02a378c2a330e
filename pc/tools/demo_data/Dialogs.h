#pragma once
#include <string>
#include <vector>

namespace orv::demo_data {

// A dialog layer file of the demo data and the kind of dialog screen the game builds from it.
struct DemoDialog {
    enum Kind { yes_no_cancel, yes_no, ok, click };
    std::string name;
    Kind kind;
};

// Every dialog layer file add_dialogs writes.
const std::vector<DemoDialog>& demo_dialogs();

}  // namespace orv::demo_data
