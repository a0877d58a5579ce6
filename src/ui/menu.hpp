// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialog.hpp"
#include "ui/ui_scale.hpp"

// A vertical column of centred controls, 16 pixels apart at scale 1, that opens with its
// first focusable control focused. The arrow keys move the focus.
class Menu : public Dialog {
public:
    Menu() = default;
    explicit Menu(UiScale scale) : scale(scale) {}

    void layout() override;
    bool uses_arrow_keys() const override { return true; }

private:
    UiScale scale;
};
