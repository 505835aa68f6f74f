// The boot image: host records at their fixed addresses, pools, model information, the original code bytes
// at every site the module redirects, and the version words.
#include <cstring>
#include <mutex>
#include <thread>

#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "kit/host_vehicles.h"
#include "kit/host_vars.h"
#include "kit/pools.h"
#include "kit/version.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {

// Builds the memory image that the module finds when it runs against the simulated host. The first
// call of Boot does all of it: it reserves memory, writes the image, runs the registered boot
// steps, applies the options and protects the code last. Most records come from HeapAlloc and are
// reached through addresses written into fixed host variables, so an allocation has to come before
// the write that publishes it. SetGameVersion boots first and then rewrites the version words.
State& S() {
  static State state;
  return state;
}

// Encodes a five-byte near call, whose displacement counts from the instruction after it. A site
// at 0x1000 calling 0x1200 gets 0x1200 - 0x1005 = 0x1FB. A target below the site wraps in unsigned
// arithmetic to the right negative value: 0x0F00 gives 0xFFFFFEFB.
void WriteCall(HostAddr site, HostAddr target) {
  uint8_t bytes[5] = {0xE8};
  const uint32_t rel = target - (site + 5);
  std::memcpy(bytes + 1, &rel, 4);
  kit::WriteBytes(site, bytes);
}

namespace {

constexpr int kModelCount = 5500;
constexpr uint32_t kModelInfoSize = 0x80;
constexpr uint32_t kVehicleModelInfoSize = 0x1F8;  // room for the colour pairs
constexpr HostAddr kGameWindowHandle = 0x00010012;

const char* const kWeaponNames[14] = {"Unarmed",        "BaseballBat", "Colt45",  "Uzi",     "Shotgun",
                                      "AK47",           "M16",         "SniperRifle", "RocketLauncher",
                                      "FlameThrower",   "Molotov",     "Grenade", "Detonator", "HeliCannon"};

// The length counts the terminating zero, so "Colt45" takes 7 bytes.
HostAddr HostString(const char* text) {
  const uint32_t n = static_cast<uint32_t>(std::strlen(text)) + 1;
  const HostAddr at = HeapAlloc(n, 4);
  std::memcpy(kit::HostPtr(at), text, n);
  return at;
}

HostAddr MakePool(const HostVar<HostAddr>& var, int32_t capacity, uint32_t elementSize) {
  const HostAddr pool = HeapAlloc(kPoolRecordSize);
  const HostAddr objects = HeapAlloc(static_cast<uint32_t>(capacity) * elementSize);
  const HostAddr flags = HeapAlloc(static_cast<uint32_t>(capacity));
  // One flag byte per slot, all marked free, so a new pool holds no objects whatever its object
  // memory contains.
  std::memset(kit::HostPtr(flags), kPoolSlotFree, static_cast<size_t>(capacity));
  kPoolObjects.Write(pool, objects);
  kPoolFlags.Write(pool, flags);
  kPoolSize.Write(pool, capacity);
  kPoolFirstFree.Write(pool, -1);  // not kept up: the module never reads it
  var.Write(pool);
  return pool;
}

void WriteModelInfo() {
  const HostAddr table = HeapAlloc(kModelCount * 4);
  kModelInfoTableOperand.Write(table);
  // Models 0..89 are peds and 90..150 vehicles; others stay empty.
  for (int id = 0; id <= 150; ++id) {
    // The id picks the record size: 89 is the last to get 0x80 bytes, 90 the first to get 0x1F8.
    // The type written below splits at the same id, so the two conditions must change together.
    const HostAddr info = HeapAlloc(id < 90 ? kModelInfoSize : kVehicleModelInfoSize);
    kit::Write<uint32_t>(table + static_cast<uint32_t>(id) * 4, info);
    kModelInfoType.Write(info, id < 90 ? kModelInfoPed : kModelInfoVehicle);
    kit::Write<int16_t>(info + 0x24, static_cast<int16_t>(id));
  }
}

// Links camera to render camera to frame, then sets the camera's two matrices and the frame's to
// identity, so all three agree from the start.
void WriteCamera() {
  const HostAddr camera = kTheCamera.Addr();
  const HostAddr renderCamera = HeapAlloc(0x80);
  const HostAddr frame = HeapAlloc(0x80);
  kCameraRenderCamera.Write(camera, renderCamera);
  kRenderCameraFrame.Write(renderCamera, frame);
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::memcpy(kit::HostPtr(kCameraMatrix.Addr(camera)), identity, sizeof identity);
  std::memcpy(kit::HostPtr(kCameraKeptMatrix.Addr(camera)), identity, sizeof identity);
  std::memcpy(kit::HostPtr(kFrameMatrix.Addr(frame)), identity, sizeof identity);
}

// The original bytes at each redirected site, as the kit declares them: calls to the host routines (the kept
// calls the kit names no routine for to the simulated host's own), or the instructions a jump replaces.
void WriteSites() {
  const auto call = [](const auto& site) { WriteCall(site.addr, site.callee); };
  const auto code = [](const auto& site) { kit::WriteBytes(site.addr, site.Code()); };
  call(kWorld3DRenderSite);
  for (const auto& site : kSetTransformSites) call(site);
  call(kAutosaveTriggerSite);
  call(kSaveMenuSite);
  code(kScriptParametersSite);
  WriteCall(kPostRenderSite.addr, kPostRenderRoutine);
  call(kTimedDecaySite);
  WriteCall(kEntityScalingSite.addr, kEntityRenderRoutine);
  // A braced list of pointers needs one common type, so a site of another type cannot join it.
  for (const auto* site : {&kPadHydraulicsFBSite, &kPadHydraulicsLRSite}) call(*site);
  for (const auto* site : {&kPadRadioDownSite, &kPadHornSite}) call(*site);
  call(kMoneyPickupSite);
  call(kTextLookupSite);
  code(kVehicleGasPedalSite);
  for (const auto& site : kVehicleDriverSites) call(site);
  WriteCall(kFrameSite.addr, kFrameEndRoutine);
  call(kGameProcessSite);
  call(kCameraProcessCallSite);
  call(kCameraDeriveSite);
  call(kRandomTrafficCarSite);
  call(kRestartSite);
  call(kPoolsShutDownSite);
  call(kAfterLoadSite);
  for (const auto* site : {&kLineOfSightSectorEntrySite, &kLineOfSightSectorExitTrueSite, &kLineOfSightSectorExitSite})
    code(*site);
}

// The host's own bytes where the module switches routine entries and branches.
void WriteSwitchSites() {
  kit::WriteBytes(kMissionScriptsEntry, kMissionScriptsEntryOwn);
  kit::WriteBytes(kSaveListBranch, kSaveListBranchOwn);
  kit::WriteBytes(kPauseEntry, kPauseEntryOwn);
  kit::WriteBytes(kWaterLevelQueryA, kWaterLevelQueryAOwn);
  kit::WriteBytes(kWaterLevelQueryB, kWaterLevelQueryBOwn);
  kit::WriteBytes(kHlMovementBranch, kHlMovementBranchOwn);
}

}  // namespace

