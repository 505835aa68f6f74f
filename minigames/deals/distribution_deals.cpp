#include "minigames/deals/distribution_deals.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "chaos/achievements.h"
#include "chaos/minigame_rewards.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/ini_file.h"
#include "core/input.h"
#include "core/patches.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "core/spawning.h"
#include "core/text_chain.h"
#include "core/vehicle_clearing.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/kept_entity.h"
#include "kit/pad_words.h"
#include "kit/pools.h"
#include "minigames/minigame_flags.h"
#include "minigames/minigame_steps.h"
#include "minigames/minigame_text.h"

DealsState g_Deals;

namespace {

constexpr uint32_t GuardA(int32_t deals) { return static_cast<uint32_t>(deals) ^ 0x6D2B79F5u; }
constexpr uint32_t GuardB(int32_t deals) { return static_cast<uint32_t>(deals) * 0xFFFFFFFDu + 0x1234u; }

static_assert(DealsState{}.guardA == GuardA(0) && DealsState{}.guardB == GuardB(0));
bool Ask(bool (*query)()) { return query != nullptr && query(); }

constexpr const char* kVanModelName = "mrwhoop";
constexpr const char* kSavePath = "Pandrel/Save.ini";
constexpr const char* kSaveSection = "Distribution";
constexpr double kIntroSeconds = 20.0, kIntroSkippableBelow = 15.0;
constexpr double kEndScreenSeconds = 10.0, kSaveSeconds = 3.0;
static_assert(DealsState{}.saveTimer == kSaveSeconds);  // the first frame after the load writes
constexpr float kCustomerRange = 15.0f, kServeRange = 6.0f;
constexpr double kServeSeconds = 5.0, kCustomerCallSeconds = 2.0;
constexpr float kParkedSpeed = 0.04f;
constexpr int32_t kDealPay = 15, kDealsPerStar = 5, kDealsPerReward = 5, kRewardSeconds = 60;
constexpr int kMaxEffectsBeforeVan = 10;
// The host ped creator of a mission's ped, the ped types of civilians.
constexpr uint8_t kMissionPed = 2;
constexpr int32_t kCivilianMale = 4, kCivilianFemale = 5;

struct VanSpot {
  float x, y, z, heading;
};
constexpr VanSpot kVanSpots[] = {
    {33.868f, -401.711f, 15.935f, 90.0f},    {-20.577f, -861.336f, 26.101f, 270.0f},
    {32.768f, -1245.646f, 25.935f, 180.0f},  {199.510f, -1512.224f, 25.935f, 25.0f},
    {-492.694f, -88.489f, 3.628f, 90.0f},    {-496.301f, 236.376f, 68.627f, 90.0f},
    {-1112.397f, -50.547f, 48.750f, 150.0f}, {842.458f, -204.312f, 4.713f, 85.0f},
    {1134.795f, -79.504f, 7.366f, 82.0f},    {1232.688f, -876.995f, 14.866f, 340.0f},
};

// A customer and the van are kept with their slots' id bytes: the game deletes peds and cars by itself (a respawn's
// clearing, its distant peds), and the next one at the same address is no customer.
struct Customer {
  KeptEntity ped;
  int32_t blip = -1;
  uint8_t declined = 0;  // declined, or died before the deal: never served
  uint8_t pending = 0;   // a buyer who has not completed a deal yet
  double waitTime = 0.0;
  double nearTime = 0.0;
};

// What one play of a variant starts afresh.
struct DealsPlay {
  KeptEntity van;
  std::vector<Customer> customers{};
  double intro = kIntroSeconds;
  bool controlTaken = false;   // the intro took the player's control and has not given it back
  bool vanHeld = false;        // the intro holds the van still and has not let it go
  bool vanLeftInLoad = false;  // a save loaded under the play: the van was of the world before it
};

// One variant's state and the few ways the two differ; its end screen and model outlive a play.
struct DealsGame {
  bool forced;
  const char* name;  // as a notice names it
  uint8_t& active;
  int32_t& deals;
  DealsPlay play{};
  int32_t vanModel = -1;
  double endScreenTime = 999.0;
  int32_t total = 0;

