#pragma once
#include "orv/graphics_d3d/Texture.h"
#include "orv/graphics_dx8/Api.h"
