// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Gives an image's size, whatever backend holds it.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};