  void SetDeals(int32_t n) const { forced ? SetDistributionDeals(n) : SetDistributionMinigameDeals(n); }
  // Every mission fails while a play runs.
  void FailMissions() const { ScriptFailMission(name); }
};

DealsGame g_Forced{
    .forced = true, .name = "Forced Distribution", .active = g_Deals.forcedActive, .deals = g_Deals.forcedDeals};
DealsGame g_Minigame{
    .forced = false, .name = "Distribution Lite", .active = g_Deals.minigameActive, .deals = g_Deals.minigameDeals};

float DistanceToPlayer(HostAddr entity) {
  float distance = 0.0f;
  Distance(GetEntityPosition(entity), GetEntityPosition(GetLocalPlayerPed()), distance);
  return distance;
}

void RemoveBlip(Customer& customer) {
  if (customer.blip == -1) return;
  ScriptRemoveBlip(customer.blip);
  customer.blip = -1;
}

void ForgetCustomers(DealsGame& game) {
  for (Customer& customer : game.play.customers) RemoveBlip(customer);
  game.play.customers.clear();
}

// However a play ends, an intro that took the player's control gives it back: nothing of the game would, and he
// would stay frozen, proof against everything and ignored, every car undamageable.
void GiveControlBack(DealsGame& game) {
  if (!game.play.controlTaken) return;
  ScriptPlayerSetFlag(GetLocalPlayerIndex(), 1);
  game.play.controlTaken = false;
}

// The intro holds the van where it stands: the game has no command for it, but an automobile of infinite mass is
// pushed by nothing and stops at the end of each of its steps. Only the bit the intro set is cleared.
void HoldVanStill(DealsGame& game, bool hold) {
  const HostAddr van = game.play.van.Get();
  if (van == 0 || kVehicleKind.Read(van) != kVehicleKindAutomobile) {
    game.play.vanHeld = false;  // gone with the van
    return;
  }
  if (hold == game.play.vanHeld) return;
  const uint8_t flags = kVehicleFlags122.Read(van);
  kVehicleFlags122.Write(van, static_cast<uint8_t>(hold ? flags | kVehicleInfiniteMass : flags & ~kVehicleInfiniteMass));
  game.play.vanHeld = hold;
}

void ReleaseVan(DealsGame& game) {
  GiveControlBack(game);
  HoldVanStill(game, false);
  if (const HostAddr van = game.play.van.Get()) ScriptReleaseVehicle(van);
  game.play.van.Forget();
}

void StoreTotal(DealsGame& game) {
  if (game.deals > 0 || game.endScreenTime >= kEndScreenSeconds) game.total = game.deals;
  game.endScreenTime = 0.0;
}

void SpawnVan(DealsGame& game) {
  ReleaseVan(game);
  const VanSpot& spot = kVanSpots[RuntimeRand() % 10];
  const HostAddr van = SpawnVehicleAt(game.vanModel, spot.x, spot.y, spot.z, spot.heading, true);
  if (van == 0) return;
  // The car he leaves for the van goes, unless the game's own clearing would keep it (core/vehicle_clearing.h).
  if (const HostAddr left = PlayerVehicle(); left != 0 && TheGameWouldClear(left)) QueueVehicleForDeletion(left);
  TeleportPlayerXYZ(spot.x, spot.y, spot.z, false);
  ScriptWarpPedIntoVehicle(GetLocalPlayerPed(), van);
  game.play.van = KeptEntity(van);
  ScriptPedSetFlagB(van, 1);
  game.SetDeals(0);
}

void EnsureVan(DealsGame& game) {
  const HostAddr van = game.play.van.Get();
  if (van != 0 && GetEntityModelIndex(van) == game.vanModel) return;
  SpawnVan(game);
}

// The last play's van is left to the world, not released.
void Start(DealsGame& game) {
  GiveControlBack(game);
  ForgetCustomers(game);
  game.play = DealsPlay{};
  game.SetDeals(0);
  SpawnVan(game);
  game.FailMissions();
}

void WriteSave(bool active, bool everActive) {
  CIniFile save(kSavePath, true);  // the whole file, so that the other sections stay
  save.SelectSection(kSaveSection);
  save.SetValue("Active", active ? "1" : "0");
  save.SetValue("EverActive", everActive ? "1" : "0");
  save.Save();
}

void SwitchForcedEffectOff() {
  if (CChaosEffect* record = kForcedDistributionEffect.Record()) record->m_bEnabled = 0;
}

// ---- ends ----

void EndForcedDistribution() {
  ReleaseVan(g_Forced);
  StoreTotal(g_Forced);
  if (GetRequiredDistributionDeals() - g_Forced.deals < 10) UnlockAchievement("distribution_failed_near_50");
  SetDistributionDeals(0);
}

// The customers' blips go with the mode: left on the radar they would hold its traces for good.
void CompleteForcedDistribution() {
  g_Deals.forcedActive = 0;
  ForgetCustomers(g_Forced);
  StoreTotal(g_Forced);
  ReleaseVan(g_Forced);
  UnlockAchievement("distribution_50");
  WriteSave(false, true);
}

void EndDistributionMinigame() {
  ReleaseVan(g_Minigame);
  StoreTotal(g_Minigame);
  g_Deals.minigameActive = 0;
  ForgetCustomers(g_Minigame);
  if (const int32_t seconds = GetDistributionMinigameRewardSeconds(); seconds > 0) {
    char name[64];
    std::snprintf(name, sizeof name, "%d Distribution Deals", g_Deals.minigameDeals);
    OfferMinigameReward(seconds * 1000, name);
  }
  SetDistributionMinigameDeals(0);
}

void EndOnFailure(DealsGame& game) { game.forced ? EndForcedDistribution() : EndDistributionMinigame(); }

// ---- screens ----

void QueueDealsText(float x, float y, float scale, bool centred, const char* text) {
  const CTextLook look{.centre = static_cast<uint8_t>(centred), .modeC = static_cast<uint8_t>(!centred), .edgeB = 1};
  QueueText(look, x, y, static_cast<float>(scale * GetInverseAspectRatio()), scale, 255, text);
}

bool JokeLabels() { return IsJokeTextEnabled() && g_bSprocketjaw; }

// True while the last end's screen shows (it draws it).
bool DrawEndScreen(DealsGame& game) {
  game.endScreenTime += GetFrameSeconds();
  if (!(game.endScreenTime < kEndScreenSeconds)) return false;
  QueueDealsText(0.5f, 0.35f, 4.0f, true,
                 JokeLabels() ? "Cholos from up in the butt - from San Fierro, I think."
                              : LocaliseMinigameText("Distribution mission over", false));
  char line[160];
  std::snprintf(line, sizeof line, "%s: %d", LocaliseMinigameText("Total deals done", false), game.total);
  QueueDealsText(0.5f, 0.65f, 4.0f, true, line);
  return true;
}

void DrawLabels(const DealsGame& game) {
  const float x = static_cast<float>(1.0 - 0.1 * GetInverseAspectRatio());
  char line[160];
  if (game.forced) {
    if (JokeLabels())
      std::snprintf(line, sizeof line, "Butt Chonglers: %d/%d", game.deals, GetRequiredDistributionDeals());
    else
      std::snprintf(line, sizeof line, "%s: %d/%d", LocaliseMinigameText("Deals Done", false), game.deals,
                    GetRequiredDistributionDeals());
    QueueDealsText(x, 0.4f, 3.0f, false, line);
    QueueDealsText(x, 0.5f, 3.0f, false, "Mode: Forced");
    return;
  }
  if (JokeLabels())
    std::snprintf(line, sizeof line, "Butt Chonglers: %d", game.deals);
  else
    std::snprintf(line, sizeof line, "%s: %d", LocaliseMinigameText("Deals Done", false), game.deals);
  QueueDealsText(x, 0.4f, 3.0f, false, line);
  std::snprintf(line, sizeof line, "%s: %d", LocaliseMinigameText("Seconds of No Chaos", false),
                GetDistributionMinigameRewardSeconds());
  QueueDealsText(x, 0.5f, 3.0f, false, line);
}

void ShowIntroHint(const DealsGame& game) {
  char hint[200];
  if (game.play.intro > 15.0) {
    std::snprintf(hint, sizeof hint, "Use your Mr. Whoopee van to distribute Cherry Poppers product around Liberty City.");
  } else if (game.play.intro > 10.0) {
    std::snprintf(hint, sizeof hint, "The more transactions you make the more police attention you get.");
  } else if (game.play.intro > 5.0) {
    std::snprintf(hint, sizeof hint, "Park your van and press ~k~~VEHICLE_HORN~ to play the ice cream jingle to attract customers.");
  } else if (game.forced) {
    std::snprintf(hint, sizeof hint, "You must reach %d deals to proceed.", GetRequiredDistributionDeals());
  } else {
    std::snprintf(hint, sizeof hint, "Every 5 deals done will grant you an extra %d seconds of no chaos.",
                  kRewardSeconds);
  }
  ShowTimedMessage(LocaliseMinigameText(hint, true), 100);
}

// ---- customers ----

int32_t BuyChance(const DealsGame& game) {
  const int32_t deals = game.deals;
  const double hour = g_dDistributionPlaytime;
  int32_t chance = 95;
  if (deals > 3) chance = 75;
  if (deals >= 10 && (!game.forced || hour < 36000.0)) chance = 50;
  if (deals >= 25 && (!game.forced || hour < 18000.0)) chance = 25;
  if (game.forced ? deals >= 48 && hour < 10800.0 : deals >= 40) chance = 15;
  return chance;
}

bool IsCustomer(const DealsGame& game, HostAddr ped) {
  for (const Customer& customer : game.play.customers)
    if (customer.ped.Get() == ped) return true;
  return false;
}

void GatherCustomers(DealsGame& game) {
  const HostAddr player = GetLocalPlayerPed();
  PedPool().ForEach([&](HostAddr ped) {
    if (ped == player || kPedCreator.Read(ped) == kMissionPed || kPedInVehicle.Read(ped) != 0) return;
    const int32_t type = kPedType.Read(ped);
    if (type != kCivilianMale && type != kCivilianFemale) return;
    if (ScriptPedQueryB(ped) || IsCustomer(game, ped) || DistanceToPlayer(ped) > kCustomerRange) return;
    Customer customer;
    customer.ped = KeptEntity(ped);
    customer.pending = 1;
    customer.declined = RuntimeRand() % 100 > BuyChance(game);
    game.play.customers.push_back(customer);
  });
}

void RemoveGoneCustomers(DealsGame& game) {
  std::erase_if(game.play.customers, [](Customer& customer) {
    if (customer.ped.IsLive()) return false;
    RemoveBlip(customer);
    return true;
  });
}

void CompleteDeal(DealsGame& game, Customer& customer) {
  RemoveBlip(customer);
  ScriptPedCmdC(customer.ped.Get());
  ScriptReleasePed(customer.ped.Get());
  game.SetDeals(game.deals + 1);
  const HostAddr info = GetPlayerInfo(0);
  kPlayerInfoMoney.Write(info, kPlayerInfoMoney.Read(info) + kDealPay);
  if (CAchievement* record = FindAchievement("distribution_total_500")) {
    record->progress += 1.0;
    if (record->progress >= 500.0) UnlockAchievement("distribution_total_500");
    if (record->progress >= 1000.0) UnlockAchievement("distribution_total_1000");
    if (record->progress >= 2000.0) UnlockAchievement("distribution_total_2000");
  }
  if (game.deals % kDealsPerStar == 0) {
    const HostAddr wanted = kPedWanted.Read(GetLocalPlayerPed());
    if (wanted != 0) kSetWantedLevel(wanted, kWantedLevel.Read(wanted) + 1);
  }
  customer.pending = 0;
}

void CompleteDeals(DealsGame& game) {
  const double seconds = GetFrameSeconds();
  const HostAddr player = GetLocalPlayerPed();
  for (Customer& customer : game.play.customers) {
    const HostAddr ped = customer.ped.Get();
    if (!customer.pending || customer.declined || ped == 0) continue;
    if (ScriptPedQueryB(ped)) {
      RemoveBlip(customer);
      customer.declined = 1;
      continue;
    }
    const double before = customer.waitTime;
    customer.waitTime += seconds;
    if (std::floor(before / kCustomerCallSeconds) != std::floor(customer.waitTime / kCustomerCallSeconds)) {
      ScriptPedPairCmd(ped, player);
      if (customer.blip == -1) {
        customer.blip = ScriptPedGetValue(ped);
        ScriptBlipCmdA(customer.blip, 1);
        ScriptBlipCmdB(customer.blip, 2);
      }
    }
    if (DistanceToPlayer(ped) < kServeRange) customer.nearTime += seconds;
    if (customer.nearTime > kServeSeconds) CompleteDeal(game, customer);
  }
}

// ---- the frame ----

void LoadSaveOnce() {
  if (!g_Deals.loadPending || !CanChaosRunNow()) return;
  CIniFile save(kSavePath, true);
  if (save.HasSection(kSaveSection)) {
    if (save.GetValue("Active", "0") != "0" && !g_Deals.forcedActive) StartForcedDistribution();
    if (save.GetValue("EverActive", "0") != "0") {
      g_Deals.forcedEverActive = 1;
      SwitchForcedEffectOff();
    }
  }
  g_Deals.loadPending = false;
}

void SaveEveryFewSeconds() {
  if (g_Deals.loadPending) return;
  g_Deals.saveTimer += GetFrameSeconds();
  if (!(g_Deals.saveTimer > kSaveSeconds)) return;
  WriteSave(g_Deals.forcedActive != 0, g_Deals.forcedEverActive != 0);
  g_Deals.saveTimer = 0.0;
}

bool VanSpawnMustWait() {
  return IsPlayerWastedOrBusted() || CountActiveEffects(false, false, false) > kMaxEffectsBeforeVan ||
         Ask(g_Deals.queries.vanSpawnHeld);
}

// Whether the van or the player was lost this frame.
bool VanLost(const DealsGame& game) {
  const HostAddr van = game.play.van.Get();
  if (van == 0) return true;
  return ScriptIsDead(van) || !ScriptPedPairQuery(GetLocalPlayerPed(), van) || IsPlayerWastedOrBusted() ||
         Ask(g_Deals.queries.geoguessrRuns) || (game.forced && g_Deals.minigameActive);
}

bool MustWait(const DealsGame& game) {
  const HostAddr pad = GetLocalPlayerPad();
  return IsAnyMinigameActive() || kCameraIsBusy(kTheCamera.Addr()) || kCodePause.Read() != 0 ||
         kUserPause.Read() != 0 || (game.play.intro <= 0.0 && pad != 0 && kPadDisabledControls.Read(pad) != 0) ||
         Ask(g_Deals.queries.geoguessrRuns) || (game.forced && g_Deals.minigameActive) ||
         g_bMissionScriptsSuspended != 0;
}

bool SkipPressed() {
  // A press under the open trainer menu is the menu's (A is both its Enter and the game's cross).
  if (g_bInputWithheld) return false;
  const HostAddr pad = GetLocalPlayerPad();
  // The gas (cross) skips the intro.
  return pad != 0 && pad_words::Word(pad, pad_words::kGasOrSprint) != 0 &&
         pad_words::PreviousWord(pad, pad_words::kGasOrSprint) == 0;
}

void RunIntro(DealsGame& game) {
  game.play.intro -= GetFrameSeconds();
  if (game.play.intro < kIntroSkippableBelow && SkipPressed()) game.play.intro = 0.0;
  ShowIntroHint(game);
  ScriptPlayerSetFlag(GetLocalPlayerIndex(), game.play.intro <= 0.0);
  game.play.controlTaken = game.play.intro > 0.0;
  HoldVanStill(game, game.play.intro > 0.0);
}

void GuardAndReward() {
  if (g_Deals.tampered) return;
  if (!DistributionDealsIntact()) {
    g_Deals.tampered = 1;
    return;
  }
  const int32_t deals = g_Deals.forcedDeals;
  if (deals >= 10) UnlockAchievement("distribution_10");
  if (deals >= 25) UnlockAchievement("distribution_25");
  if (deals >= 40) UnlockAchievement("distribution_40");
  if (deals >= GetRequiredDistributionDeals()) CompleteForcedDistribution();
}

void Update(DealsGame& game) {
  if (game.vanModel == -1 && !FindModelIndexByName(kVanModelName, game.vanModel)) game.vanModel = -1;
  if (IsRhythmGameRunning()) return;
  if (game.forced) {
    LoadSaveOnce();
    SaveEveryFewSeconds();
  }
  if (!game.active) {
    GiveControlBack(game);  // a play switched off in its intro (its flag written) leaves him frozen otherwise
    DrawEndScreen(game);
    return;
  }
  if (DrawEndScreen(game)) return;
  if (game.play.vanLeftInLoad) {
    game.play.vanLeftInLoad = false;
    return EndOnFailure(game);
  }
  if (game.play.van.IsSet()) {
    if (VanLost(game)) return EndOnFailure(game);
  } else if (VanSpawnMustWait()) {
    return;
  }
  if (MustWait(game)) return;
  game.FailMissions();
  if (game.forced) EnsureVan(game);
  if (game.play.intro > 0.0) return RunIntro(game);
  const HostAddr van = game.play.van.Get();
  if (van == 0) return;
  if (kVehicleJingle.Read(van) != 0) {
    DrawLabels(game);
    const CVector3 speed = kit::Read<CVector3>(kEntityMoveSpeed.Addr(van));
    if (std::sqrt(speed.x * speed.x + speed.y * speed.y + speed.z * speed.z) < kParkedSpeed &&
        !Ask(g_Deals.queries.playerIgnored))
      GatherCustomers(game);
  }
  RemoveGoneCustomers(game);
  CompleteDeals(game);
  if (game.forced) GuardAndReward();
}

// The van, the customers and their blips go without a command; a play that had its van or the player's control ends
// at its next step as when the van is lost, which gives the control back: here the game is torn down, its player
// record cleared, and nothing may be sent.
void ForgetAtRestart(DealsGame& game) {
  game.play.customers.clear();
  if (!game.play.van.IsSet() && !game.play.controlTaken) return;
  game.play.van.Forget();
  game.play.vanHeld = false;
  game.play.vanLeftInLoad = true;
}

void HoldCamera(const DealsGame& game) {
  if (game.active && game.play.intro > 0.0 && !IsRhythmGameRunning()) kCameraQueryD(kTheCamera.Addr());
}

}  // namespace

