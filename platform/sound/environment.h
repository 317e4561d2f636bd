// The player's settings from the environment.
#pragma once

#include <cstdlib>

namespace lafrance::platform {

// The variable's value, or null when it is unset or empty.
inline const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace lafrance::platform
