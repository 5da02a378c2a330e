#pragma once
#include <cstdint>
#include <memory>

namespace orv::graphics {

class BaseTexture;

// Locks the whole texture for its lifetime, so the unlock also happens when a write throws.
class TextureLock {
public:
    TextureLock(std::shared_ptr<BaseTexture> texture, uint32_t lock_flags);
    ~TextureLock();

    TextureLock(const TextureLock&) = delete;
    TextureLock& operator=(const TextureLock&) = delete;

private:
    std::shared_ptr<BaseTexture> m_texture;
};

}  // namespace orv::graphics