void SetDistributionDeals(int32_t deals) {
  g_Deals.forcedDeals = deals;
  g_Deals.guardA = GuardA(deals);
  g_Deals.guardB = GuardB(deals);
}

void SetDistributionMinigameDeals(int32_t deals) { g_Deals.minigameDeals = deals; }

void AddDistributionDeals(int32_t deals) {
  SetDistributionDeals(g_Deals.forcedDeals + deals);
  SetDistributionMinigameDeals(g_Deals.minigameDeals + deals);
}

bool DistributionDealsIntact() {
  return g_Deals.guardA == GuardA(g_Deals.forcedDeals) && g_Deals.guardB == GuardB(g_Deals.forcedDeals);
}

int32_t GetRequiredDistributionDeals() {
  if (g_Deals.tampered) return std::numeric_limits<int32_t>::max();
  if (g_nDifficulty < 1) return 15;
  if (g_nDifficulty == 1) return 25;
  if (g_nDifficulty == 2) return 30;
  if (g_nDifficulty == 3) return 40;
  return 50;
}

bool IsForcedDistributionActive() { return g_Deals.forcedActive != 0; }
bool IsDistributionMinigameActive() { return g_Deals.minigameActive != 0; }
bool WasForcedDistributionEverActive() { return g_Deals.forcedEverActive != 0; }

