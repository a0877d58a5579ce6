#pragma once

#include "ui/dialog.hpp"

// A vertical column of centred controls, 16 pixels apart, that opens with its first
// focusable control focused. The arrow keys move the focus.
class Menu : public Dialog {
public:
    void layout() override;
    bool uses_arrow_keys() const override { return true; }
};
