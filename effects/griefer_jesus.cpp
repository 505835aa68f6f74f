/*
 * Keeps a table of floating figures that chase the player, fire rockets at him and, for the
 * extreme kind, outlive the game session in an ini file. Effect callbacks add figures through
 * SpawnGrieferJesus, which hands out a null or dead slot. UpdateGrieferJesuses then drives the
 * table frame by frame: it loads the saved figures once chaos may run, saves every two seconds,
 * puts the player's position and velocity into globals and lets the figures sound, move, fire and
 * draw themselves. Movement, aim, loudness and facing are worked out from those globals, so they
 * have to be set before the figures update.
 */
#include "effects/griefer_jesus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/ini_file.h"
#include "core/models.h"
#include "core/queues.h"
#include "core/settings.h"
#include "core/runtime_random.h"
#include "effects/effect_toolkit.h"
#include "kit/audio.h"
#include "kit/files.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"

using New3DDrawing::CCustom3DModel;

std::array<std::unique_ptr<CGrieferJesus>, kGrieferJesusSlotCount> g_GrieferJesusSlots;
CGrieferJesusModels* g_pGrieferJesusModels = nullptr;
CVector3 g_vGrieferTargetPosition{};
CVector3 g_vGrieferTargetVelocity{};
uint8_t g_bGrieferUpdateAllowed = 0;
uint32_t g_nGrieferLastGameTimeMs = 0;
uint8_t g_bGrieferLoadPending = 1;
double g_dGrieferSaveTimer = 0.0;

namespace {

constexpr const char* kSaveFolder = "Pandrel";
constexpr const char* kSaveFile = "Pandrel/SaveGJ.ini";
constexpr const char* kOldSaveFile = "Pandrel/Save.ini";
constexpr const char* kLoopSound = "VelmoraAssets/jesus2.mp3";
constexpr const char* kSpawnSound = "VelmoraAssets\\jesus.mp3";

struct ModelFiles {
  const char* model;
  const char* texture;
};
// Accessories, beard, hair, head, lower and upper body: drawn in this order.
constexpr ModelFiles kModelFiles[6] = {
    {"VelmoraAssets/jesus/accs_000_u_high.fbx", "VelmoraAssets/jesus/accs_diff_000_a_uni.dds"},
    {"VelmoraAssets/jesus/berd_000_r_high.fbx", "VelmoraAssets/jesus/berd_diff_000_a_whi.dds"},
    {"VelmoraAssets/jesus/hair_000_r_high.fbx", "VelmoraAssets/jesus/hair_diff_000_a_whi.dds"},
    {"VelmoraAssets/jesus/head_000_r_high.fbx", "VelmoraAssets/jesus/head_diff_000_a_whi.dds"},
    {"VelmoraAssets/jesus/lowr_000_r_high.fbx", "VelmoraAssets/jesus/lowr_diff_000_a_whi.dds"},
    {"VelmoraAssets/jesus/uppr_000_r_high.fbx", "VelmoraAssets/jesus/uppr_diff_000_a_whi.dds"},
};

CGrieferJesusModels& Models() {
  if (g_pGrieferJesusModels == nullptr) g_pGrieferJesusModels = new CGrieferJesusModels();
  return *g_pGrieferJesusModels;
}

// The facing runs from the player to the figure, flattened to the ground plane so the model stays
// upright. The quarter turn serves only to derive the right axis: the turned forward axis is
// copied into right, then the real forward is put back. The position goes in after the rotation.
void DrawGrieferJesusPart(CCustom3DModel& model, const CVector3& position) {
  CVector3 facing{position.x - g_vGrieferTargetPosition.x, position.y - g_vGrieferTargetPosition.y, 0.0f};
  facing.Normalise();
  CMatrix4& t = model.transform;
  t.SetAxis(CMatrix4::kForward, facing);
  t.SetAxis(CMatrix4::kUp, {0.0f, 0.0f, 1.0f});
  t.RotateEuler(0.0f, 0.0f, std::numbers::pi_v<float> / 2.0f);
  t.SetAxis(CMatrix4::kRight, t.Axis(CMatrix4::kForward));
  t.SetAxis(CMatrix4::kForward, facing);
  t.SetAxis(CMatrix4::kPosition, position);
  model.scale = {2.0f, 2.0f, 2.0f};
  model.Render();
}

// A saved coordinate: a text that is not numeric reads as 0; "12,5" reads as 12.
float ReadCoordinate(const CIniFile& ini, const char* key) {
  const std::string text = ini.GetString(key, "0");
  return IsNumericText(text.c_str()) ? static_cast<float>(std::atof(text.c_str())) : 0.0f;
}

// A fraction is cut off and a missing key reads as 0: a saved time of 125.7 comes back as 125.
int ReadWhole(const CIniFile& ini, const char* key) { return std::atoi(ini.GetString(key, "0").c_str()); }

// The point a spawn effect puts a figure: four units ahead of the player and 1.5 up.
bool PointAheadOfPlayer(CVector3& point) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return false;
  const CVector3 forward = kit::Read<CVector3>(GetEntityMatrix(player) + kMatrixForward);
  point = GetEntityPosition(player);
  VectorMulAdd(point, 4.0f, forward, point);
  point.z += 1.5f;
  return true;
}

