/*
 * Checks the random number functions and the scalar, vector and matrix maths against values worked
 * out by hand or by a slower reference. The random tests seed the generator themselves before
 * relying on a sequence, because its state carries over between calls on a thread. The matrix
 * tests mostly start from an identity and also look at the elements an operation must leave alone,
 * such as the w column or the position row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "core/maths.h"
#include "core/runtime_random.h"

namespace {

constexpr float kPi = 3.14159265f;

// The tolerance is absolute and applies to each component separately; passing 0 demands exact
// equality.
void ExpectVector(const CVector3& v, float x, float y, float z, float tolerance = 1e-5f) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}

CMatrix4 Identity() {
  CMatrix4 m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

TEST(RuntimeRandomTest, MatchesTheGameRuntimeForASeed) {
  RuntimeSrand(1);
  for (int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(RuntimeRand(), expected);
  RuntimeSrand(0);
  EXPECT_EQ(RuntimeRand(), 38);
}

TEST(RuntimeRandomTest, EachThreadStartsAtSeedOne) {
  // Seeding and drawing here first means a state shared between threads would show: the new thread
  // would continue this sequence instead of giving 41, the first value for seed 1.
  RuntimeSrand(12345);
  RuntimeRand();
  int first = -1;
  std::thread([&] { first = RuntimeRand(); }).join();
  EXPECT_EQ(first, 41);
}

TEST(RuntimeRandomTest, RandomIntStaysInItsRange) {
  RuntimeSrand(7);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(RandomInt(3, 3), 3);
  // One flag for each value from -2 to 3, indexed by v + 2, so that both ends of the range are
  // shown to be reachable.
  bool seen[6] = {};
  for (int i = 0; i < 600; ++i) {
    const int v = RandomInt(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 3);
    seen[v + 2] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
  // The draw is a + rand() % span on the runtime's sequence.
  RuntimeSrand(1);
  EXPECT_EQ(RandomInt(10, 19), 10 + 41 % 10);
  // This is the second draw after the seed, so the order of these two checks matters. The span of
  // 2000000001 still fits an int and exceeds the draw, so the remainder leaves 18467 unchanged.
  EXPECT_EQ(RandomInt(-1000000000, 1000000000), -1000000000 + 18467);
}

TEST(RuntimeRandomTest, AReversedRangeGivesItsLowerBoundInsteadOfDividingByZero) {
  // For (5, 4) the span b - a + 1 is 0, which must not reach the remainder; for (5, -20) it is
  // -24.
  EXPECT_EQ(RandomInt(5, 4), 5);
  EXPECT_EQ(RandomInt(5, -20), 5);
}

TEST(MathsTest, Scalars) {
  EXPECT_FLOAT_EQ(Square(-3.0f), 9.0f);
  EXPECT_FLOAT_EQ(DivideBySqrt(6.0f, 4.0f), 3.0f);
  EXPECT_FLOAT_EQ(InvSqrt(16.0f), 0.25f);
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 2.0f), 6.0f);  // t is not clamped
  EXPECT_FLOAT_EQ(EaseOutCubic(0.0f), 0.0f);
  // 1 - (1 - 0.5)^3 = 1 - 0.125 = 0.875.
  EXPECT_FLOAT_EQ(EaseOutCubic(0.5f), 0.875f);
  EXPECT_FLOAT_EQ(EaseOutCubic(1.0f), 1.0f);
  EXPECT_NEAR(LerpSineEased(0.0f, 10.0f, 0.0f), 0.0f, 1e-5f);
  EXPECT_NEAR(LerpSineEased(0.0f, 10.0f, 0.5f), 5.0f, 1e-5f);
  EXPECT_NEAR(LerpSineEased(0.0f, 10.0f, 1.0f), 10.0f, 1e-5f);
  EXPECT_LT(LerpSineEased(0.0f, 10.0f, 0.1f), 1.0f);  // eased in: slow at the start
}

TEST(MathsTest, StepTowards) {
  // The value is a double while target and step are floats, and moved is the expected return:
  // whether the call changed the value.
  struct Case {
    double value;
    float target, step;
    double expected;
    bool moved;
  };
  const Case cases[] = {
      {0.9, 1.0f, 0.25f, 1.0, true},    // stops at the target
      {1.0, 1.0f, 0.25f, 1.0, false},   // already there
      {2.0, 1.0f, 0.25f, 1.75, true},   // downwards
      {1.1, 1.0f, 0.25f, 1.0, true},    // downwards, stops at the target
      {0.0, 1.0f, -0.5f, -0.5, true},   // a negative step is not rejected
  };
  for (const Case& c : cases) {
    double value = c.value;
    EXPECT_EQ(StepTowards(&value, c.target, c.step), c.moved) << c.value << " -> " << c.target;
    EXPECT_DOUBLE_EQ(value, c.expected) << c.value << " -> " << c.target;
  }
  float f = 0.9f;
  EXPECT_TRUE(StepTowardsFloat(&f, 1.0f, 0.25f));
  // An exact comparison holds because 0.9 + 0.25 would pass the target, so the value becomes the
  // target itself. The next call then has nothing left to move.
  EXPECT_EQ(f, 1.0f);
  EXPECT_FALSE(StepTowardsFloat(&f, 1.0f, 0.25f));
}

TEST(MathsTest, VectorOperations) {
  struct Case {
    CVector3 in;
    CVector3 normalised;
  };
  // The zero vector has no direction and comes out as the x axis; (0, 3, 4) has length 5, hence
  // 0.6 and 0.8.
  for (const Case& c : {Case{{0, 0, 0}, {1, 0, 0}}, Case{{0, 3, 4}, {0, 0.6f, 0.8f}}, Case{{-2, 0, 0}, {-1, 0, 0}}}) {
    CVector3 v = c.in;
    ExpectVector(v.Normalise(), c.normalised.x, c.normalised.y, c.normalised.z);
  }
  const CVector3 a{1, 2, 3}, b{4, 5, 6};
  EXPECT_FLOAT_EQ(a.MagnitudeSqr(), 14.0f);
  EXPECT_FLOAT_EQ((CVector3{3, 4, 12}).Magnitude(), 13.0f);
  // Only x and y count: the root of 9 + 16 is 5, whereas the full length above adds 144 and gives
  // 13.
  EXPECT_FLOAT_EQ((CVector3{3, 4, 12}).Magnitude2D(), 5.0f);
  ExpectVector(VectorCross({1, 0, 0}, {0, 1, 0}), 0, 0, 1);
  ExpectVector(VectorCross(a, b), -3, 6, -3);
  ExpectVector(VectorAdd(a, b), 5, 7, 9);
  ExpectVector(VectorSub(a, b), -3, -3, -3);
  ExpectVector(VectorScale(a, 2), 2, 4, 6);
  ExpectVector(VectorScaleLeft(2, a), 2, 4, 6);
  EXPECT_FLOAT_EQ(VectorDot(a, b), 32.0f);
  ExpectVector(a.Negated(), -1, -2, -3);
  CVector3 out{};
  // The factor applies to the vector after it: a + 2 * b, so x is 1 + 2 * 4 = 9.
  VectorMulAdd(a, 2.0f, b, out);
  ExpectVector(out, 9, 12, 15);
  VectorSubInto(b, a, out);
  ExpectVector(out, 3, 3, 3);
  CVector3 v = a;
  ExpectVector(v.AddInPlace(b).ScaleInPlace(2).DivideInPlace(4), 2.5f, 3.5f, 4.5f);
  // The chained calls must have changed v itself, not a temporary: (5, 7, 9) * 2 / 4.
  ExpectVector(v, 2.5f, 3.5f, 4.5f);
}

// R = Rz(z) * Rx(x) * Ry(y), multiplied out the long way.
void ReferenceRotation(float x, float y, float z, float r[3][3]) {
  const float rx[3][3] = {{1, 0, 0}, {0, std::cos(x), -std::sin(x)}, {0, std::sin(x), std::cos(x)}};
  const float ry[3][3] = {{std::cos(y), 0, std::sin(y)}, {0, 1, 0}, {-std::sin(y), 0, std::cos(y)}};
  const float rz[3][3] = {{std::cos(z), -std::sin(z), 0}, {std::sin(z), std::cos(z), 0}, {0, 0, 1}};
  float zx[3][3] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) zx[i][j] += rz[i][k] * rx[k][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The caller's array arrives uninitialised, so each element is cleared before the sum.
      r[i][j] = 0;
      for (int k = 0; k < 3; ++k) r[i][j] += zx[i][k] * ry[k][j];
    }
}

TEST(MathsTest, EulerRotationsFollowRzRxRy) {
  CMatrix4 m = Identity();
  // An element of the position row, which setting the rotation must not touch.
  m.m[3][0] = 5;
  m.m[0][3] = 0.5f;  // w column stays as it is
  m.SetRotationEuler(0, 0, kPi / 2);
  ExpectVector(m.Axis(CMatrix4::kRight), 0, 1, 0);
  ExpectVector(m.Axis(CMatrix4::kForward), -1, 0, 0);
  ExpectVector(m.Axis(CMatrix4::kUp), 0, 0, 1);
  EXPECT_EQ(m.m[3][0], 5.0f);
  EXPECT_EQ(m.m[0][3], 0.5f);

  const float x = 0.3f, y = -1.1f, z = 2.0f;
  float r[3][3];
  ReferenceRotation(x, y, z, r);
  m.SetRotationEuler(x, y, z);
  // Each axis is a row of the matrix and holds a column of R, so the indices of r are swapped
  // here.
  for (int col = 0; col < 3; ++col) ExpectVector(m.Axis(col), r[0][col], r[1][col], r[2][col]);

  // RotateEuler turns each axis row by R; from the identity it gives the same as SetRotationEuler.
  CMatrix4 rotated = Identity();
  rotated.RotateEuler(x, y, z);
  for (int row = 0; row < 3; ++row) ExpectVector(rotated.Axis(row), m.m[row][0], m.m[row][1], m.m[row][2]);
  CMatrix4 twice = Identity();
  // Two quarter turns add up to a half turn, which takes right to -x. The position row has to stay
  // put, since only the axes are turned.
  twice.m[3][1] = 7;
  twice.RotateEuler(0, 0, kPi / 2);
  twice.RotateEuler(0, 0, kPi / 2);
  ExpectVector(twice.Axis(CMatrix4::kRight), -1, 0, 0);
  ExpectVector(twice.Axis(CMatrix4::kPosition), 0, 7, 0);
  CMatrix4 pitched = Identity();
  pitched.RotateEuler(kPi / 2, 0, 0);
  ExpectVector(pitched.Axis(CMatrix4::kForward), 0, 0, 1);
}

TEST(MathsTest, ReorthogonaliseRebuildsTheAxes) {
  CMatrix4 m = Identity();
  // Right and forward start out stretched and skewed, with a dot product of about 0.84, so the
  // checks below fail unless the axes are really rebuilt.
  m.SetAxis(CMatrix4::kRight, {2, 0.3f, 0.1f});
  m.SetAxis(CMatrix4::kForward, {0.2f, 1.5f, -0.1f});
  m.Reorthogonalise();
  const CVector3 right = m.Axis(CMatrix4::kRight), forward = m.Axis(CMatrix4::kForward), up = m.Axis(CMatrix4::kUp);
  EXPECT_NEAR(right.Magnitude(), 1, 1e-5f);
  EXPECT_NEAR(up.Magnitude(), 1, 1e-5f);
  EXPECT_NEAR(VectorDot(right, forward), 0, 1e-5f);
  EXPECT_NEAR(VectorDot(up, forward), 0, 1e-5f);
  EXPECT_NEAR(VectorDot(up, right), 0, 1e-5f);
  // Perpendicular unit axes could also have up pointing down; this rules out the mirrored result.
  EXPECT_GT(up.z, 0.9f);
}

TEST(MathsTest, RigidInverseUndoesTheMatrix) {
  CMatrix4 m = Identity();
  m.SetRotationEuler(0.4f, 0.2f, -1.3f);
  m.SetAxis(CMatrix4::kPosition, {10, -20, 5});
  CMatrix4 inverse{};
  inverse.m[0][3] = 9;  // the w column is left as it was
  MatrixInvertRigid(m, inverse);
  EXPECT_EQ(inverse.m[0][3], 9.0f);
  // The inverse leaves the w column to its caller, so it must be completed to 0, 0, 0, 1 before
  // the full 4x4 product can equal the identity.
  inverse.m[0][3] = 0;
  inverse.m[3][3] = 1;
  CMatrix4 product{};
  MatrixMultiply(product, m, inverse);
  const CMatrix4 identity = Identity();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(product.m[i][j], identity.m[i][j], 1e-5f) << i << "," << j;

  // dst may be one of the factors.
  CMatrix4 separate{}, aliased = m;
  MatrixMultiply(separate, m, m);
  // Here dst is both factors at once, so an element written too early would spoil the sums that
  // still need its old value.
  MatrixMultiply(aliased, aliased, aliased);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(aliased.m[i][j], separate.m[i][j]);
}

TEST(MathsTest, RotatingVectors) {
  CMatrix4 m = Identity();
  m.SetRotationEuler(0, 0, kPi / 2);
  m.SetAxis(CMatrix4::kPosition, {100, 100, 100});  // no translation
  ExpectVector(MatrixRotateVector(m, {1, 0, 0}), 0, 1, 0);
  ExpectVector(MatrixRotateVector(m, {0, 2, 0}), -2, 0, 0);
  // The inverse rotation takes the matrix as its second argument. It brings y back to x, undoing
  // the quarter turn checked above.
  ExpectVector(MatrixInverseRotateVector({0, 1, 0}, m), 1, 0, 0);
  const CVector3 v{1.5f, -2, 3};
  const CVector3 back = MatrixInverseRotateVector(MatrixRotateVector(m, v), m);
  ExpectVector(back, v.x, v.y, v.z);
}

TEST(MathsTest, LookMatrix) {
  CMatrix4 m{};
  MakeLookMatrix(m, {3, 0, 0});
  ExpectVector(m.Axis(CMatrix4::kForward), 1, 0, 0);
  // Right is forward x world up: (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
  ExpectVector(m.Axis(CMatrix4::kRight), 0, -1, 0);
  ExpectVector(m.Axis(CMatrix4::kUp), 0, 0, 1);
  ExpectVector(m.Axis(CMatrix4::kPosition), 0, 0, 0);
  EXPECT_EQ(m.m[3][3], 1.0f);
  EXPECT_EQ(m.m[0][3], 0.0f);

  MakeLookMatrix(m, {0, 0, 5});  // straight up: nudged off the vertical, not normalised again
  ExpectVector(m.Axis(CMatrix4::kForward), 0.0001f, 0.0001f, 1, 0);
  // A truly vertical forward would have a zero cross product with world up; the nudge leaves
  // enough for a level right axis of unit length.
  EXPECT_EQ(m.Axis(CMatrix4::kRight).z, 0.0f);
  EXPECT_NEAR(m.Axis(CMatrix4::kRight).Magnitude(), 1, 1e-5f);

  MakeLookMatrix(m, {0, 0, 0});  // a zero direction looks along x
  ExpectVector(m.Axis(CMatrix4::kForward), 1, 0, 0);
}

}  // namespace