int32_t GetDistributionDeals() {
  if (g_Deals.minigameActive) return g_Deals.minigameDeals;
  if (g_Deals.forcedActive) return g_Deals.forcedDeals;
  return 0;
}

bool HasOver9Deals() { return GetDistributionDeals() > 9; }
bool HasOver34Deals() { return GetDistributionDeals() > 34; }

int32_t GetDistributionMinigameRewardSeconds() {
  return g_Deals.minigameDeals / kDealsPerReward * kRewardSeconds;
}

void StartForcedDistribution() {
  g_Deals.forcedActive = 1;
  g_Deals.forcedEverActive = 1;
  SwitchForcedEffectOff();
  Start(g_Forced);
}

void StartDistributionMinigame() {
  g_Deals.minigameActive = 1;
  Start(g_Minigame);
}

void SetDistributionEffectQueries(const DistributionEffectQueries& queries) { g_Deals.queries = queries; }

void UpdateForcedDistribution() { Update(g_Forced); }
void UpdateDistributionMinigame() { Update(g_Minigame); }
void HoldForcedDistributionCamera() { HoldCamera(g_Forced); }
void ForgetDealsEntitiesAtRestart() {
  ForgetAtRestart(g_Forced);
  ForgetAtRestart(g_Minigame);
}
void HoldDistributionMinigameCamera() { HoldCamera(g_Minigame); }
