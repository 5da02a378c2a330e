#pragma once
#include "orv/base_game/AnimationResourceContext.h"
#include "orv/base_game/Dictionary.h"
#include "orv/base_game/FontsManager.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system_pc/PCFileSystem.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/render_system/BaseFontsManager.h"
#include "orv/render_system/RenderContext.h"
#include "orv/resource_manager/GameResourceStreamManager.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourcePathManager.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "support/ResourceWorld.h"

#include <memory>
#include <string>
#include <vector>

#include "demo_data/BuildDataFolder.h"
#include "demo_data/GameFramework.h"

namespace orv::test {

// What the items panel and its entries draw with: the build's data (layer files, baked fonts,
// the loose animations, the dictionary's words) with the application's resource setup on the
// recording device, the game's fonts manager, and a user-interface context. Animations come from
// `animation_folder`, the build's own by default.
class ItemsWorld {
public:
    explicit ItemsWorld(const std::string& animation_folder = build_data_folder() + "animations/") {
        file_system::file_system_manager().register_file_system(L"file",
                                                                std::make_shared<file_system_pc::PCFileSystem>());
        m_paths.set_root(base_game::rt_layered_animation_id(),
                         L"file://" + std::wstring(animation_folder.begin(), animation_folder.end()));
        resources.manager().register_context(
            base_game::rt_layered_animation_id(),
            std::make_shared<base_game::AnimationResourceContext>(
                std::make_shared<resource_manager::GameResourceStreamManager>(&m_paths)));
        render_system::set_fonts_manager(std::make_shared<base_game::FontsManager>(nullptr));
        for (const demo_data::DictionaryWord& word : demo_data::dictionary_words()) {
            base_game::DictionaryEntry& entry = base_game::dictionary()[word.key];
            entry.form_1 = word.forms.front();
            entry.form_2 = word.forms.size() > 1 ? word.forms[1] : entry.form_1;
            entry.form_3 = word.forms.size() > 2 ? word.forms[2] : entry.form_2;
        }
    }
    ~ItemsWorld() {
        base_game::dictionary().clear();
        render_system::set_fonts_manager(nullptr);
    }
    ItemsWorld(const ItemsWorld&) = delete;
    ItemsWorld& operator=(const ItemsWorld&) = delete;

    // A level menu as the panel reads it: "items_count" and, as asked, the singular and plural
    // words. Built under the context's root.
    std::shared_ptr<base_game::LayeredControls> menu(bool with_count = true, bool with_singular = true,
                                                     bool with_plural = true) {
        auto desc = std::make_shared<base_game::LevelDesc>();
        desc->m_original_width = 1024;
        desc->m_original_height = 768;
        const auto add = [&](const std::string& name, int32_t x, int32_t y, int32_t w, int32_t h) {
            base_game::LevelDescItem layer;
            layer.m_name = name;
            layer.m_bounds = {{x, y}, {x + w, y + h}};
            layer.m_texture_bounds = {{0, 0}, {w, h}};
            layer.m_opacity = 255;
            desc->m_items.push_back(layer);
        };
        if (with_count)
            add("items_count", 20, 540, 60, 40);
        if (with_singular)
            add("object_total", 90, 540, 100, 40);
        if (with_plural)
            add("objects_total", 90, 540, 100, 40);
        return std::make_shared<base_game::LayeredControls>(&context, context.root().get(), desc);
    }

    ResourceWorld resources{build_data_folder()};
    std::shared_ptr<render_system::RenderContext> render_context = std::make_shared<render_system::RenderContext>(
        std::shared_ptr<graphics::GraphicsDevice>(resources.device.get(), [](graphics::GraphicsDevice*) {}));
    user_interface::UserInterfaceContext context{render_context};

private:
    resource_manager::ResourcePathManager m_paths;
};

// Adds `entry` to `panel` and registers one instance for each of `instances` as the levels do
// (count, scene control, caption, panel total); a null instance has no control.
template <class Entry>
std::shared_ptr<Entry> add_entry(ho_game::ItemsContainer& panel, std::shared_ptr<Entry> entry,
                                 const std::vector<user_interface::BaseControl*>& instances) {
    panel.add_item(entry);
    for (user_interface::BaseControl* instance : instances) {
        ++entry->count;
        entry->add_scene_control(instance);
        entry->update_caption();
        panel.update_count();
    }
    return entry;
}

}  // namespace orv::test
