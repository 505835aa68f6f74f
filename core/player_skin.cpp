/*
 * Puts the name "player" back on model 0 and dresses the player, at once if the model is loaded,
 * otherwise in a later step. A single flag carries that wait from DressPlayerOnceLoaded to
 * ApplyPendingPlayerSkin, and a restart clears it.
 */
#include "core/player_skin.h"

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_streaming.h"

namespace {

constexpr char kPlayerModelName[] = "player";
constexpr int32_t kPlayerModel = 0;

bool g_bPlayerDressingWaits = false;

}  // namespace

bool IsPlayerModelRenamed() {
  int32_t model = -1;
  return !FindModelIndexByName(kPlayerModelName, model) || model != kPlayerModel;
}

bool RestorePlayerModelName() {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0 || !IsPlayerModelRenamed()) return true;
  // A failed request leaves the waiting flag as it was, so no later step repeats the request by
  // itself.
  if (!ScriptPedRequestSpecialModel(player, kPlayerModelName)) return false;
  kLoadRequestedModels(false);
  return DressPlayerOnceLoaded();
}

bool DressPlayerOnceLoaded() {
  // Set afresh on each call, so the step that finds the model loaded also ends the wait.
  g_bPlayerDressingWaits = !IsModelLoaded(kPlayerModel);
  if (!g_bPlayerDressingWaits) ScriptPedApplySpecialModel(GetLocalPlayerPed());
  return !g_bPlayerDressingWaits;
}

void ApplyPendingPlayerSkin() {
  if (g_bPlayerDressingWaits && GetLocalPlayerPed() != 0) DressPlayerOnceLoaded();
}

void ForgetPendingPlayerSkinAtRestart() { g_bPlayerDressingWaits = false; }
