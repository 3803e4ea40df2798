#pragma once
// A fresh headless Runtime per test, seeded, with the log captured.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_api.h"

namespace test {

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() { engine::Random::InitState(1234); }

  engine::LogCapture log;
  engine::Runtime runtime;
};

}  // namespace test
