#pragma once
// Vector, matrix, interpolation and random helpers, in single precision like the host's own maths.
#include <cstdint>

struct CVector3 {
  float x, y, z;

  float MagnitudeSqr() const;
  float Magnitude() const;
  float Magnitude2D() const;
  // A zero vector becomes (1, y, z): callers rely on getting some axis back.
  CVector3& Normalise();
  CVector3& AddInPlace(const CVector3& other);
  CVector3& ScaleInPlace(float s);
  CVector3& DivideInPlace(float s);
  CVector3 Negated() const;
};
static_assert(sizeof(CVector3) == 12);

// Rows right, forward, up (w 0) and position (w 1): the layout of the host's entity matrices and of a
// Direct3D matrix, so it goes to either as it is.
struct CMatrix4 {
  enum Row { kRight = 0, kForward = 1, kUp = 2, kPosition = 3 };
  float m[4][4];

  CVector3 Axis(int row) const { return {m[row][0], m[row][1], m[row][2]}; }
  void SetAxis(int row, const CVector3& v) {
    m[row][0] = v.x;
    m[row][1] = v.y;
    m[row][2] = v.z;
  }

  // R = Rz(z) * Rx(x) * Ry(y) applied to each axis row; the position stays.
  void RotateEuler(float x, float y, float z);
  // The axis rows become the columns of the same R; position and the w column stay.
  void SetRotationEuler(float x, float y, float z);
  void Reorthogonalise();
};
static_assert(sizeof(CMatrix4) == 64);

// ---- scalars ----
float Square(float x);
float DivideBySqrt(float a, float b);
float InvSqrt(float x);
float Lerp(float a, float b, float t);
float EaseOutCubic(float x);
float LerpSineEased(float a, float b, float t);
// a + rand() % (b - a + 1) on the runtime's generator.
int32_t RandomInt(int32_t a, int32_t b);
// Moves value by step towards target without passing it; false when it was already there.
bool StepTowards(double* value, float target, float step);
bool StepTowardsFloat(float* value, float target, float step);

// ---- vectors ----
CVector3 VectorCross(const CVector3& a, const CVector3& b);
CVector3 VectorAdd(const CVector3& a, const CVector3& b);
CVector3 VectorSub(const CVector3& a, const CVector3& b);
CVector3 VectorScale(const CVector3& v, float s);
CVector3 VectorScaleLeft(float s, const CVector3& v);
float VectorDot(const CVector3& a, const CVector3& b);
// out := a + b * s
void VectorMulAdd(const CVector3& a, float s, const CVector3& b, CVector3& out);
void VectorSubInto(const CVector3& a, const CVector3& b, CVector3& out);

// ---- matrices ----
// Inverse of a rotation plus translation; dst's w column is left alone.
void MatrixInvertRigid(const CMatrix4& src, CMatrix4& dst);
// dst := a * b; dst may be a or b.
void MatrixMultiply(CMatrix4& dst, const CMatrix4& a, const CMatrix4& b);
CVector3 MatrixRotateVector(const CMatrix4& matrix, const CVector3& v);
CVector3 MatrixInverseRotateVector(const CVector3& v, const CMatrix4& matrix);
// An orientation whose forward axis is the direction, right axis level with the ground.
void MakeLookMatrix(CMatrix4& out, CVector3 direction);
