// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Whether an OpenGL device name (GL_RENDERER) is a rasteriser that runs on the processor:
// Mesa's llvmpipe and softpipe, or another "software rasterizer", as found in virtual
// machines, remote desktops and on machines without a graphics driver.
bool is_processor_rasteriser(std::string_view device_name);

// The device name (GL_RENDERER) of the OpenGL context current on this thread; empty when
// there is none.
std::string current_opengl_device();
