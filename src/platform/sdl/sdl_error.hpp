// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// Failures of the media libraries. The message is the failing call's tag, ": " and the
// library's error text at the moment of construction (SDL2_image and SDL2_ttf report through
// the same text as SDL).
class SDLError : public std::runtime_error {
public:
    explicit SDLError(const std::string& tag);
};

class IMGError : public std::runtime_error {
public:
    explicit IMGError(const std::string& tag);
};

class TTFError : public std::runtime_error {
public:
    explicit TTFError(const std::string& tag);
};

// SDL found no display and fell back to a driver that draws into memory, which nobody asked
// for: the program would run on unseen.
class NoDisplayError : public std::runtime_error {
public:
    NoDisplayError() : std::runtime_error("No display found") {}
};
