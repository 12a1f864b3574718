#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <ostream>

// Failure messages show values, not bytes.
namespace Engine {
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << fmt::format("{:.6g}", v); }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << fmt::format("{:.6g}", v); }
inline void PrintTo(const Vector4& v, std::ostream* os) { *os << fmt::format("{:.6g}", v); }
inline void PrintTo(const Quaternion& q, std::ostream* os) { *os << fmt::format("{:.6g}", q); }
inline void PrintTo(const Color& c, std::ostream* os) { *os << fmt::format("{:.6g}", c); }
} // namespace Engine

namespace MathTest {

// Component-wise closeness with an explicit tolerance, for results that went through trigonometry.
MATCHER_P2(IsNear, expected, tolerance,
    "is within " + testing::PrintToString(tolerance) + " of " + testing::PrintToString(expected))
{
    for (int i = 0; i < static_cast<int>(sizeof(expected) / sizeof(float)); ++i) {
        if (std::abs(arg[i] - expected[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

// The same rotation: q and -q both count.
MATCHER_P(IsSameRotation, expected, "is the same rotation as " + testing::PrintToString(expected))
{
    return std::abs(Engine::Quaternion::Dot(arg, expected)) > 0.9999F;
}

} // namespace MathTest
