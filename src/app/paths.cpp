/*
 * Gives Paths::discover an empty body, so calling it changes nothing.
 */
#include "app/paths.hpp"

void Paths::discover() {}