// Extreme figures are saved at once, ordinary ones not at all. The sound plays even when there is
// no player ped or the table is full.
void SpawnAheadOfPlayer(bool extreme) {
  CVector3 at{};
  if (PointAheadOfPlayer(at)) SpawnGrieferJesus(extreme, at.x, at.y, at.z, extreme, false);
  PlaySoundFile(kSpawnSound, 0, 30.0f);
}

// The snail test has to come first, because a snail also carries the extreme flag.
const char* KindName(const CGrieferJesus& figure) {
  if (figure.m_bImmortalSnail) return "Immortal Snail";
  return figure.m_bExtreme ? "Extreme Griefer" : "Griefer";
}

}  // namespace

// ---- one figure ----

double GrieferJesusLifetime() { return 3600.0 * (g_nDifficulty >= 4 ? 1.0 : 0.5); }

// The lifetime is looked up on every call, so a change of difficulty acts on figures already out:
// one aged 2000 s is dead at difficulty 3 (1800 s) and alive at 4 (3600 s), provided its slot has
// not been reused meanwhile.
bool CGrieferJesus::IsAlive() const { return m_bImmortalSnail || m_dTime < GrieferJesusLifetime(); }

bool CGrieferJesus::IsActive() const { return m_bExtreme && IsAlive() && !m_bReserved; }

// Only the volume drops; the channel and its handle stay, so the next full Update can raise it
// again.
void CGrieferJesus::MuteSound() {
  if (m_hSound != 0) SetSoundVolume(m_hSound, 0.0f);
}

