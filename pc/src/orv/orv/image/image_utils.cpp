#include "orv/image/image_utils.h"

#include "orv/low_level_logic/Exception.h"

namespace orv::image {

ImageType image_type(const std::string& name) {
    if (name.size() >= 3) {
        const std::string extension = name.substr(name.size() - 3);
        if (extension == "png")
            return ImageType::png;
        if (extension == "jpg")
            return ImageType::jpg;
        if (extension == "tga")
            return ImageType::tga;
    }
    // A fixed source and line, the same whatever build produced the report.
    throw_unreachable("image_utils", 16, "const ImageType image_type");
}

}  // namespace orv::image
