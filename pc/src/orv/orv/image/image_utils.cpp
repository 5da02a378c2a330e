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
    ORV_UNREACHABLE("const ImageType image_type");
}

}  // namespace orv::image
