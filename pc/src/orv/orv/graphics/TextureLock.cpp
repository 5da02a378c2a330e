/*
 * Spans a texture's lock over a scope, holding a shared reference so the texture outlives its
 * unlock.
 */
#include "orv/graphics/TextureLock.h"

#include "orv/graphics/BaseTexture.h"

namespace orv::graphics {

TextureLock::TextureLock(std::shared_ptr<BaseTexture> texture, uint32_t lock_flags) : m_texture(std::move(texture)) {
    m_texture->lock(0, 0, m_texture->width(), m_texture->height(), lock_flags);
}

TextureLock::~TextureLock() {
    m_texture->unlock();
}

}  // namespace orv::graphics
