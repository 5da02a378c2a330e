#pragma once
#include "orv/graphics_d3d/Primitive.h"
#include "orv/graphics_dx8/Api.h"