void CGrieferJesus::Update() {
  if (!IsAlive()) {
    MuteSound();
    return;
  }
  // While paused or without a player the figure stands still and its timers stop, but it is still
  // drawn so that it does not vanish from the scene.
  if (!g_bGrieferUpdateAllowed || kCodePause.Read() != 0 || kUserPause.Read() != 0) {
    MuteSound();
    Models().Draw(m_vPosition);
    return;
  }
  const double seconds = GetFrameSeconds();
  if (m_bExtreme) {
    // The stream frees itself when it has played out: a new one makes the sound loop.
    if (m_hSound == 0 || kit::BASS_ChannelGetLength(m_hSound, kit::kAudioPosByte) == kit::kAudioNoPosition)
      m_hSound = PlaySoundFile(kLoopSound, 0, 50.0f);
    // At 75 units the falloff is 0.5, which gives 25 times the master volume. With DMCA music
    // disabled the loop keeps running at volume 0.
    const float volume = g_bChaosDisableDMCAMusic ? 0.0f : GetGrieferSoundVolume(m_vPosition) * 50.0f * g_fMasterVolume;
    SetSoundVolume(m_hSound, volume);
  }
  if (!m_bImmortalSnail) m_dTime += seconds;
  m_dFireTimer += seconds;
  // Measured once, before the move, and used for both the step and the shot. A figure covers 10
  // units a second, a snail 1, and both stop closing in at 10 units.
  const float distance = DistanceBetween(g_vGrieferTargetPosition, m_vPosition);
  // An ordinary figure follows a player between 10 and 50 units away; a snail crawls after him from anywhere.
  if ((distance < 50.0f || m_bImmortalSnail) && distance > 10.0f)
    StepTowardPlayer(m_vPosition, static_cast<float>(10.0 * (m_bImmortalSnail ? 0.1 : 1.0) * seconds));
  m_dAwayTime += seconds;
  // The fire timer also runs out of range, so a figure that comes within 100 units may shoot at
  // once. The achievement needs a snail that has gone over two hours without firing, which is why
  // the away time is tested before it is cleared.
  if (m_dFireTimer > (m_bExtreme ? 1.5 : 2.5) && distance < 100.0f) {
    if (m_bImmortalSnail && m_dAwayTime > 7200.0) UnlockAchievement("jesus_found_after_long_time");
    m_dAwayTime = 0.0;
    FireAtPlayer();
    m_dFireTimer = 0.0;
  }
  // A save was loaded or the game restarted: ordinary figures do not come along.
  if (!m_bExtreme && g_nGrieferLastGameTimeMs > GetGameTimeMs()) m_dTime = 999999999.0;
  // A figure expired by the game-time check just above is still drawn this once; from the next
  // update on it only stays muted and its slot is free.
  Models().Draw(m_vPosition);
}

// Aims ahead of a moving target. At 50 units the lead is 0.5 s, of which 0.8 is used: a player
// moving at 20 units a second is aimed at 8 units ahead of where he is now.
void CGrieferJesus::FireAtPlayer() {
  const CVector3 muzzle = VectorAdd(m_vPosition, {0.0f, 0.0f, 1.0f});
  const float lead = DistanceBetween(muzzle, g_vGrieferTargetPosition) / 100.0f;
  CVector3 aim{};
  VectorMulAdd(g_vGrieferTargetPosition, lead * 0.8f, g_vGrieferTargetVelocity, aim);
  CVector3 direction = VectorSub(aim, muzzle);
  direction.Normalise();
  FireProjectileFromNearestPed(muzzle, direction);
}

// The subtraction works out to target plus one unit of height minus position, so the figure heads
// for a point just above the target. The step is not limited to the distance left; Update calls
// this only beyond 10 units.
void StepTowardPlayer(CVector3& position, float step) {
  CVector3 toward = VectorSub(g_vGrieferTargetPosition, VectorSub(position, {0.0f, 0.0f, 1.0f}));
  toward.Normalise();
  VectorMulAdd(position, step, toward, position);
}

// Clamped because the formula goes negative past the range: 180 units would give -0.2.
float GetGrieferSoundVolume(const CVector3& position) {
  const float volume = (150.0f - DistanceBetween(g_vGrieferTargetPosition, position)) / 150.0f;
  return volume > 0.0f ? volume : 0.0f;
}

void FireProjectileFromNearestPed(const CVector3& position, const CVector3& direction) {
  if (const HostAddr owner = FindNearestPed()) FireRocketAs(owner, position, direction);
}

// ---- drawing ----

void CGrieferJesusModels::Draw(const CVector3& position) {
  // A global switch, cleared rather than restored afterwards: a caller that had set it finds it
  // off.
  g_bModelIgnoreVertexColours = true;
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i] == nullptr) parts[i] = new CCustom3DModel(kModelFiles[i].model, kModelFiles[i].texture, 2);
  for (CCustom3DModel* part : parts) DrawGrieferJesusPart(*part, position);
  g_bModelIgnoreVertexColours = false;
}

