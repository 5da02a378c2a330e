#pragma once
#include "orv/resource_manager/BaseResourceContext.h"

#include <memory>
#include <string>

namespace orv::render_system {

class TrueTypeFont;

// Loads the TrueType font resources (rt_true_type_font, ".ttfd" XML files).
class TrueTypeFontResourceContext : public resource_manager::BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;
    ~TrueTypeFontResourceContext() override;

    // Empty when the font has no file: the fonts manager then builds it. A damaged file raises
    // Exception.
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(
        const resource_manager::ResourceID& id) override;
};

// The rt_true_type_font resource `name` (a ".ttfd" file name) on device 0, through the global
// resource context manager; empty when there is no such file.
std::shared_ptr<TrueTypeFont> get_true_type_font(const std::string& name);

}  // namespace orv::render_system
