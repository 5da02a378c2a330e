#pragma once

// The device and object classes both renderer plug-ins share, each a template over the plug-in's
// Direct3D (orv/graphics_dx9/Api.h, orv/graphics_dx8/Api.h).
namespace orv::graphics_d3d {

template <class Api>
class Device;
template <class Api>
class Texture;
template <class Api>
class CubeTexture;
template <class Api>
class Primitive;
template <class Api>
class VertexBuffer;
template <class Api>
class IndexBuffer;
template <class Api>
class RenderTargetSet;

}  // namespace orv::graphics_d3d