// The facing comes from the target position stored by the latest UpdateGrieferJesuses that found a
// player.
void DrawGrieferJesusAt(const CVector3& position) { Models().Draw(position); }

// ---- the table ----

CGrieferJesus* SpawnGrieferJesus(bool extreme, float x, float y, float z, bool save, bool immortalSnail) {
  Models();
  CGrieferJesus* figure = nullptr;
  for (std::unique_ptr<CGrieferJesus>& slot : g_GrieferJesusSlots) {
    // Figures are allocated only when no earlier slot is free, and dead ones stay allocated for
    // reuse. A pointer kept to a dead figure may therefore come to describe a new one.
    if (slot == nullptr) slot = std::make_unique<CGrieferJesus>();
    else if (slot->IsAlive()) continue;
    figure = slot.get();
    break;
  }
  if (figure == nullptr) return nullptr;
  // A reused figure keeps its sound channel.
  figure->m_bExtreme = extreme || immortalSnail;
  figure->m_bReserved = 0;
  figure->m_vPosition = {x, y, z};
  figure->m_bImmortalSnail = immortalSnail;
  // Both kinds start half a second short of their firing interval (1.0 of 1.5 s, 2.0 of 2.5 s), so
  // the first shot does not come in the moment of spawning.
  figure->m_dFireTimer = extreme ? 1.0 : 2.0;
  figure->m_dTime = 0.0;
  figure->m_dAwayTime = 0.0;
  if (save) SaveGrieferJesuses();
  return figure;
}

void UpdateGrieferJesuses() {
  if (g_bGrieferLoadPending) {
    MuteAllGrieferJesuses();
    if (!CanChaosRunNow()) return;
    // A figure an effect made before this first update stays: the saved ones come into the free slots beside it.
    LoadGrieferJesuses();
    // Cleared after the load: while it is set, SaveGrieferJesuses does nothing and cannot
    // overwrite the file being read.
    g_bGrieferLoadPending = 0;
  }
  g_dGrieferSaveTimer += GetFrameSeconds();
  if (g_dGrieferSaveTimer > 2.0) {
    SaveGrieferJesuses();
    g_dGrieferSaveTimer = 0.0;
  }
  g_bGrieferUpdateAllowed = 0;
  if (const HostAddr ped = GetLocalPlayerPed(); ped != 0) {
    HostAddr target = ped;
    // In a vehicle the figures chase and lead the vehicle, whose speed is what matters for the
    // aim.
    if (IsPlayerInVehicle()) {
      if (const HostAddr vehicle = GetControlledVehicle(); vehicle != 0) target = vehicle;
    }
    g_vGrieferTargetPosition = GetEntityPosition(target);
    // The factor turns the host's move speed into units a second: 0.4 becomes 20.
    g_vGrieferTargetVelocity = VectorScale(kit::Read<CVector3>(kEntityMoveSpeed.Addr(target)), 50.0f);
    g_bGrieferUpdateAllowed = 1;
  } else {
    MuteAllGrieferJesuses();
  }
  for (std::unique_ptr<CGrieferJesus>& slot : g_GrieferJesusSlots)
    if (slot != nullptr) slot->Update();
  // Stored after the loop, so that the figures compare the current time with the previous
  // update's; stored earlier, a jump back would go unnoticed.
  g_nGrieferLastGameTimeMs = GetGameTimeMs();
}

int CountGrieferJesuses() {
  int count = 0;
  for (const std::unique_ptr<CGrieferJesus>& slot : g_GrieferJesusSlots) count += slot != nullptr && slot->IsAlive();
  return count;
}

int CountImmortalSnails() {
  int count = 0;
  for (const std::unique_ptr<CGrieferJesus>& slot : g_GrieferJesusSlots)
    count += slot != nullptr && slot->IsAlive() && slot->m_bImmortalSnail;
  return count;
}

void MuteAllGrieferJesuses() {
  for (std::unique_ptr<CGrieferJesus>& slot : g_GrieferJesusSlots)
    if (slot != nullptr) slot->MuteSound();
}

