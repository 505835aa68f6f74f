/*
 * Scalar easing, vector arithmetic and rigid transforms in a space where z points up. A matrix
 * holds its right, forward, up and position vectors as rows, and rotating a vector means summing
 * the three axes weighted by its x, y and z. The multiply builds on that rotation, and the two
 * Euler methods share one set of rotation terms. The inverse operations hold only while the axes
 * are perpendicular and of unit length; Reorthogonalise restores that after rounding has built up.
 */
#include "core/maths.h"

#include <cmath>

#include "core/runtime_random.h"

// ---- scalars ----

float Square(float x) { return x * x; }
// b must be above zero: a negative value gives NaN and zero divides by zero. Normalise tests for
// this before it calls InvSqrt.
float DivideBySqrt(float a, float b) { return a / std::sqrt(b); }
float InvSqrt(float x) { return DivideBySqrt(1.0f, x); }
// Gives exactly b at t = 1. t is not clamped, so Lerp(0, 10, 1.5) is 15.
float Lerp(float a, float b, float t) { return (1.0f - t) * a + t * b; }

// Fast at first, then slowing: 0 gives 0, 0.5 gives 0.875 and 1 gives 1.
float EaseOutCubic(float x) {
  const float d = x - 1.0f;
  return d * d * d + 1.0f;
}

float LerpSineEased(float a, float b, float t) {
  // t becomes an angle from -pi/2 to pi/2, whose sine is moved from -1..1 to 0..1. From 0 to 10
  // with t = 0.25 the result is about 1.46, slow at both ends.
  return Lerp(a, b, (std::sin(Lerp(-1.5707964f, 1.5707964f, t)) + 1.0f) / 2.0f);
}

int32_t RandomInt(int32_t a, int32_t b) {
  // A reversed range would divide by zero or wrap; give the lower bound instead.
  const int64_t span = static_cast<int64_t>(b) - a + 1;
  if (span <= 0) return a;
  // Both ends are included: 3 and 5 give a span of 3, and a remainder of 0 to 2 lands on 3 to 5.
  // The 64-bit span also holds the full int32_t range.
  return static_cast<int32_t>(a + RuntimeRand() % span);
}

// Returns true while it still had to move, the landing step included: from 9.5 towards 10 by 1 it
// stops at 10 and returns true, and the next call returns false. The step must be positive, or the
// target is not reached.
bool StepTowards(double* value, float target, float step) {
  if (*value < target) {
    *value += step;
    if (*value > target) *value = target;
    return true;
  }
  if (*value > target) {
    *value -= step;
    if (*value < target) *value = target;
    return true;
  }
  return false;
}

bool StepTowardsFloat(float* value, float target, float step) {
  double wide = *value;
  const bool moved = StepTowards(&wide, target, step);
  *value = static_cast<float>(wide);
  // The target is a float, so once reached it survives the trip through double exactly and the
  // next call reports no movement.
  return moved;
}

// ---- vectors ----

float CVector3::MagnitudeSqr() const { return x * x + y * y + z * z; }
float CVector3::Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
float CVector3::Magnitude2D() const { return std::sqrt(x * x + y * y); }

CVector3& CVector3::Normalise() {
  const float sq = MagnitudeSqr();
  if (sq > 0.0f) {
    const float inv = InvSqrt(sq);
    x *= inv;
    y *= inv;
    z *= inv;
  } else {
    // A zero vector becomes (1, 0, 0), so callers get a unit vector instead of a division by zero.
    x = 1.0f;
  }
  return *this;
}

CVector3& CVector3::AddInPlace(const CVector3& o) {
  x += o.x;
  y += o.y;
  z += o.z;
  return *this;
}

CVector3& CVector3::ScaleInPlace(float s) {
  x *= s;
  y *= s;
  z *= s;
  return *this;
}

CVector3& CVector3::DivideInPlace(float s) {
  x /= s;
  y /= s;
  z /= s;
  return *this;
}

CVector3 CVector3::Negated() const { return {-x, -y, -z}; }

