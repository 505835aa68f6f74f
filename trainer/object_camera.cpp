#include "trainer/object_camera.h"

#include "core/host_helpers.h"
#include "core/maths.h"
#include "kit/host_records.h"
#include "kit/pools.h"

HostAddr g_nCameraAttachedObject = 0;

namespace {

// The held object and its slot's flag byte when it was first seen: the host changes the flag when it frees the
// slot or gives it to another object, so a held address that outlived its object is let go.
HostAddr g_nSeenObject = 0;
uint8_t g_nSeenObjectSlotFlag = 0;

bool IsStillInPool(HostAddr object) {
  const HostPool pool = ObjectPool();
  const int32_t slot = pool.SlotOf(object);
  if (slot < 0 || !pool.IsUsed(slot)) return false;
  if (object != g_nSeenObject) {
    g_nSeenObject = object;
    g_nSeenObjectSlotFlag = pool.Flag(slot);
  }
  return pool.Flag(slot) == g_nSeenObjectSlotFlag;
}

}  // namespace

void LetCameraGoOfObject() { g_nCameraAttachedObject = 0; }

void ForgetAttachedObjectAtRestart() { g_nCameraAttachedObject = g_nSeenObject = 0; }

void HoldCameraOnAttachedObject() {
  const HostAddr object = g_nCameraAttachedObject;
  if (object == 0) {
    g_nSeenObject = 0;  // an object set later at the same address is a new one
    return;
  }
  if (!IsStillInPool(object)) {
    g_nCameraAttachedObject = g_nSeenObject = 0;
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