void WriteBootImage() {
  kit::Write<uint32_t>(kit::kVersionWords[0].word, kit::kVersionSignature);  // version 1.0

  // The screen record holds the address of a word that holds the handle, not the handle itself.
  const HostAddr windowWord = HeapAlloc(4);
  kit::Write<uint32_t>(windowWord, kGameWindowHandle);
  kScreenWindowHandle.Write(kScreenRecord, windowWord);

  kPlayerInfoArrayOperand.Write(kPlayerInfoArray);
  kPlayerInFocus.Write(0);
  kGameState.Write(kGameStatePlaying);
  for (int i = 0; i < 14; ++i) kit::Write<uint32_t>(kWeaponNameTable + static_cast<uint32_t>(i) * 4, HostString(kWeaponNames[i]));

  WriteModelInfo();
  MakePool(kPedPool, 140, kPedSize);
  MakePool(kVehiclePool, 110, kVehicleSize);
  MakePool(kObjectPool, 450, kObjectSize);
  MakePool(kBuildingPool, 5500, kBuildingSize);
  WriteCamera();
  WriteSites();
  WriteSwitchSites();

  // Comes after the model table and the ped pool have been written.
  SetPlayerPed(CreatePed(0, kPlayerStart));
}

uint32_t GameWindow() { return kGameWindowHandle; }

}  // namespace sim::detail

namespace sim {

void Boot() {
  static std::once_flag once;
  // The first caller's thread becomes the game thread. Nothing run inside may call Boot again, as
  // re-entering the same once_flag deadlocks. If a step throws, the flag stays unset and the next
  // call starts over.
  std::call_once(once, [] {
    detail::S().gameThread = std::this_thread::get_id();
    kit::detail::t_onGameThread = true;
    detail::ReserveMemory();
    detail::WriteBootImage();
    detail::RunBootSteps();
    detail::ApplyOptions();
    detail::ProtectCode();
  });
}

uint32_t GameWindowHandle() { return detail::GameWindow(); }

void SetGameVersion(int version) {
  Boot();
  // Entries of the matching version get the signature and the others 0, so a version not in the
  // table leaves no word signed.
  for (const auto& v : kit::kVersionWords) kit::WriteCode<uint32_t>(v.word, v.version == version ? kit::kVersionSignature : 0);
  kit::ForgetHostVersion();
}

}  // namespace sim
