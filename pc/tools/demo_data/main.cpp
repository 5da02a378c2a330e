// demo_data <folder>: writes the demo data set into <folder>/data, beside the program.
#include "orv/low_level_logic/Exception.h"

#include <clocale>
#include <cstdio>
#include <exception>

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"

// Exits with 0 when the data was written, 1 when building or writing failed and 2 when the
// argument count is wrong.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_data <folder that receives data/>\n");
        return 2;
    }
    // Sets only character handling; number formatting stays in the default "C" locale.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    try {
        // The set is built before write() starts, so an exception while building writes nothing
        // through it.
        if (!orv::demo_data::build_demo_data().write(argv[1])) {
            std::fprintf(stderr, "demo_data: cannot write %s/data\n", argv[1]);
            return 1;
        }
    } catch (const orv::Exception& failure) {
        std::fprintf(stderr, "demo_data: %s\n", failure.what().c_str());
        return 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "demo_data: %s\n", failure.what());
        return 1;
    }
    return 0;
}
