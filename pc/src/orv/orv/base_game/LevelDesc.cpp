/*
 * Reads and writes a layer file as an XML archive; loading fills a temporary object first, so
 * sizes and layers are replaced only after the whole archive has been read.
 */
#include "orv/base_game/LevelDesc.h"

#include "orv/resource_manager/ResourceInputArchiveWrapper.h"

#include <utility>

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(LevelDesc)

void LevelDesc::load(std::istream& in) {
    LevelDesc read;
    read.set_id(m_resource_id);
    resource_manager::load_xml_resource(in, read, m_resource_id.device_index());
    m_items = std::move(read.m_items);
    m_original_width = read.m_original_width;
    m_original_height = read.m_original_height;
}

void LevelDesc::save(std::ostream& out) const {
    resource_manager::save_xml_resource(out, *this);
}

}  // namespace orv::base_game
