#pragma once
// A fresh headless Runtime per test, seeded, with the log captured.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_api.h"
#include "engine/runtime/runtime.h"

namespace test {

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() { engine::Random::InitState(1234); }

  engine::LogCapture log;
  engine::Runtime runtime;
};

}  // namespace test