// Pointers returned by SpawnGrieferJesus are invalid after this, and a later save would write no
// figures.
void FreeAllGrieferJesuses() {
  for (std::unique_ptr<CGrieferJesus>& slot : g_GrieferJesusSlots) slot.reset();
}

// ---- the save file ----

bool IsNumericText(const char* text) {
  for (const char* c = text; *c != '\0'; ++c)
    if ((*c < '0' || *c > '9') && *c != '-' && *c != '.' && *c != ',') return false;
  return true;
}

void SaveGrieferJesus(CIniFile& ini, int slot) {
  const CGrieferJesus* figure = g_GrieferJesusSlots[slot].get();
  // A figure that is dead or ordinary gets no section, so it drops out of the file at the next
  // save.
  if (figure == nullptr || !figure->IsActive()) return;
  ini.SelectSection("GJ" + std::to_string(slot));
  ini.SetInt("Alive", 1);
  ini.SetFloat("X", figure->m_vPosition.x);
  ini.SetFloat("Y", figure->m_vPosition.y);
  ini.SetFloat("Z", figure->m_vPosition.z);
  ini.SetDouble("Time", figure->m_dTime);
  ini.SetDouble("AwayTime", figure->m_dAwayTime);
  ini.SetBool("ImmortalSnail", figure->m_bImmortalSnail);
}

void SaveGrieferJesuses() {
  // Until the saved figures are loaded, a save would write over them with only the figures made since.
  if (g_bGrieferLoadPending) return;
  kit::CreateDirectory(MakeGamePath(kSaveFolder));
  CIniFile ini(MakeGamePath(kSaveFile), false);
  for (int slot = 0; slot < kGrieferJesusSlotCount; ++slot) SaveGrieferJesus(ini, slot);
  ini.Save();
}

// Reads from the section its callers' HasSection check has made current.
void LoadGrieferJesusSection(CIniFile& ini) {
  const float x = ReadCoordinate(ini, "X"), y = ReadCoordinate(ini, "Y"), z = ReadCoordinate(ini, "Z");
  const int time = ReadWhole(ini, "Time"), awayTime = ReadWhole(ini, "AwayTime");
  const bool snail = ReadWhole(ini, "ImmortalSnail") != 0;
  if (CGrieferJesus* figure = SpawnGrieferJesus(true, x, y, z, false, snail)) {
    // Set after the spawn, which zeroes both. Restoring the away time lets a snail's two hours
    // span several sessions.
    figure->m_dTime = time;
    figure->m_dAwayTime = awayTime;
  }
}

void LoadGrieferJesusSlot(CIniFile& ini, int slot) {
  if (ini.HasSection("GJ" + std::to_string(slot)) && ReadWhole(ini, "Alive") != 0) LoadGrieferJesusSection(ini);
}

// The figures' older home, read once: each section found alive there is loaded and marked dead, and the file is
// written back when anything was taken (once, not once per section).
void LoadGrieferJesuses() {
  kit::CreateDirectory(MakeGamePath(kSaveFolder));
  CIniFile ini(MakeGamePath(kSaveFile), true);
  CIniFile old(MakeGamePath(kOldSaveFile), true);
  bool migrated = false;
  // One index can yield two figures, one from each file, and they take the first free slots rather
  // than their old numbers: with an empty table and GJ0 in both files, the older one lands in slot
  // 0 and the newer in slot 1.
  for (int slot = 0; slot < kGrieferJesusSlotCount; ++slot) {
    if (old.HasSection("GJ" + std::to_string(slot)) && ReadWhole(old, "Alive") != 0) {
      LoadGrieferJesusSection(old);
      old.SetText("Alive", "0");
      migrated = true;
    }
    LoadGrieferJesusSlot(ini, slot);
  }
  if (migrated) old.Save();
}

// ---- the effects ----

