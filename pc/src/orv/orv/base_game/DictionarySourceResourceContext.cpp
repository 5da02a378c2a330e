/*
 * Fills the shared dictionary as a side effect of a resource request; the empty result does not
 * tell whether the file was found.
 */
#include "orv/base_game/DictionarySourceResourceContext.h"

#include "orv/base_game/Dictionary.h"
#include "orv/input_output/ucs2_conversion.h"

#include <locale>

namespace orv::base_game {

std::shared_ptr<resource_manager::BaseResource> DictionarySourceResourceContext::on_create_resource(
    const resource_manager::ResourceID& id) {
    if (const std::shared_ptr<std::wistream> in = stream_manager()->open_wide_input_stream(id)) {
        // The conversion must be in place before parsing, since the parser takes its characters
        // straight from the stream buffer.
        in->imbue(std::locale(in->getloc(), new input_output::unicode::ucs2_conversion));
        parse_dictionary_source(*in, dictionary());
    }
    return nullptr;
}

std::shared_ptr<resource_manager::BaseResource> DictionarySourceResourceContext::get_resource(
    const resource_manager::ResourceID& id) {
    return on_create_resource(id);
}

}  // namespace orv::base_game