// Order matters: right x forward gives up, as in (1, 0, 0) x (0, 1, 0) = (0, 0, 1); swapped, the
// sign flips.
CVector3 VectorCross(const CVector3& a, const CVector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
CVector3 VectorAdd(const CVector3& a, const CVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
CVector3 VectorSub(const CVector3& a, const CVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
CVector3 VectorScale(const CVector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
CVector3 VectorScaleLeft(float s, const CVector3& v) { return {s * v.x, s * v.y, s * v.z}; }
float VectorDot(const CVector3& a, const CVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void VectorMulAdd(const CVector3& a, float s, const CVector3& b, CVector3& out) {
  // The whole result is built before it is assigned, so out may be a or b.
  out = {a.x + b.x * s, a.y + b.y * s, a.z + b.z * s};
}

void VectorSubInto(const CVector3& a, const CVector3& b, CVector3& out) { out = VectorSub(a, b); }

// ---- matrices ----

namespace {

// Rows of R = Rz(z) * Rx(x) * Ry(y).
void EulerRows(float x, float y, float z, float r[3][3]) {
  // Angles are in radians, and the turn about y acts first, then x, then z. With z = pi/2 alone,
  // (1, 0, 0) turns into (0, 1, 0).
  const float cx = std::cos(x), sx = std::sin(x);
  const float cy = std::cos(y), sy = std::sin(y);
  const float cz = std::cos(z), sz = std::sin(z);
  r[0][0] = cz * cy - sz * sx * sy;
  r[0][1] = -sz * cx;
  r[0][2] = sz * sx * cy + cz * sy;
  r[1][0] = cz * sx * sy + sz * cy;
  r[1][1] = cz * cx;
  r[1][2] = sz * sy - cz * sx * cy;
  r[2][0] = -cx * sy;
  r[2][1] = sx;
  r[2][2] = cx * cy;
}

}  // namespace

// Turns the axes the matrix already has about the world axes; the position stays where it was.
void CMatrix4::RotateEuler(float x, float y, float z) {
  float r[3][3];
  EulerRows(x, y, z, r);
  for (int row = kRight; row <= kUp; ++row) {
    const CVector3 v = Axis(row);
    SetAxis(row, {r[0][0] * v.x + r[0][1] * v.y + r[0][2] * v.z, r[1][0] * v.x + r[1][1] * v.y + r[1][2] * v.z,
                  r[2][0] * v.x + r[2][1] * v.y + r[2][2] * v.z});
  }
}

void CMatrix4::SetRotationEuler(float x, float y, float z) {
  float r[3][3];
  EulerRows(x, y, z, r);
  // Column n of R is where unit axis n ends up, so columns are written as rows. The old axes are
  // replaced, unlike in RotateEuler.
  for (int row = kRight; row <= kUp; ++row) SetAxis(row, {r[0][row], r[1][row], r[2][row]});
}

// Forward keeps its direction while up and right are rebuilt around it. The last cross product
// needs no normalising, since up and right are by then perpendicular unit vectors.
void CMatrix4::Reorthogonalise() {
  CVector3 up = VectorCross(Axis(kRight), Axis(kForward));
  up.Normalise();
  CVector3 right = VectorCross(Axis(kForward), up);
  right.Normalise();
  SetAxis(kUp, up);
  SetAxis(kRight, right);
  SetAxis(kForward, VectorCross(up, right));
}

void MatrixInvertRigid(const CMatrix4& src, CMatrix4& dst) {
  const CMatrix4 s = src;  // dst may be src
  // For perpendicular unit axes the inverse rotation is the transpose. The position must then be
  // turned back as well as negated, which the dot products below do.
  for (int row = 0; row < 3; ++row) dst.SetAxis(row, {s.m[0][row], s.m[1][row], s.m[2][row]});
  const CVector3 p = s.Axis(CMatrix4::kPosition);
  dst.SetAxis(CMatrix4::kPosition, {-VectorDot(s.Axis(CMatrix4::kRight), p), -VectorDot(s.Axis(CMatrix4::kForward), p),
                                    -VectorDot(s.Axis(CMatrix4::kUp), p)});
}

// The result applies b first and then a: b's position is turned by a before a's position is added.
// Building it in a separate matrix lets dst be a or b.
void MatrixMultiply(CMatrix4& dst, const CMatrix4& a, const CMatrix4& b) {
  CMatrix4 product{};
  for (int row = CMatrix4::kRight; row <= CMatrix4::kUp; ++row) product.SetAxis(row, MatrixRotateVector(a, b.Axis(row)));
  product.SetAxis(CMatrix4::kPosition,
                  VectorAdd(MatrixRotateVector(a, b.Axis(CMatrix4::kPosition)), a.Axis(CMatrix4::kPosition)));
  product.m[3][3] = 1.0f;
  dst = product;
}

CVector3 MatrixRotateVector(const CMatrix4& matrix, const CVector3& v) {
  CVector3 out = VectorScale(matrix.Axis(CMatrix4::kRight), v.x);
  out.AddInPlace(VectorScale(matrix.Axis(CMatrix4::kForward), v.y));
  out.AddInPlace(VectorScale(matrix.Axis(CMatrix4::kUp), v.z));
  return out;
}

// The dot product with each axis recovers the weight MatrixRotateVector gave it, so the two calls
// undo each other for unit, perpendicular axes.
CVector3 MatrixInverseRotateVector(const CVector3& v, const CMatrix4& matrix) {
  return {VectorDot(matrix.Axis(CMatrix4::kRight), v), VectorDot(matrix.Axis(CMatrix4::kForward), v),
          VectorDot(matrix.Axis(CMatrix4::kUp), v)};
}

void MakeLookMatrix(CMatrix4& out, CVector3 direction) {
  direction.Normalise();
  // Straight up or down has no level right axis; nudge it off the vertical.
  if (direction.x == 0.0f && direction.y == 0.0f) {
    direction.x = 0.0001f;
    direction.y = 0.0001f;
  }
  // Crossing with world up keeps the right axis level: looking along (0, 1, 0) gives right (1, 0,
  // 0).
  CVector3 right = VectorCross(direction, {0.0f, 0.0f, 1.0f});
  right.Normalise();
  const CVector3 up = VectorCross(right, direction);
  out = CMatrix4{};
  out.SetAxis(CMatrix4::kRight, right);
  out.SetAxis(CMatrix4::kForward, direction);
  out.SetAxis(CMatrix4::kUp, up);
  out.m[3][3] = 1.0f;
}
