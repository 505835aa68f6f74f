/*
 * Helpers for effects that change the game world directly through script commands and raw host
 * memory. Most stand alone, but the two sound functions form a pair: PlayEffectSound leaves the
 * stream handle in m_nUserValue and SyncEffectToSound reads it back on later ticks. An effect
 * using the pair must keep nothing else in that word.
 */
#include "effects/effect_toolkit.h"

#include <array>
#include <random>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/sounds.h"
#include "core/script_commands.h"
#include "core/uniform_int.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_world_effects.h"

namespace {

// One engine serves every RandomFloat call, so adding, removing or reordering a call shifts all
// the values drawn after it.
std::mt19937& RandomFloatEngine() {
  static std::mt19937 engine;  // the default seed, 5489
  return engine;
}

}  // namespace

float RandomFloat(float a, float b) {
  // Bounds are cut toward zero to whole hundredths: 0.5 and 2.0 draw from 50 to 200, while a bound
  // of 0.019 counts as 0.01.
  const int32_t lo = static_cast<int32_t>(a * 100.0f), hi = static_cast<int32_t>(b * 100.0f);
  return static_cast<float>(DrawUniformInt(RandomFloatEngine(), lo, hi) * 0.01);
}

void TeleportEntity(HostAddr entity) {
  ScriptSetEntityCoords(entity, 0.0f, 0.0f, 0.0f);
  if (entity != 0 && entity == GetLocalPlayerPed()) ResetActiveCameraMode();
}

void ClearEntityProofs(HostAddr entity) {
  if (entity == 0) return;
  kEntityProofFlags.Write(entity, kEntityProofFlags.Read(entity) & ~0x0F);
  kEntityFlagsB.Write(entity, kEntityFlagsB.Read(entity) & ~0x02);
}

int32_t AddRadarBlip(float x, float y, float z, float size) {
  const int32_t blip = ScriptAddBlipForCoord(x, y, z);
  ScriptSetBlipParam(blip, static_cast<int32_t>(size));
  return blip;
}

void FireRocketAs(HostAddr owner, const CVector3& from, const CVector3& direction) {
  const HostAddr matrix = GetEntityMatrix(owner);
  // The whole matrix is copied before the forward and position rows are overwritten, so the
  // restore below must stay after the shot.
  const auto saved = kit::Read<std::array<uint8_t, kHostMatrixSize>>(matrix);
  kit::Write(matrix + kMatrixForward, direction);
  kit::Write(matrix + kMatrixPosition, from);
  kFireProjectileAt(owner, kWeaponRocket, from.x, from.y, from.z, 1.0f);
  kit::Write(matrix, saved);
}

void PlayEffectSound(CChaosEffect* effect, const char* path, float volume) {
  effect->m_nUserValue = static_cast<int32_t>(PlaySoundFile(path, 0, volume));
}

void SyncEffectToSound(CChaosEffect* effect) {
  constexpr float kEnded = 9999.0f;  // s: past any sound's length
  const auto stream = static_cast<SoundHandle>(effect->m_nUserValue);
  const uint64_t length = stream != 0 ? kit::BASS_ChannelGetLength(stream, kit::kAudioPosByte) : kit::kAudioNoPosition;
  const uint64_t position = stream != 0 ? kit::BASS_ChannelGetPosition(stream, kit::kAudioPosByte) : kit::kAudioNoPosition;
  // A stream that played out frees itself and answers no more: the run ends with it.
  if (length == kit::kAudioNoPosition || position == kit::kAudioNoPosition) {
    effect->SetElapsed(kEnded);
    return;
  }
  // Duration is in milliseconds but the elapsed time in seconds: a 12.5 s sound gives 12500.
  effect->m_nDuration = static_cast<int32_t>(kit::BASS_ChannelBytes2Seconds(stream, length) * 1000.0);
  effect->SetElapsed(static_cast<float>(kit::BASS_ChannelBytes2Seconds(stream, position)));
}
