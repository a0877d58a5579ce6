// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <string>

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            // The old text is copied into a string because the setenv below may invalidate the
            // pointer from getenv.
            previous = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (previous.empty()) {
            unsetenv(name);
        } else {
            setenv(name, previous.c_str(), 1);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name;
    std::string previous;
};
