// Image decoding of outside bytes: the first byte picks the decoder (even PNG, odd JPEG), the
// rest is the file. A load either gives a whole 4-byte picture or throws orv::Exception; the
// same bytes are then tried as the alpha picture of what was loaded.
#include "orv/image/Image.h"
#include "orv/low_level_logic/Exception.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using orv::image::Image;
    using orv::image::ImageType;
    if (size < 1)
        return 0;
    const ImageType type = data[0] & 1 ? ImageType::jpg : ImageType::png;
    std::istringstream input(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    Image image;
    try {
        Image::load(input, type, image);
    } catch (const orv::Exception&) {
        return 0;
    }
    if (image.bytes_per_pixel() != 4 ||
        image.pixels().size() != std::size_t(image.width()) * std::size_t(image.height()) * 4)
        __builtin_trap();

    input.clear();
    input.seekg(0);
    try {
        Image::load(input, image, type);
    } catch (const orv::Exception&) {
    }
    return 0;
}
