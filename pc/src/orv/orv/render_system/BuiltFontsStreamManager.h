#pragma once
#include "orv/resource_manager/BaseResourceStreamManager.h"

#include <filesystem>
#include <memory>

namespace orv::render_system {

// The application's stream manager, with a writable home for fonts built at run time.
//
// Fonts and their atlases (rt_true_type_font, rt_font_texture) normally come from the read-only
// archives, which refuse to open an output stream. A font the archives do not hold is built on
// first use; so that it is built only once, its ".ttfd" file and atlas are written into `folder`
// on disk, and read from there whenever the archives lack them. Every other type, and every
// request the archives can serve, goes to the wrapped stream manager unchanged.
//
// Holds no state beyond its two fixed members, so the main thread and the loader thread share it.
class BuiltFontsStreamManager : public resource_manager::BaseResourceStreamManager {
public:
    BuiltFontsStreamManager(std::shared_ptr<resource_manager::BaseResourceStreamManager> inner,
                            std::filesystem::path folder);

    // Fonts: the wrapped manager's stream, else the file in the built-fonts folder.
    std::shared_ptr<std::istream> open_input_stream(const resource_manager::ResourceID& id) override;
    // Fonts: a stream that replaces the file in the built-fonts folder (created when missing) once
    // everything written reached the disk; empty when it cannot be created or the name is not a
    // plain file name. Never the wrapped manager's: the archives refuse by raising Exception.
    std::shared_ptr<std::ostream> open_output_stream(const resource_manager::ResourceID& id) override;
    std::shared_ptr<std::wistream> open_wide_input_stream(const resource_manager::ResourceID& id) override;
    std::shared_ptr<std::wostream> open_wide_output_stream(const resource_manager::ResourceID& id) override;
    file_system::Url resource_url(const resource_manager::ResourceID& id) override;
    file_system::Url type_root_url(const low_level_logic::NamedId& type) override;
    bool last_write_time(const resource_manager::ResourceID& id, int64_t& time) override;

    const std::filesystem::path& folder() const { return m_folder; }

private:
    // The file of a built font or atlas; empty for other types and for names that are not a
    // plain file name.
    std::filesystem::path built_file(const resource_manager::ResourceID& id) const;

    std::shared_ptr<resource_manager::BaseResourceStreamManager> m_inner;
    std::filesystem::path m_folder;
};

}  // namespace orv::render_system