// ---- "Spawn Griefer Jesus": a chasing figure appears ahead of the player and hunts him.
void SpawnGrieferJesusStart(CChaosEffect*) { SpawnAheadOfPlayer(false); }
// ---- "Spawn Extreme Griefer Jesus": a faster, deadlier chasing figure appears ahead of the player.
void SpawnExtremeGrieferJesusStart(CChaosEffect*) { SpawnAheadOfPlayer(true); }

// ---- "Spawn Immortal Snail Jesus... somewhere": an immortal slow figure appears somewhere on the map.
void SpawnImmortalSnailJesusSomewhereStart(CChaosEffect*) {
  const float x = RandomFloat(-3000.0f, 3000.0f);
  const float y = RandomFloat(-3000.0f, 3000.0f);
  // At 1 unit a second a snail 3000 units away needs about 50 minutes to reach a player who stands
  // still.
  SpawnGrieferJesus(true, x, y, 500.0f, true, true);
  PlaySoundFile(kSpawnSound, 0, 30.0f);
}

// ---- "Teleport One Immortal Snail Jesus Somewhere Else": one immortal slow figure moved somewhere else on the map.
void TeleportOneImmortalSnailJesusSomewhereElseStart(CChaosEffect* effect) {
  std::vector<CGrieferJesus*> snails;
  for (std::unique_ptr<CGrieferJesus>& slot : g_GrieferJesusSlots)
    if (slot != nullptr && slot->IsAlive() && slot->m_bImmortalSnail) snails.push_back(slot.get());
  // Has to return before the pick below, where a remainder by zero would follow.
  if (snails.empty()) {
    effect->SetElapsed(9999.0f);
    return;
  }
  CGrieferJesus* snail = snails[RuntimeRand() % snails.size()];
  const float x = RandomFloat(-6000.0f, 6000.0f);
  const float y = RandomFloat(-6000.0f, 6000.0f);
  // The timed save stores the new place. The away time is left running, so a move does not set the
  // achievement back.
  snail->m_vPosition = {x, y, 500.0f};
}

// ---- "Griefer Jesus Info Display": the count of chasing figures and each one's position, distance and timer.
void GrieferJesusInfoDisplayTick(CChaosEffect*) {
  const auto inverse = static_cast<float>(GetInverseAspectRatio());
  float x = 0.05f, y = 0.05f;
  const auto line = [&](const char* text) {
    QueueText(kHudOutlined, x * inverse, y, 1.2f * inverse, 1.2f, 255, text);
    y += 0.024f;
  };
  char text[128];
  std::snprintf(text, sizeof text, "Total Griefer Jesuses: %d", CountGrieferJesuses());
  line(text);
  const HostAddr player = GetLocalPlayerPed();
  // Without a player ped the distances are measured from the map's origin.
  const CVector3 from = player != 0 ? GetEntityPosition(player) : CVector3{};
  int number = 0;
  for (const std::unique_ptr<CGrieferJesus>& slot : g_GrieferJesusSlots) {
    // Tested only between figures, so a figure's lines stay together in one column. A mortal
    // figure takes five lines, 0.12 of the height, so six of them fit under the total before the
    // list moves right.
    if (y > 0.7f) {
      x += 0.5f;
      y = 0.05f;
    }
    if (slot == nullptr || !slot->IsAlive()) continue;
    const CGrieferJesus& figure = *slot;
    // The number counts living figures in table order, so it shifts when an earlier one dies.
    std::snprintf(text, sizeof text, "%s Jesus #%d", KindName(figure), ++number);
    line(text);
    const CVector3& p = figure.m_vPosition;
    std::snprintf(text, sizeof text, "Position: %.2f %.2f %.2f", p.x, p.y, p.z);
    line(text);
    std::snprintf(text, sizeof text, "Distance From Player: %.2fm", DistanceBetween(from, p));
    line(text);
    if (!figure.m_bImmortalSnail) {
      std::snprintf(text, sizeof text, "Despawn Timer: %.0f", GrieferJesusLifetime() - figure.m_dTime);
      line(text);
    }
    line(" ");
  }
}
