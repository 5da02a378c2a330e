#pragma once
#include <cstdint>
#include <string>

namespace orv::image {

// The file kinds the engine names. Targa is recognised by name but cannot be loaded.
enum class ImageType : int32_t { png = 0, jpg = 1, tga = 2 };

// The kind named by the last three characters of `name`, case-sensitively ("png", "jpg", "tga");
// anything else throws Exception. So "a.PNG" and "b.jpeg" are refused.
ImageType image_type(const std::string& name);

}  // namespace orv::image
