#pragma once
// Test executables: the shared header plus GoogleTest.
#include "pch.h"
#include <gtest/gtest.h>
