#include "orv/base_game/OptionsResourceContext.h"

#include "orv/base_game/GameResources.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/StoredFiles.h"
#include "orv/file_system/DataFileError.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/low_level_logic/Exception.h"

#include "platform/kernel/Kernel.h"

#include <exception>
#include <filesystem>


namespace orv::base_game {

using resource_manager::BaseResource;
using resource_manager::ResourceID;

namespace {

std::string text_of(const file_system::Url& url) {
    return platform::kernel::utf8_from_wide(url.text());
}

// Replaces the file of `target` with the bytes of `source` through the safe replace. False when
// anything failed; the user's file is then as it was.
bool replace_with_copy(resource_manager::BaseResourceStreamManager& streams, const ResourceID& source,
                       const ResourceID& target, const ResourceID& temporary) {
    const std::shared_ptr<std::istream> in = streams.open_input_stream(source);
    if (!in)
        return false;
    const auto out = file_system::file_system_manager().open_replacing_output_stream(
        streams.resource_url(target), streams.resource_url(temporary));
    if (!out)
        return false;
    // Not `*out << in->rdbuf()`: an empty default would set failbit on `out` and fail the copy.
    char buffer[4096];
    while (in->read(buffer, sizeof buffer) || in->gcount() > 0)
        out->write(buffer, in->gcount());
    if (in->bad()) {
        out->discard();
        return false;
    }
    return out->commit();
}

// The defaults beside the program are installed data, not the player's: one that no options file
// could be (far too large, a folder, not readable) is damaged game data, named as such, and never
// copied over the player's options. Nothing is kept aside: the program's folder is not ours to tidy.
void check_default_file(resource_manager::BaseResourceStreamManager& streams, const ResourceID& default_id) {
    const std::filesystem::path path = stored_file_path(streams, default_id);
    if (path.empty())
        return;
    const StoredFileState state = stored_file_state(path);
    if (state.kind == StoredFileState::Kind::too_large || state.kind == StoredFileState::Kind::unreadable)
        throw file_system::DataFileError(path.string(),
                                         MessageFormat("the default options: " + state.reason));
}

}  // namespace

std::shared_ptr<BaseResource> OptionsResourceContext::on_create_resource(const ResourceID& id) {
    std::lock_guard lock(options_lock());
    resource_manager::BaseResourceStreamManager& streams = *stream_manager();
    const std::filesystem::path path = stored_file_path(streams, id);
    if (!path.empty()) {
        const StoredFileState state = stored_file_state(path);
        if (state.kind == StoredFileState::Kind::unreadable) {
            report_stored_file_problem("The options file " + path.string() + " cannot be read (" + state.reason +
                                       "); the game goes on with its default options.");
            return nullptr;
        }
        if (state.kind == StoredFileState::Kind::too_large) {
            // Kept aside, it is then as good as missing: the default copy below takes its place.
            const std::filesystem::path aside = keep_aside(path);
            report_stored_file_problem("The options file " + path.string() + " is damaged (" + state.reason +
                                       "); the game goes on with its default options. " +
                                       (aside.empty() ? "" : "The file is kept as " + aside.string() + "."));
            if (aside.empty())
                return nullptr;
        }
    }
    const ResourceID default_id(rt_default_options_id(), id.name(), 0);
    int64_t default_time = 0;
    int64_t user_time = 0;
    if (streams.last_write_time(default_id, default_time) &&
        (!streams.last_write_time(id, user_time) || default_time > user_time)) {
        check_default_file(streams, default_id);
        // A failed copy keeps the user's file, which is then read as it stands.
        replace_with_copy(streams, default_id, id, ResourceID(id.type(), k_temporary_name, id.device_index()));
    }
    return create_from_stream<OptionsFile>(id);
}

bool OptionsResourceContext::save_resource(const std::shared_ptr<BaseResource>& resource) {
    if (!resource)
        return false;
    std::lock_guard lock(options_lock());
    const ResourceID& id = resource->resource_id();
    cache_entry(id, resource);
    const ResourceID temporary_id(id.type(), k_temporary_name, id.device_index());
    const file_system::Url target = stream_manager()->resource_url(id);
    const std::filesystem::path path = stored_file_path(*stream_manager(), id);
    std::string error;
    if (const StoredFileState state = path.empty() ? StoredFileState{} : stored_file_state(path);
        state.kind == StoredFileState::Kind::unreadable) {
        error = "it cannot be read (" + state.reason + "), and what it holds is not replaced";
    } else if (const auto out = file_system::file_system_manager().open_replacing_output_stream(
                   target, stream_manager()->resource_url(temporary_id), &error)) {
        try {
            resource->save(*out);
            resource->set_stream_size(resource_manager::stream_size(*out));
            if (out->commit())
                return true;
            error = out->error();
        } catch (const std::exception& raised) {
            error = out->abandon(raised.what());
        }
    }
    report_stored_file_problem("The options could not be saved: " + (path.empty() ? text_of(target) : path.string()) + " (" + error +
                               "). The earlier file is kept as it was.");
    return false;
}

}  // namespace orv::base_game
