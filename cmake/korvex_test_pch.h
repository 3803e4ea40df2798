#pragma once
// The test programs' precompiled header: the libraries' one and GoogleTest.
#include "cmake/korvex_pch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
