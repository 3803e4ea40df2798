#pragma once
// Precompiled for every library and test program: the standard and third-party headers that
// most of our files include. Parsing them was most of the cost of compiling one of our files.
// Never our own headers, so editing a game or engine header rebuilds only its includers. Each
// file still includes what it uses: this list is a build speed-up, not a dependency.
#include <algorithm>
#include <array>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
