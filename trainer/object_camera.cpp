#include "trainer/object_camera.h"

#include "core/host_helpers.h"
#include "core/maths.h"
#include "kit/host_records.h"
#include "kit/kept_entity.h"
#include "kit/pools.h"

HostAddr g_nCameraAttachedObject = 0;

namespace {

// The held object as it was first seen, with its slot's id byte: a held address that outlived its object (its
// slot freed, or given to another object) is let go.
KeptEntity g_SeenObject;

bool IsStillInPool(HostAddr object) {
  if (!ObjectPool().Contains(object)) return false;
  if (object != g_SeenObject.Addr()) g_SeenObject = KeptEntity(object);
  return g_SeenObject.IsLive();
}

}  // namespace

void LetCameraGoOfObject() { g_nCameraAttachedObject = 0; }

void ForgetAttachedObjectAtRestart() {
  g_nCameraAttachedObject = 0;
  g_SeenObject.Forget();
}

void HoldCameraOnAttachedObject() {
  const HostAddr object = g_nCameraAttachedObject;
  if (object == 0) {
    g_SeenObject.Forget();  // an object set later at the same address is a new one
    return;
  }
  if (!IsStillInPool(object)) {
    g_nCameraAttachedObject = 0;
    g_SeenObject.Forget();
    return;
  }
  const HostAddr matrix = kEntityMatrix.Addr(object);
  const HostAddr camera = GetCameraMatrix();
  const CVector3 right = kit::Read<CVector3>(matrix + kMatrixRight);
  // The host camera's right row points to the viewer's left.
  kit::Write(camera + kMatrixRight, CVector3{-right.x, -right.y, -right.z});
  kit::Write(camera + kMatrixForward, kit::Read<CVector3>(matrix + kMatrixForward));
  kit::Write(camera + kMatrixUp, kit::Read<CVector3>(matrix + kMatrixUp));
  kit::Write(camera + kMatrixPosition, kit::Read<CVector3>(matrix + kMatrixPosition));
  SyncCameraFrameMatrix();
}
