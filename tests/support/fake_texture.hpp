// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/texture.hpp"

#include <string>
#include <utility>

class FakeTexture : public Texture {
public:
    FakeTexture(int width = 0, int height = 0, std::string path = {})
        : texture_width(width), texture_height(height), path(std::move(path)) {}

    int width() const override { return texture_width; }
    int height() const override { return texture_height; }

    int texture_width;
    int texture_height;
    std::string path; // the file it was "loaded" from, empty when made directly
};
