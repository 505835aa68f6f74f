/*
 * Swaps three holds and the player's health to the player's own values before a save, then brings
 * the held values back afterwards.
 */
#include "plugin/saves.h"

#include "core/host_holds.h"
#include "trainer/player_options.h"

void PutPlayersOwnForSave() {
  g_GameMinuteHold.PutOwnForSave();
  g_TimeScaleHold.PutOwnForSave();
  g_MaxWantedLevelHold.PutOwnForSave();
  PutOwnHealthForSave();
}

void PutHeldValuesBackAfterSave() {
  g_GameMinuteHold.PutHeldBackAfterSave();
  g_TimeScaleHold.PutHeldBackAfterSave();
  g_MaxWantedLevelHold.PutHeldBackAfterSave();
  PutOneHitKoHealthBackAfterSave();
}
