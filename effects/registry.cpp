/*
 * Builds the tables of chaos effects when the program starts and holds them in two mutable global
 * arrays: a small one of records kept apart, and the main registry. Each row is data that ties a
 * display name to the start and tick callbacks of an effect family, with a duration, a phase and a
 * set of flags. Nothing here starts or ticks an effect; the callbacks are only stored as function
 * pointers, and a null pointer marks a step the effect doesn't have. The short constants exist so
 * that rows stay readable, and a small adapter lets trainer menu actions without parameters fit
 * the callback signature. A record's position in its array matters as much as its content, so rows
 * must keep their places.
 */
#include "effects/registry.h"

#include "chaos/scheduler.h"

#include "effects/camera_effects.h"
#include "effects/chaos_control.h"
#include "effects/control_effects.h"
#include "effects/entity_transforms.h"
#include "effects/griefer_jesus.h"
#include "effects/information_overlays.h"
#include "effects/minigame_launchers.h"
#include "effects/ped_pool_effects.h"
#include "effects/physics_effects.h"
#include "effects/player_gifts.h"
#include "effects/player_teleports.h"
#include "effects/player_vehicle_effects.h"
#include "effects/screen_filters.h"
#include "effects/screen_overlays.h"
#include "effects/text_hook.h"
#include "effects/traffic_swaps.h"
#include "effects/vehicle_pool_effects.h"
#include "effects/vehicle_spawners.h"
#include "effects/vehicle_wheels.h"
#include "effects/world_effects.h"
#include "trainer/menu_actions.h"

// Serves as a start callback that does no work while still being a real function, so a record
// holding it differs from one holding nullptr in any test for a start callback. "It's Raining Men"
// (row 407) uses it and leaves the work to ItsRainingMenTick. Replacing it with nullptr there
// would change what the record says, even though no work is lost. The parameter has no name
// because it isn't used. The function sits outside the unnamed namespace, so it keeps external
// linkage and can be used from other source files.
void EmptyEffectCallback(CChaosEffect*) {}

namespace {

// The phase used by every row without a tick, such as "Explode Car" or "Double Subs", and by many
// that do tick. The phase comes before the flags in a row, and both are plain integer constants,
// so the compiler may accept a row in which the two are swapped; check the order when editing. The
// family named in a group comment doesn't settle the phase: "Fake Lag" and "No HUD" stand under
// screen overlays and still use this one.
constexpr int32_t kPhaseGame = EFFECT_PHASE_PROCESS;
// Carried only by rows that have a tick. It isn't limited to the overlay families: "Need for
// Speed" (119), "Simon Says" (322) and "Mission Fail Timer" (383) use it as well. Rows that look
// like siblings can differ, so copy the phase from the exact row and not from its neighbour: "Ped
// Wallhack" (106) has this phase while "Car Wallhack" (268) has kPhaseGame, and "Invisible Cars"
// (233) has it while "Invisible Peds" (234) doesn't.
constexpr int32_t kPhaseHud = EFFECT_PHASE_HUD;
// Only some of the rows grouped under camera use this phase, for instance "Quake Pro" (98), "Low
// FOV" (99), "Flip Screen" (127) and "Tall Bois" (181). Others in the same family, such as "Shaky
// Hands" (149), "Australia Mode" (173) and "Free Camera" (254), are registered with kPhaseGame. A
// new camera effect therefore needs its phase chosen by when its tick has to run, not by the
// header its callback comes from.
constexpr int32_t kPhaseCamera = EFFECT_PHASE_CAMERA;
// This phase and kScreen are separate choices, and the rows show each without the other.
// "Negative" (151) has both; "Creepypasta Mode" (455) has this phase without kScreen; "Mirrored"
// (68) has kScreen but runs in kPhaseGame. Changing one of the two on a row doesn't imply changing
// the other.
constexpr int32_t kPhaseFilter = EFFECT_PHASE_FILTER;
// Used by the two zoom effects, "Zoomed Out Radar" (70) and "Zoomed In Radar" (367). Other effects
// that concern the radar, such as "Simplified Radar" (231) and the rows that create blips, are
// registered with kPhaseGame, so the subject of an effect isn't enough to pick this phase.
constexpr int32_t kPhaseRadar = EFFECT_PHASE_RADAR;
// Used by "W I D E T E X T", "ThinText" and "Text Physics" (361-363). The other rows grouped under
// text, among them "Pepega Text" (319), "Randomize All Text" (330), "UwUify" (341) and "Neko Text"
// (378), tick in kPhaseGame instead. Moving a row between the two groups changes the phase its
// tick is registered for, even though the callback signature stays the same and the compiler has
// nothing to object to.
constexpr int32_t kPhaseText = EFFECT_PHASE_TEXT;

// The flag bits the rows carry, by short names; a row's flags are a set of these.
constexpr uint32_t kOnHold = EFFECT_FLAG_ON_HOLD;
// Every row that has neither a start nor a tick carries this bit: "Double Subs", "Proportional
// Voting", "No Voting", "Least Voted Effect Wins", "Add One More Voting Option", "Disable Chaos
// UI" and "Nice". Such a record runs no code of its own, so what it changes has to come from code
// that looks at the record. Keep the bit when editing one of these rows. A tick doesn't rule it
// out: "30 Second Timer" (20) has both. Ordinary effects with a duration, such as "Earthquake" at
// 60000 ms, don't carry it.
constexpr uint32_t kTimed = EFFECT_FLAG_TIMED;
// Each row with this bit also carries kNoChatOrSubStart, for example "Buses Everywhere" (357),
// "Trigger Replay" (370) and "Taxi Bug (Taxis Everywhere)" (449). The pairing is made by hand in
// the rows: this bit doesn't bring the other two with it, so a new row that needs both
// restrictions has to name both constants. The reverse doesn't hold, as many rows have
// kNoChatOrSubStart alone.
constexpr uint32_t kUnstable = EFFECT_FLAG_UNSTABLE;
// The bit says nothing about the length of the effect, so the duration still has to be filled in.
// "Launch into Narnia" (447) combines it with 5000 ms, and "Start Random Mission" (369) with 30000
// ms. The records of the small separate table carry it too, together with kOnHold and kPersistent.
// It also appears on rows with only a start, such as "Create Large Radar Blip... somewhere" (442),
// and on rows with both callbacks, such as "Nothing" (4).
constexpr uint32_t kNoTimerBar = EFFECT_FLAG_NO_TIMER_BAR;
// Set on three rows: the two that create large radar blips somewhere (442 and 443) and "Teleport
// One Immortal Snail Jesus Somewhere Else" (446). Each of them has a start callback and no tick,
// so its work is done in one call and no per-tick work of one run can overlap that of another.
// Look at that first before giving the bit to a row that ticks, where callbacks of this kind may
// share state between runs.
constexpr uint32_t kCheatStacks = EFFECT_FLAG_CHEAT_STACKS;
// Rows take this bit either directly, as "DVD Screensaver" (2) and "Combo Time" (13) do, or
// through kNoChatOrSubStart, which already contains it. Used directly, it leaves kNoSubTrigger
// clear, so the two ways of starting are restricted separately. Joining the bits with | makes a
// repeat harmless: kNoChatOrSubStart | kNoChatCode has the same value as kNoChatOrSubStart. To
// lift only the chat restriction from a row with the combined constant, replace that constant with
// kNoSubTrigger and don't just delete it.
constexpr uint32_t kNoChatCode = EFFECT_FLAG_NO_CHAT_CODE;
// Independent of the bits that limit how an effect can be started. "Trigger a Disabled Effect"
// (23) has this bit together with kNoChatOrSubStart, which still leaves it open to votes. "Big
// Rigs Handling" (439) has this bit alone, and "Spawn Extreme Griefer Jesus" (427) joins it with
// kHardUp. Removing a start restriction from a row therefore doesn't touch its standing in a vote,
// and the other way round.
constexpr uint32_t kWinsVote = EFFECT_FLAG_WINS_VOTE;
// Only "Fake Crash" (9), "Proportional Voting" (16) and "Chat Controls Tetris" (448) name this bit
// without kNoChatCode; the other rows that have it get it through kNoChatOrSubStart. For those
// three the chat code isn't barred by the flags, so swapping in the combined constant for the sake
// of uniformity would take away one of their ways to start.
constexpr uint32_t kNoSubTrigger = EFFECT_FLAG_NO_SUB_TRIGGER;
// Found on "Add One Distribution Deal" (359), "Add Two Distribution Deals" (360) and "Forced
// Distribution" (454). The neighbouring "Reset Distribution Deals" (358) doesn't have it, so the
// group isn't uniform. It can be added to the other start limits: "Forced Distribution" carries
// kNoChatOrSubStart | kNoMenuTrigger | kExtremeUp, which bars the chat code, the subscription
// trigger and the menu at once and ties the row to a level as well.
constexpr uint32_t kNoMenuTrigger = EFFECT_FLAG_NO_MENU_TRIGGER;
// Carried by the whole of the small separate table and, in the main registry, by "Double Subs"
// (15), "Add One More Voting Option" (19), "30 Second Timer" (20) and "Cheat Code Voting" (21). It
// is separate from kTimed: "Cheat Code Voting" has this bit without kTimed, and "Proportional
// Voting" (16) has kTimed without this bit. Nor does it follow from a long duration, since
// "Sprocketjaw" (308) is set to 480000 ms with no flags at all.
constexpr uint32_t kPersistent = EFFECT_FLAG_PERSISTENT;
// The first of three level bits; a row has at most one of kMediumUp, kHardUp and kExtremeUp, and a
// row with none of them sets no lower level. Keep it that way: the bits would combine without any
// error from the compiler, but two minimum levels on one row have no clear meaning. Stronger
// variants often differ by this bit, as "Gravity Field" (113) has none while "Hyper Gravity Field"
// (282) carries it, and likewise "Floating Point Inaccuracy" (325) and its extreme form (327).
constexpr uint32_t kMediumUp = EFFECT_FLAG_MEDIUM_UP;
// Replaces kMediumUp on a row and isn't added to it: "Spawn Griefer Jesus" (426) has the medium
// bit, and "Spawn Extreme Griefer Jesus" (427) has this one instead. The display name is no guide
// to who carries it. "Minigame: Hardcore Pong" (431) and "Minigame: Hardcore Snake" (436) have it,
// but "Minigame: Hardcore Tetris" (433) doesn't, so read the row before assuming a level.
constexpr uint32_t kHardUp = EFFECT_FLAG_HARD_UP;
// The highest of the three level bits, set on "Reset Effect Cycle" (440) and "Forced Distribution"
// (454). The first of these has no other flag, so the level is the only limit its flags place on
// it, while the second is also closed to chat code, subscription trigger and menu.
constexpr uint32_t kExtremeUp = EFFECT_FLAG_EXTREME_UP;
// Works from the other end than the three level bits, as an exclusion and not a minimum, and no
// row combines it with one of them. It often marks the plain form of a pair whose harder form
// lacks it: "Minigame: Tetris" (432), "Minigame: Snake" (435) and "Minigame: Plants vs Zombies"
// (437) have it, and their hardcore counterparts don't. In the small separate table, the plain
// "Plants vs Zombies" record has it and the hardcore one doesn't. "Minigame: Pong" (430) shows
// that this isn't a general rule.
constexpr uint32_t kNotUltra = EFFECT_FLAG_NOT_ULTRA;
// Every row with this bit also carries kNoChatOrSubStart, but belonging to the frame-buffer filter
// group isn't enough to have it: "Murder GPU in cold blood" (393), "Low Res Gaming" (396) and
// "Creepypasta Mode" (455) stand there without it. It is found with both kPhaseFilter, as on
// "Purple" (278), and kPhaseGame, as on "Noire" (394). A new filter needs a deliberate choice of
// this bit as well as of its phase.
constexpr uint32_t kScreen = EFFECT_FLAG_SCREEN_EFFECT;
// The only flag here written as a number and not taken from an EFFECT_FLAG_ constant. 0x800000 is
// 1 << 23, so bit 23 is in use in these rows: a new flag given that same bit would at once be set
// on every row that carries this mark, from "Everyone Leaves All Vehicles" (36) to "Spawn Extreme
// Griefer Jesus" (427). Dropping it from a row changes the stored flag word, for example kMediumUp
// | kUnreadMark would become plain kMediumUp.
constexpr uint32_t kUnreadMark = 0x800000;  // carried by many rows, read by nothing; kept so the words stay whole

// Neither a chat cheat nor a subscription or the trigger key starts it; the draw and the votes still may.
constexpr uint32_t kNoChatOrSubStart = kNoChatCode | kNoSubTrigger;

// A few effects start with a menu action of the trainer, which takes no record.
template <void (*Action)()>
void MenuAction(CChaosEffect*) {
  // The action is a template argument, fixed at compile time, so each use becomes a separate
  // ordinary function with the callback signature, and no pointer to the action has to be stored
  // in the record. MenuAction<GivePlayerHealth>, for example, is a function that takes a
  // CChaosEffect* and calls GivePlayerHealth(). Putting the action itself in the row wouldn't
  // compile, because the function pointer types differ. Since the record is dropped, an action
  // wrapped this way can't see its duration or user value. In the table it fills only start slots,
  // so the action runs as a start step and not on every tick.
  Action();
}

// One row a record: duration ms, start, tick, display name, phase, flags (and, for two rows, user value 0
// and the chat-code override). Rows are never reordered: other instances rely on the order.
std::array<CChaosEffect, kCheatOnlyEffectCount> BuildCheatOnlyEffects() {
  // The outer braces initialise std::array and the inner ones the built-in array inside it. The
  // row count is checked in one direction only: more rows than kCheatOnlyEffectCount is a compile
  // error, while fewer would leave default records at the end with no name and no callbacks.
  // Change the count and the rows together. These records are separate from the launchers in the
  // main registry: "Guitar Hero" here ticks through GuitarHeroTick, whereas "Minigame: Guitar
  // Hero" (434) there has its own start and no tick.
  return {{
      {30000, nullptr, GuitarHeroTick, "Guitar Hero", kPhaseGame, kOnHold | kNoTimerBar | kPersistent},
      {30000, nullptr, PlantsVsZombiesTick, "Plants vs Zombies", kPhaseGame, kOnHold | kNoTimerBar | kPersistent | kNotUltra},
      {30000, nullptr, HardcorePlantsVsZombiesTick, "Hardcore Plants vs Zombies", kPhaseGame, kOnHold | kNoTimerBar | kPersistent},
  }};
}

// Group comments count rows from 1, but the array counts from 0: "Definitive Edition" is row 159
// and sits at index 158. Append new rows at the end and raise kRegistryEffectCount with them, as a
// shortfall leaves default records without a compile error. Display names aren't unique: "Steer
// Bias" is rows 85 and 86, "Hover Cars" 202 and 332. Handles are built from names, so a renamed
// row needs its handle changed too. Callbacks may be reused: StandstillTick is both start and tick
// of row 163, and SixStarWantedLevelStart is the tick of "Dead or Alive" (250).
std::array<CChaosEffect, kRegistryEffectCount> BuildEffectRegistry() {
  return {{
      // 1-12: screen overlays
      {30000, nullptr, PortraitModeTick, "Portrait Mode", kPhaseHud, kNoChatOrSubStart},
      {30000, DvdScreensaverStart, DvdScreensaverTick, "DVD Screensaver", kPhaseHud, kNoChatCode},
      {10000, nullptr, BlindTick, "Blind", kPhaseHud, kNoChatOrSubStart},
      {30000, NothingStart, NothingTick, "Nothing", kPhaseGame, kNoTimerBar},
      {10000, nullptr, FakeLagTick, "Fake Lag", kPhaseGame, 0},
      {30000, nullptr, AntiPortraitModeTick, "Anti-Portrait Mode", kPhaseHud, kNoChatOrSubStart},
      {60000, nullptr, SleepyModeTick, "Sleepy Mode", kPhaseHud, 0},
      {60000, nullptr, RainbowPlsTick, "RainbowPls", kPhaseHud, 0},
      {30000, FakeCrashStart, nullptr, "Fake Crash", kPhaseGame, kNoSubTrigger},
      {30000, nullptr, FourKRtxRealisticEnbSimulatorTick, "4K RTX Realistic ENB Simulator", kPhaseHud, kNoChatOrSubStart},
      {60000, nullptr, FadingOutTick, "Fading Out", kPhaseHud, kNoChatOrSubStart},
      {30000, nullptr, QuantVModeTick, "QuantV Mode", kPhaseHud, kNoChatCode},
      // 13-26: chaos control
      {10000, nullptr, ComboTimeTick, "Combo Time", kPhaseGame, kNoChatCode},
      {10000, nullptr, OmegaComboTimeTick, "OMEGA COMBO TIME", kPhaseGame, kNoChatCode | kWinsVote},
      {240000, nullptr, nullptr, "Double Subs", kPhaseGame, kTimed | kWinsVote | kPersistent},
      {30000, nullptr, nullptr, "Proportional Voting", kPhaseGame, kNoSubTrigger | kTimed},
      {30000, nullptr, nullptr, "No Voting", kPhaseGame, kNoChatOrSubStart | kTimed},
      {30000, nullptr, nullptr, "Least Voted Effect Wins", kPhaseGame, kNoChatOrSubStart | kTimed},
      {30000, nullptr, nullptr, "Add One More Voting Option", kPhaseGame, kTimed | kPersistent},
      {240000, nullptr, ThirtySecondTimerTick, "30 Second Timer", kPhaseGame, kTimed | kWinsVote | kPersistent},
      {30000, nullptr, CheatCodeVotingTick, "Cheat Code Voting", kPhaseHud, kNoChatCode | kWinsVote | kPersistent},
      {30000, ThreeRandomEffectsStart, nullptr, "3 Random Effects", kPhaseGame, kNoChatCode | kWinsVote},
      {30000, TriggerADisabledEffectStart, nullptr, "Trigger a Disabled Effect", kPhaseGame, kNoChatOrSubStart | kWinsVote},
      {30000, ClearActiveEffectsStart, nullptr, "Clear Active Effects", kPhaseGame, kNoChatOrSubStart},
      {30000, RefillActiveEffectTimersStart, nullptr, "Refill Active Effect Timers", kPhaseGame, kNoChatCode},
      {120000, nullptr, nullptr, "Disable Chaos UI", kPhaseGame, kNoChatOrSubStart | kTimed},
      // 27: world, time and missions
      {30000, FrameLimiterOffStart, FrameLimiterOffTick, "Frame Limiter Off", kPhaseGame, 0},
      // 28-29: physics
      {60000, nullptr, EarthquakeTick, "Earthquake", kPhaseGame, 0},
      {30000, InvertCurrentVelocityStart, nullptr, "Invert Current Velocity", kPhaseGame, 0},
      // 30: screen overlays
      {90000, nullptr, NoHudTick, "No HUD", kPhaseGame, 0},
      // 31: player and peds
      {60000, nullptr, OneBulletMagsTick, "One Bullet Mags", kPhaseGame, 0},
      // 32-34: vehicles
      {30000, SpawnDodoStart, nullptr, "Spawn Dodo", kPhaseGame, 0},
      {30000, nullptr, SpinningTrafficTick, "Spinning Traffic", kPhaseGame, 0},
      {60000, nullptr, FullySimulatedTrafficTick, "Fully Simulated Traffic", kPhaseGame, 0},
      // 35-47: player and peds
      {60000, nullptr, AimbotPedsTick, "Aimbot Peds", kPhaseGame, 0},
      {10000, nullptr, EveryoneLeavesAllVehiclesTick, "Everyone Leaves All Vehicles", kPhaseGame, kUnreadMark},
      {30000, nullptr, EveryoneIgnoresPlayerTick, "Everyone Ignores Player", kPhaseGame, 0},
      {60000, nullptr, ExplosivePedsTick, "Explosive Peds", kPhaseGame, 0},
      {30000, GiveEveryoneRpgsStart, nullptr, "Give Everyone RPGs", kPhaseGame, 0},
      {60000, nullptr, GodmodeForAllPedsTick, "Godmode for All Peds", kPhaseGame, 0},
      {30000, IgniteAllPedsStart, nullptr, "Ignite All Peds", kPhaseGame, 0},
      {30000, LaunchAllPedsStart, nullptr, "Launch All Peds", kPhaseGame, 0},
      {30000, ExplodeAllPedsStart, nullptr, "Explode All Peds", kPhaseGame, kMediumUp | kUnreadMark},
      {30000, DisarmAllPedsStart, nullptr, "Disarm All Peds", kPhaseGame, 0},
      {30000, nullptr, OneHitKoTick, "One Hit KO", kPhaseGame, kMediumUp},
      // ---- "Give Armor": the player's armour is full (100), the trainer's action.
      {30000, MenuAction<GivePlayerArmour>, nullptr, "Give Armor", kPhaseGame, 0},
      {30000, BankruptStart, nullptr, "Bankrupt", kPhaseGame, 0},
      // 48-49: controls
      {10000, nullptr, NoControlTick, "No Control", kPhaseGame, kUnreadMark},
      {10000, nullptr, ExitCurrentVehicleTick, "Exit Current Vehicle", kPhaseGame, kUnreadMark},
      // 50-61: player and peds
      {30000, GiveSniperRifleStart, nullptr, "Give Sniper Rifle", kPhaseGame, 0},
      {30000, GiveRpgStart, nullptr, "Give RPG", kPhaseGame, 0},
      {30000, GiveGrenadeStart, nullptr, "Give Grenade", kPhaseGame, 0},
      {30000, GiveMolotovStart, nullptr, "Give Molotov", kPhaseGame, 0},
      // ---- "Give Health": the player's health is full (100), the trainer's action.
      {30000, MenuAction<GivePlayerHealth>, nullptr, "Give Health", kPhaseGame, 0},
      {30000, GiveALotOfHealthStart, nullptr, "Give A LOT of health", kPhaseGame, 0},
      {30000, IgnitePlayerStart, nullptr, "Ignite Player", kPhaseGame, kMediumUp | kUnreadMark},
      {30000, LaunchPlayerStart, nullptr, "Launch Player", kPhaseGame, kUnreadMark},
      // ---- "Remove All Weapons": the player is left with his fists, the trainer's action.
      {30000, MenuAction<RemoveAllWeapons>, nullptr, "Remove All Weapons", kPhaseGame, kMediumUp},
      {30000, KillPlayerStart, nullptr, "Kill Player", kPhaseGame, kNoChatCode | kMediumUp | kUnreadMark},
      {30000, SixStarWantedLevelStart, nullptr, "6 Star Wanted Level", kPhaseGame, kMediumUp | kUnreadMark},
      {30000, ClearWantedLevelStart, nullptr, "Clear Wanted Level", kPhaseGame, 0},
      // 62-63: world, time and missions
      {15000, nullptr, SlowMoTick, "Slow-mo", kPhaseGame, kNoChatOrSubStart},
      {30000, nullptr, TimelapseTick, "Timelapse", kPhaseGame, 0},
      // 64: vehicles
      {30000, ExplodeCarStart, nullptr, "Explode Car", kPhaseGame, kMediumUp | kUnreadMark},
      // 65: controls
      {10000, nullptr, PedalToTheMetalTick, "Pedal to the Metal", kPhaseGame, 0},
      // 66-67: vehicles
      {30000, ExplodeOnFootStart, nullptr, "Explode On Foot", kPhaseGame, kMediumUp},
      {30000, SpawnRandomCarStart, nullptr, "Spawn Random Car", kPhaseGame, kNoChatOrSubStart},
      // 68: frame-buffer filters
      {30000, nullptr, MirroredTick, "Mirrored", kPhaseGame, kNoChatOrSubStart | kScreen},
      // 69: controls
      {90000, nullptr, NoSprintingTick, "No Sprinting", kPhaseGame, 0},
      // 70: screen overlays
      {60000, nullptr, ZoomedOutRadarTick, "Zoomed Out Radar", kPhaseRadar, 0},
      // 71: player and peds
      {30000, TeleportToNorthBlipStart, nullptr, "Teleport to north blip", kPhaseGame, kNoChatCode | kUnreadMark},
      // 72-75: physics
      {120000, nullptr, RelativeCarGravityTick, "Relative Car Gravity", kPhaseGame, 0},
      {60000, nullptr, ColliderIHardlyKnowHerTick, "Collider? I hardly know her", kPhaseGame, kNoChatOrSubStart | kUnstable},
      {30000, nullptr, NoCarGravityTick, "No Car Gravity", kPhaseGame, kUnreadMark},
      {30000, nullptr, NoGravityTick, "No Gravity", kPhaseGame, kUnreadMark},
      // 76-77: player and peds
      {30000, GiveEveryoneM4sStart, nullptr, "Give Everyone M4s", kPhaseGame, 0},
      {30000, GiveEveryoneSnipersStart, nullptr, "Give Everyone Snipers", kPhaseGame, 0},
      // 78: vehicles
      {30000, FixCarStart, nullptr, "Fix Car", kPhaseGame, 0},
      // 79: physics
      {30000, JumpForwardStart, nullptr, "Jump Forward", kPhaseGame, 0},
      // 80-82: player and peds
      {30000, GiveInfiniteAmmoStart, nullptr, "Give infinite ammo", kPhaseGame, 0},
      {30000, MillionaireStart, nullptr, "Millionaire", kPhaseGame, 0},
      {30000, VoidWarpStart, nullptr, "Void Warp", kPhaseGame, 0},
      // 83: chaos control
      {20000, nullptr, nullptr, "Nice", kPhaseGame, kTimed},
      // 84: player and peds
      {30000, SwitchToUnarmedStart, nullptr, "Switch to Unarmed", kPhaseGame, 0},
      // 85-87: controls
      {30000, nullptr, SteerBiasRightTick, "Steer Bias", kPhaseGame, 0},
      {30000, nullptr, SteerBiasLeftTick, "Steer Bias", kPhaseGame, 0},
      {30000, nullptr, DravenholtModeTick, "Dravenholt Mode", kPhaseGame, kUnreadMark},
      // 88: camera
      {120000, nullptr, TrackManiaCanyonCameraTick, "TrackMania Canyon Camera", kPhaseGame, 0},
      // 89: world, time and missions
      {20000, MissionFailedStart, nullptr, "Mission Failed", kPhaseGame, kMediumUp | kUnreadMark},
      // 90-91: vehicles
      {30000, RainingCarsStart, nullptr, "Raining Cars", kPhaseGame, kUnreadMark},
      {30000, SetCarOnFireStart, nullptr, "Set Car on Fire", kPhaseGame, 0},
      // 92: player and peds
      {30000, nullptr, InaccuratePedsTick, "Inaccurate Peds", kPhaseGame, 0},
      // 93-95: world, time and missions
      {30000, FourTwentyAmStart, nullptr, "4:20AM", kPhaseGame, 0},
      {30000, FourTwentyPmStart, nullptr, "4:20PM", kPhaseGame, 0},
      {30000, nullptr, GameSpeedupTick, "Game Speedup", kPhaseGame, 0},
      // 96: vehicles
      {30000, CarSpeedupStart, nullptr, "Car Speedup", kPhaseGame, kUnreadMark},
      // 97: player and peds
      {30000, TakeDamageStart, nullptr, "Take Damage", kPhaseGame, 0},
      // 98-99: camera
      {60000, nullptr, QuakeProTick, "Quake Pro", kPhaseCamera, 0},
      {30000, nullptr, LowFovTick, "Low FOV", kPhaseCamera, 0},
      // 100-103: player and peds
      {30000, nullptr, AirbreakTick, "Airbreak", kPhaseGame, 0},
      {60000, nullptr, GodmodeTick, "Godmode", kPhaseGame, 0},
      {60000, nullptr, StickyOneStarWantedLevelTick, "Sticky 1 Star Wanted Level", kPhaseGame, 0},
      {30000, RemoveArmorStart, nullptr, "Remove Armor", kPhaseGame, 0},
      // 104: camera
      {30000, ResetCameraStart, nullptr, "Reset Camera", kPhaseGame, 0},
      // 105: vehicles
      {30000, SetAllCarsOnFireStart, nullptr, "Set all Cars on Fire", kPhaseGame, 0},
      // 106: information overlays
      {30000, nullptr, PedWallhackTick, "Ped Wallhack", kPhaseHud, 0},
      // 107-109: player and peds
      {30000, TeleportToAirportStart, nullptr, "Teleport to Airport", kPhaseGame, kNoChatCode | kMediumUp | kUnreadMark},
      {120000, nullptr, NeverTiredTick, "Never Tired", kPhaseGame, 0},
      {30000, TeleportToHeavenStart, nullptr, "Teleport to Heaven", kPhaseGame, kNoChatCode | kMediumUp | kUnreadMark},
      // 110-112: vehicles
      {30000, BurstAllCarsTyresStart, nullptr, "Burst All Cars' Tyres", kPhaseGame, 0},
      {30000, nullptr, BeybladesTick, "Beyblades", kPhaseGame, kUnreadMark},
      {30000, nullptr, HonkBoostingTick, "Honk Boosting", kPhaseGame, 0},
      // 113: physics
      {30000, nullptr, GravityFieldTick, "Gravity Field", kPhaseGame, kUnreadMark},
      // 114: world, time and missions
      {30000, RollCreditsStart, nullptr, "Roll Credits", kPhaseGame, 0},
      // 115: physics
      {60000, nullptr, ForcefieldTick, "Forcefield", kPhaseGame, 0},
      // 116-118: controls
      {30000, nullptr, DisableLeftRightMovementTick, "Disable Left/Right Movement", kPhaseGame, 0},
      {30000, nullptr, DisableForwardBackwardsMovementTick, "Disable Forward/Backwards Movement", kPhaseGame, kUnreadMark},
      {30000, nullptr, ForceAccelerationTick, "Force Acceleration", kPhaseGame, 0},
      // 119: vehicles
      {30000, nullptr, NeedForSpeedTick, "Need for Speed", kPhaseHud, kMediumUp | kUnreadMark},
      // 120-126: controls
      {30000, nullptr, ForcedWalkTick, "Forced Walk", kPhaseGame, 0},
      {30000, nullptr, ForcedShootTick, "Forced Shoot", kPhaseGame, 0},
      {30000, nullptr, ForcedAimTick, "Forced Aim", kPhaseGame, 0},
      {30000, nullptr, ForcedLookBehindTick, "Forced Look Behind", kPhaseGame, 0},
      {60000, nullptr, DisableShootingTick, "Disable Shooting", kPhaseGame, 0},
      {60000, nullptr, DisableAimingTick, "Disable Aiming", kPhaseGame, 0},
      {120000, nullptr, DisableLookBehindTick, "Disable Look Behind", kPhaseGame, 0},
      // 127: camera
      {60000, nullptr, FlipScreenTick, "Flip Screen", kPhaseCamera, 0},
      // 128: controls
      {60000, nullptr, DisableBrakesTick, "Disable Brakes", kPhaseGame, 0},
      // 129: vehicles
      {30000, ExplodeRandomCarStart, nullptr, "Explode Random Car", kPhaseGame, 0},
      // 130: player and peds
      {60000, PacifistStart, PacifistTick, "Pacifist", kPhaseGame, 0},
      // 131: frame-buffer filters
      {60000, nullptr, TryhardModeTick, "Tryhard Mode", kPhaseFilter, kNoChatOrSubStart | kScreen},
      // 132-134: camera
      {120000, nullptr, ItsEasierToAimTheySaidTick, "It's easier to aim, they said", kPhaseCamera, 0},
      {30000, nullptr, IsItEasierToAimYetTick, "Is it easier to aim yet?", kPhaseCamera, 0},
      {30000, nullptr, NightmareFuelTick, "Nightmare fuel", kPhaseCamera, 0},
      // 135: world, time and missions
      {30000, SaveMenuStart, nullptr, "Save Menu", kPhaseGame, 0},
      // 136: player and peds
      {30000, OnePercentChanceOfDeathStart, nullptr, "1% chance of death", kPhaseGame, kUnreadMark},
      // 137: vehicles
      {60000, nullptr, LockAllCarsTick, "Lock all Cars", kPhaseGame, 0},
      // 138: controls
      {60000, nullptr, VehicleComedyControlsTick, "Vehicle Comedy Controls", kPhaseGame, kOnHold},
      // 139-140: camera
      {30000, nullptr, GoodLuckTick, "Good luck", kPhaseCamera, kUnreadMark},
      {30000, nullptr, JelloTick, "Jell-o", kPhaseCamera, 0},
      // 141: world, time and missions
      {30000, ClearWeatherStart, nullptr, "Clear Weather", kPhaseGame, 0},
      // 142: camera
      {30000, ChangeCameraStart, nullptr, "Change Camera", kPhaseGame, 0},
      // 143: frame-buffer filters
      {60000, nullptr, MirroredWorldTick, "Mirrored World", kPhaseGame, kNoChatOrSubStart | kScreen},
      // 144-145: controls
      {30000, nullptr, FaultyGasPedalTick, "Faulty Gas Pedal", kPhaseGame, 0},
      {30000, nullptr, HalfBrakesTick, "Half Brakes", kPhaseGame, 0},
      // 146: vehicles
      {30000, RandomCarColorStart, nullptr, "Random Car Color", kPhaseGame, 0},
      // 147-148: physics
      {60000, nullptr, X2GravityTick, "X2 Gravity", kPhaseGame, 0},
      {30000, nullptr, X10GravityTick, "X10 Gravity", kPhaseGame, 0},
      // 149: camera
      {120000, nullptr, ShakyHandsTick, "Shaky Hands", kPhaseGame, 0},
      // 150: controls
      {30000, nullptr, MirroredControlsTick, "Mirrored Controls", kPhaseGame, 0},
      // 151-152: frame-buffer filters
      {60000, nullptr, NegativeTick, "Negative", kPhaseFilter, kNoChatOrSubStart | kScreen},
      {60000, nullptr, VirtualBoyTick, "Virtual Boy", kPhaseFilter, kNoChatOrSubStart | kScreen},
      // 153-154: vehicles
      {30000, SpawnRhinoStart, nullptr, "Spawn Rhino", kPhaseGame, kMediumUp | kUnreadMark},
      {120000, nullptr, PhantomTrafficTick, "Phantom Traffic", kPhaseGame, 0},
      // 155: world, time and missions
      {60000, nullptr, FullbrightTick, "Fullbright", kPhaseGame, 0},
      // 156: vehicles
      {120000, nullptr, HydraulicsTick, "Hydraulics", kPhaseGame, 0},
      // 157: physics
      {10000, nullptr, AlienRayTick, "Alien Ray", kPhaseGame, kUnreadMark},
      // 158-159: vehicles
      {400, SpawnRhinoQuestionStart, SpawnRhinoQuestionTick, "Spawn Rhino?", kPhaseGame, kMediumUp | kUnreadMark},
      {60000, DefinitiveEditionStart, DefinitiveEditionTick, "Definitive Edition", kPhaseGame, kUnreadMark},
      // 160: player and peds
      {30000, ISaidSomethingNiceNotExpensiveStart, nullptr, "I said something nice, not expensive", kPhaseGame, 0},
      // 161-166: world, time and missions
      {60000, nullptr, SuperhotTick, "SUPERHOT", kPhaseGame, kNoChatOrSubStart | kUnreadMark},
      {10000, nullptr, FeskaModeTick, "Feska Mode", kPhaseGame, kNoChatOrSubStart},
      {200, StandstillTick, StandstillTick, "Standstill", kPhaseGame, kNoChatOrSubStart},
      {120000, nullptr, NoWaterTick, "No Water", kPhaseGame, 0},
      {240000, nullptr, NoVisibleWaterTick, "No Visible Water", kPhaseGame, 0},
      {120000, nullptr, NoWaterCollisionTick, "No Water Collision", kPhaseGame, 0},
      // 167: physics
      {5000, LiftMeUpStart, LiftMeUpTick, "Lift Me Up", kPhaseGame, kUnreadMark},
      // 168: vehicles
      {60000, nullptr, Juiced2DsTick, "Juiced 2 DS", kPhaseGame, 0},
      // 169-171: physics
      {30000, nullptr, BouncyCarsTick, "Bouncy Cars", kPhaseGame, kUnreadMark},
      {30000, nullptr, SlightlyBouncyCarsTick, "Slightly Bouncy Cars", kPhaseGame, kUnreadMark},
      {10000, nullptr, VeryBouncyCarsTick, "Very Bouncy Cars", kPhaseGame, kUnreadMark},
      // 172: information overlays
      {60000, nullptr, TooMuchInformationTick, "Too Much Information", kPhaseHud, 0},
      // 173: camera
      {30000, nullptr, AustraliaModeTick, "Australia Mode", kPhaseGame, kMediumUp | kUnreadMark},
      // 174-176: vehicles
      {30000, StopStart, nullptr, "Stop", kPhaseGame, 0},
      {30000, nullptr, WrongWayTick, "Wrong Way", kPhaseGame, 0},
      {15000, nullptr, LetItRipTick, "LET IT RIP", kPhaseGame, kUnreadMark},
      // 177-179: physics
      {30000, nullptr, PinballTick, "Pinball", kPhaseGame, 0},
      {15000, nullptr, PhysicsHaveLeftTheChatTick, "Physics have left the chat", kPhaseGame, kUnreadMark},
      {30000, GrugSmashStart, nullptr, "GRUG SMASH", kPhaseGame, kUnreadMark},
      // 180: world, time and missions
      {30000, RandomWeatherStart, nullptr, "Random Weather", kPhaseGame, 0},
      // 181: camera
      {60000, nullptr, TallBoisTick, "Tall Bois", kPhaseCamera, 0},
      // 182: vehicles
      {30000, YouveBeenStruckByStart, nullptr, "You've been struck by", kPhaseGame, 0},
      // 183: camera
      {30000, nullptr, PiracyTick, "Piracy", kPhaseGame, kUnreadMark},
      // 184: physics
      {30000, nullptr, PacketLossTick, "Packet Loss", kPhaseGame, kUnreadMark},
      // 185: world, time and missions
      {30000, OnMission0Start, nullptr, "On-Mission 0", kPhaseGame, kNotUltra},
      // 186-187: vehicles
      {60000, nullptr, VehicleOhkoTick, "Vehicle OHKO", kPhaseGame, kMediumUp | kUnreadMark},
      {60000, nullptr, GlobalVehicleOhkoTick, "Global Vehicle OHKO", kPhaseGame, kMediumUp | kUnreadMark},
      // 188-225: entity transforms
      {60000, nullptr, PaperMarioTick, "Paper Mario", kPhaseGame, 0},
      {60000, nullptr, LargePlayerTick, "Large Player", kPhaseGame, 0},
      {60000, nullptr, TinyPlayerTick, "Tiny Player", kPhaseGame, 0},
      {60000, nullptr, WidePlayerTick, "Wide Player", kPhaseGame, 0},
      {60000, nullptr, VeryWidePlayerTick, "Very Wide Player", kPhaseGame, 0},
      {60000, nullptr, TallPlayerTick, "Tall Player", kPhaseGame, 0},
      {60000, nullptr, LongPlayerTick, "Long Player", kPhaseGame, 0},
      {60000, FlatPlayerStart, FlatPlayerTick, "Flat Player", kPhaseGame, 0},
      {60000, nullptr, ReversePlayerTick, "Reverse Player", kPhaseGame, 0},
      {60000, nullptr, FlippedPlayerTick, "Flipped Player", kPhaseGame, 0},
      {60000, RollingPlayerStart, RollingPlayerTick, "Rolling Player", kPhaseGame, 0},
      {60000, nullptr, SpinningPlayerTick, "Spinning Player", kPhaseGame, 0},
      {60000, nullptr, BigCarsTick, "Big Cars", kPhaseGame, 0},
      {60000, nullptr, TinyCarsTick, "Tiny Cars", kPhaseGame, 0},
      {60000, nullptr, HoverCarsScaleTick, "Hover Cars", kPhaseGame, 0},
      {60000, nullptr, PaperCarsTick, "Paper Cars", kPhaseGame, 0},
      {60000, nullptr, WideCarsTick, "Wide Cars", kPhaseGame, 0},
      {60000, nullptr, VeryWideCarsTick, "Very Wide Cars", kPhaseGame, 0},
      {60000, nullptr, TallCarsTick, "Tall Cars", kPhaseGame, 0},
      {60000, nullptr, LongCarsTick, "Long Cars", kPhaseGame, 0},
      {60000, nullptr, ReverseCarsTick, "Reverse Cars", kPhaseGame, 0},
      {60000, nullptr, FlippedCarsTick, "Flipped Cars", kPhaseGame, 0},
      {60000, FlatCarsStart, FlatCarsTick, "Flat Cars", kPhaseGame, 0},
      {60000, nullptr, ChonkyCarsTick, "C H O N K Y Cars", kPhaseGame, 0},
      {60000, nullptr, RollingCarsTick, "Rolling Cars", kPhaseGame, 0},
      {60000, nullptr, SpinningCarsTick, "Spinning Cars", kPhaseGame, 0},
      {60000, nullptr, PaperPedsTick, "Paper Peds", kPhaseGame, 0},
      {60000, nullptr, LargePedsTick, "Large Peds", kPhaseGame, 0},
      {60000, nullptr, TinyPedsTick, "Tiny Peds", kPhaseGame, 0},
      {60000, nullptr, WidePedsTick, "Wide Peds", kPhaseGame, 0},
      {60000, nullptr, VeryWidePedsTick, "Very Wide Peds", kPhaseGame, 0},
      {60000, nullptr, TallPedsTick, "Tall Peds", kPhaseGame, 0},
      {60000, nullptr, LongPedsTick, "Long Peds", kPhaseGame, 0},
      {60000, nullptr, FlatPedsTick, "Flat Peds", kPhaseGame, 0},
      {60000, nullptr, ReversePedsTick, "Reverse Peds", kPhaseGame, 0},
      {60000, nullptr, FlippedPedsTick, "Flipped Peds", kPhaseGame, 0},
      {60000, nullptr, RollingPedsTick, "Rolling Peds", kPhaseGame, 0},
      {60000, nullptr, SpinningPedsTick, "Spinning Peds", kPhaseGame, 0},
      // 226: world, time and missions
      {30000, NewGameTfStart, nullptr, "New Game :tf:", kPhaseGame, kNoChatOrSubStart | kHardUp | kUnreadMark},
      // 227-228: controls
      {30000, nullptr, CrazySteeringTick, "Crazy Steering", kPhaseGame, 0},
      {30000, nullptr, InvertedSteeringTick, "Inverted Steering", kPhaseGame, 0},
      // 229: camera
      {120000, nullptr, TrackManiaStadiumCameraTick, "TrackMania Stadium Camera", kPhaseGame, 0},
      // 230-231: screen overlays
      {90000, nullptr, FuckUpWorldTick, "Fuck Up World", kPhaseGame, 0},
      {30000, SimplifiedRadarStart, SimplifiedRadarTick, "Simplified Radar", kPhaseGame, 0},
      // 232-234: world, time and missions
      {60000, nullptr, NoSkyTick, "No Sky", kPhaseGame, 0},
      {30000, nullptr, InvisibleCarsTick, "Invisible Cars", kPhaseHud, 0},
      {30000, nullptr, InvisiblePedsTick, "Invisible Peds", kPhaseGame, 0},
      // 235: vehicles
      {30000, nullptr, YouControlEveryCarTick, "You Control Every Car", kPhaseGame, kNoChatOrSubStart | kUnstable},
      // 236: world, time and missions
      {240000, MobileRadioStart, MobileRadioTick, "Mobile Radio", kPhaseGame, 0},
      // 237: player and peds
      {30000, IKnowAPlaceAtTheEdgeOfTheRedLightDistrictStart, nullptr, "I know a place at the edge of the Red Light District", kPhaseGame, kNoChatCode | kMediumUp},
      // 238-239: vehicles
      {120000, nullptr, BadFlyingCarsTick, "Bad Flying Cars", kPhaseGame, 0},
      {30000, GiveRandomCarABombStart, nullptr, "Give Random Car a Bomb", kPhaseGame, 0},
      // 240-241: world, time and missions
      {120000, nullptr, ItsBrightInHereTick, "It's bright in here", kPhaseGame, 0},
      {120000, nullptr, PartyTimeTick, "Party Time", kPhaseGame, 0},
      // 242: vehicles
      {60000, nullptr, WheelsOnlyPleaseTick, "WHEELSONLYPLEASE", kPhaseGame, 0},
      // 243: world, time and missions
      {60000, nullptr, SuperLodsTick, "SuperLODs", kPhaseGame, 0},
      // 244: camera
      {120000, nullptr, AimPunchTick, "Aim Punch", kPhaseGame, 0},
      // 245: world, time and missions
      {30000, PauseStart, nullptr, "Pause", kPhaseGame, 0},
      // 246: player and peds
      // ---- "Weapons Pack": the player gets every weapon with full ammo, the trainer's action.
      {30000, MenuAction<GiveAllWeapons>, nullptr, "Weapons Pack", kPhaseGame, 0},
      // 247-249: vehicles
      {30000, nullptr, GiveCarABombTick, "Give Car a Bomb", kPhaseGame, 0},
      {30000, nullptr, OnePercentChanceOfEngineDamageTick, "1% chance of engine damage", kPhaseGame, kOnHold},
      {30000, nullptr, OnePercentChanceOfExplodeCarTick, "1% chance of Explode Car", kPhaseGame, kOnHold},
      // 250: player and peds
      {30000, nullptr, SixStarWantedLevelStart, "Dead or Alive", kPhaseGame, kMediumUp | kUnreadMark},
      // 251-252: vehicles
      {30000, BurstCarTyresStart, nullptr, "Burst Car Tyres", kPhaseGame, 0},
      {30000, PopOneTireStart, nullptr, "Pop One Tire", kPhaseGame, 0},
      // 253: player and peds
      {30000, CanYaTakeThisPieceStart, nullptr, "Can ya take this piece?", kPhaseGame, 0},
      // 254: camera
      {30000, nullptr, FreeCameraTick, "Free Camera", kPhaseGame, 0},
      // 255-259: vehicles
      {30000, EuroTruckSimulatorStart, nullptr, "Euro Truck Simulator", kPhaseGame, kUnreadMark},
      {5000, nullptr, RipHarderTick, "RIP HARDER", kPhaseGame, kOnHold | kMediumUp | kUnreadMark},
      {20000, nullptr, CruiseControlTick, "Cruise Control", kPhaseGame, kOnHold},
      {30000, YellowCarStart, nullptr, "YELLOW CAR", kPhaseGame, kUnreadMark},
      {20000, nullptr, TeslaModeTick, "Tesla Mode", kPhaseGame, kOnHold | kUnreadMark},
      // 260-264: world, time and missions
      {30000, ThunderstormStart, nullptr, "Thunderstorm", kPhaseGame, 0},
      {30000, nullptr, NoTrafficTick, "No Traffic", kPhaseGame, kUnreadMark},
      {30000, nullptr, OhGodWhatHaveYouDoneTick, "Oh god what have you done", kPhaseGame, kUnreadMark},
      {30000, DaytimeStart, nullptr, "Daytime", kPhaseGame, 0},
      {30000, NighttimeStart, nullptr, "Nighttime", kPhaseGame, 0},
      // 265: controls
      {5000, nullptr, HandbrakeTick, "Handbrake", kPhaseGame, kOnHold},
      // 266-267: text
      {90000, nullptr, ShoutoutsToQuillarboTick, "Shoutouts to Quillarbo", kPhaseGame, 0},
      {90000, nullptr, TransRightsTick, "Trans Rights", kPhaseGame, 0},
      // 268: information overlays
      {30000, nullptr, CarWallhackTick, "Car Wallhack", kPhaseGame, 0},
      // 269: physics
      {60000, nullptr, EarthquakeWhileSomeonesPlayingDubstepTick, "Earthquake while someone's playing dubstep", kPhaseGame, kUnreadMark},
      // 270-271: controls
      {30000, nullptr, LockMouseAndRightStickTick, "Lock Mouse & Right Stick", kPhaseGame, 0},
      {30000, nullptr, NoSteeringTick, "No Steering", kPhaseGame, kUnreadMark},
      // 272-273: vehicles
      {45000, nullptr, HalfSteeringTick, "Half Steering", kPhaseGame, 0},
      {30000, nullptr, ReverseGearTick, "Reverse Gear", kPhaseGame, 0},
      // 274: player and peds
      {60000, nullptr, NeverWantedTick, "Never Wanted", kPhaseGame, 0},
      // 275: vehicles
      {240000, nullptr, UnlockAllCarsTick, "Unlock All Cars", kPhaseGame, 0},
      // 276: frame-buffer filters
      {60000, nullptr, ColorsTick, "Colors", kPhaseFilter, kNoChatOrSubStart | kScreen},
      // 277: vehicles
      {30000, LaunchAllCarsStart, nullptr, "Launch All Cars", kPhaseGame, kUnreadMark},
      // 278: frame-buffer filters
      {60000, nullptr, PurpleTick, "Purple", kPhaseFilter, kNoChatOrSubStart | kScreen},
      // 279: vehicles
      {30000, nullptr, RandomTirePoppingTick, "Random Tire Popping", kPhaseGame, 0},
      // 280: player and peds
      {30000, KillAllCopsStart, nullptr, "Kill All Cops", kPhaseGame, 0},
      // 281: world, time and missions
      {30000, nullptr, RandomGameSpeedTick, "Random Game Speed", kPhaseGame, 0},
      // 282: physics
      {30000, nullptr, HyperGravityFieldTick, "Hyper Gravity Field", kPhaseGame, kMediumUp | kUnreadMark},
      // 283-295: entity transforms
      {30000, nullptr, PaperBuildingsTick, "Paper Buildings", kPhaseGame, 0},
      {30000, nullptr, BigBuildingsTick, "Big Buildings", kPhaseGame, 0},
      {30000, nullptr, TinyBuildingsTick, "Tiny Buildings", kPhaseGame, 0},
      {30000, nullptr, WideBuildingsTick, "Wide Buildings", kPhaseGame, 0},
      {30000, nullptr, VeryWideBuildingsTick, "Very Wide Buildings", kPhaseGame, 0},
      {30000, nullptr, TallBuildingsTick, "Tall Buildings", kPhaseGame, 0},
      {30000, nullptr, LongBuildingsTick, "Long Buildings", kPhaseGame, 0},
      {30000, nullptr, FlatBuildingsTick, "Flat Buildings", kPhaseGame, 0},
      {30000, nullptr, ReverseBuildingsTick, "Reverse Buildings", kPhaseGame, 0},
      {30000, nullptr, FlippedBuildingsTick, "Flipped Buildings", kPhaseGame, 0},
      {30000, nullptr, SidewaysBuildingsTick, "Sideways Buildings", kPhaseGame, 0},
      {30000, nullptr, RollingBuildingsTick, "Rolling Buildings", kPhaseGame, 0},
      {30000, nullptr, SpinningBuildingsTick, "Spinning Buildings", kPhaseGame, 0},
      // 296-297: camera
      {60000, nullptr, Gta2Tick, "GTA 2", kPhaseGame, 0},
      {30000, nullptr, GtaMinus2Tick, "GTA -2", kPhaseGame, 0},
      // 298: player and peds
      {60000, nullptr, NoShootingAllowedTick, "No Shooting Allowed", kPhaseGame, kMediumUp},
      // 299-301: world, time and missions
      {30000, nullptr, NoDrawDistanceTick, "No Draw Distance?", kPhaseGame, 0},
      {30000, nullptr, LowDrawDistanceTick, "Low Draw Distance", kPhaseGame, 0},
      {30000, nullptr, NoFogTick, "No Fog", kPhaseGame, 0},
      // 302: entity transforms
      {90000, nullptr, FloatAboveCarsTick, "Float Above Cars", kPhaseGame, 0},
      // 303-304: player and peds
      {30000, TeleportToRandomVehicleStart, nullptr, "Teleport to Random Vehicle", kPhaseGame, kNoChatCode},
      {30000, GiveEveryoneRandomWeaponsStart, nullptr, "Give Everyone Random Weapons", kPhaseGame, 0},
      // 305-307: vehicles
      {15000, nullptr, WheelsGoBrrTick, "Wheels go brr", kPhaseGame, kOnHold},
      {30000, WhydYouLeaveTheKeysUponTheStart, nullptr, "Why'd you leave the keys upon the", kPhaseGame, 0},
      {30000, NeedATaxiStart, nullptr, "Need a Taxi?", kPhaseGame, kMediumUp | kUnreadMark},
      // 308: text
      {480000, nullptr, SprocketjawTick, "Sprocketjaw", kPhaseGame, 0},
      // 309-315: entity transforms
      {60000, nullptr, TallWorldTick, "Tall World", kPhaseGame, 0},
      {60000, nullptr, TinyWorldTick, "Tiny World", kPhaseGame, 0},
      {60000, nullptr, VeryTallWorldTick, "Very Tall World", kPhaseGame, 0},
      {60000, nullptr, FlatWorldTick, "Flat World", kPhaseGame, 0},
      {60000, nullptr, WhereAmITick, "WHERE AM I?!?!", kPhaseGame, 0},
      {60000, nullptr, HelpTick, "help", kPhaseGame, 0},
      {60000, nullptr, WarpingWorldTick, "Warping World", kPhaseGame, 0},
      // 316-317: controls
      {60000, nullptr, BalloonPedalsTick, "Balloon Pedals", kPhaseGame, 0},
      {30000, nullptr, ParnixModeTick, "Parnix Mode", kPhaseGame, 0},
      // 318: entity transforms
      {60000, nullptr, LidlWorldTick, "Lidl World", kPhaseGame, 0},
      // 319: text
      {120000, nullptr, PepegaTextTick, "Pepega Text", kPhaseGame, 0},
      // 320: physics
      {45000, nullptr, StrongWindTick, "Strong Wind", kPhaseGame, kUnreadMark},
      // 321: entity transforms
      {30000, nullptr, WhichWayDoIGoAgainTick, "Which way do I go again?", kPhaseGame, 0},
      // 322: controls
      {30000, nullptr, SimonSaysTick, "Simon Says", kPhaseHud, kUnreadMark},
      // 323-325: physics
      {45000, nullptr, ReverseForcefieldTick, "Reverse Forcefield", kPhaseGame, kMediumUp | kUnreadMark},
      {30000, nullptr, MagnetCarsTick, "Magnet Cars", kPhaseGame, kMediumUp | kUnreadMark},
      {45000, nullptr, FloatingPointInaccuracyTick, "Floating Point Inaccuracy", kPhaseGame, kUnreadMark},
      // 326: controls
      {45000, nullptr, EightBitSteeringTick, "8 Bit Steering", kPhaseGame, 0},
      // 327: physics
      {20000, nullptr, ExtremeFloatingPointInaccuracyTick, "Extreme Floating Point Inaccuracy", kPhaseGame, kMediumUp | kUnreadMark},
      // 328: entity transforms
      {60000, nullptr, AdminHeDoingItSidewaysTick, "admin he doing it sideways", kPhaseGame, 0},
      // 329: physics
      {20000, nullptr, AttachToNearestCarTick, "Attach to Nearest Car", kPhaseGame, kUnreadMark},
      // 330: text
      {240000, nullptr, RandomizeAllTextTick, "Randomize All Text", kPhaseGame, 0},
      // 331-332: physics
      {60000, nullptr, PpHopTick, "ppHop", kPhaseGame, 0},
      {60000, nullptr, HoverCarsTick, "Hover Cars", kPhaseGame, 0},
      // 333: entity transforms
      {60000, nullptr, FlippedWorldTick, "Flipped World", kPhaseGame, 0},
      // 334: world, time and missions
      {120000, nullptr, NoReplaysTick, "No Replays", kPhaseGame, 0},
      // 335-338: vehicles
      {30000, nullptr, ReinventTheWheelTick, "Reinvent the wheel", kPhaseGame, kOnHold | kMediumUp | kUnreadMark},
      {30000, nullptr, HopeYouPickedAFwdTick, "Hope you picked a FWD", kPhaseGame, kOnHold | kUnreadMark},
      {30000, nullptr, RandomTireDroppingTick, "Random Tire Dropping", kPhaseGame, kOnHold},
      {30000, nullptr, RemoveOneTireTick, "Remove One Tire", kPhaseGame, kOnHold},
      // 339-340: player and peds
      {30000, InvestInCryptoStart, InvestInCryptoTick, "Invest in Crypto", kPhaseGame, kNoTimerBar},
      {120000, TeleportNoReplaysLRatioStart, TeleportNoReplaysLRatioTick, "Teleport + No Replays + L + Ratio", kPhaseGame, kMediumUp | kUnreadMark},
      // 341: text
      {240000, nullptr, UwuifyTick, "UwUify", kPhaseGame, 0},
      // 342: vehicles
      {240000, nullptr, SaVehicleAirControlTick, "SA Vehicle Air Control", kPhaseGame, 0},
      // 343: chaos control
      {60000, nullptr, FamiliarChaosUiTick, "Familiar Chaos UI", kPhaseGame, 0},
      // 344-345: world, time and missions
      {30000, BreakCallahanBridgeStart, nullptr, "Break Callahan Bridge", kPhaseGame, 0},
      {30000, RepairCallahanBridgeStart, nullptr, "Repair Callahan Bridge", kPhaseGame, 0},
      // 346: entity transforms
      {14000, WideClaudeStart, WideClaudeTick, "W I D E   C L A U D E", kPhaseGame, 0},
      // 347-348: player and peds
      {60000, nullptr, VehicularBulletsTick, "Vehicular Bullets", kPhaseGame, 0},
      {30000, nullptr, VeryNiceTick, "Very Nice", kPhaseGame, 0},
      // 349: world, time and missions
      {30000, OnMission1Start, nullptr, "On-Mission 1", kPhaseGame, 0},
      // 350: player and peds
      {30000, VoidWarpStart, LongVoidWarpTick, "Long Void Warp", kPhaseGame, kUnreadMark},
      // 351: physics
      {60000, nullptr, JengaTick, "Jenga", kPhaseGame, 0},
      // 352: player and peds
      {120000, nullptr, EveryoneIsClaudeTick, "Everyone is Claude", kPhaseGame, 0},
      // 353-354: screen overlays
      {30000, CreateRadarBlipStart, nullptr, "Create Radar Blip", kPhaseGame, kUnreadMark},
      {30000, CreateLargeRadarBlipStart, nullptr, "Create Large Radar Blip", kPhaseGame, kUnreadMark},
      // 355: physics
      {30000, nullptr, AttachNearestPedToYouTick, "Attach Nearest Ped to You", kPhaseGame, 0},
      // 356: screen overlays
      {120000, nullptr, Windows98HudTick, "Windows 98 HUD", kPhaseHud, 0},
      // 357: vehicles
      {120000, nullptr, BusesEverywhereTick, "Buses Everywhere", kPhaseGame, kNoChatOrSubStart | kUnstable},
      // 358-360: chaos control
      {30000, ResetDistributionDealsStart, nullptr, "Reset Distribution Deals", kPhaseGame, kUnreadMark},
      {30000, AddOneDistributionDealStart, nullptr, "Add One Distribution Deal", kPhaseGame, kNoMenuTrigger | kUnreadMark},
      {30000, AddTwoDistributionDealsStart, nullptr, "Add Two Distribution Deals", kPhaseGame, kNoMenuTrigger | kNotUltra | kUnreadMark},
      // 361-363: text
      {120000, nullptr, WideTextTick, "W I D E T E X T", kPhaseText, 0},
      {120000, nullptr, ThinTextTick, "ThinText", kPhaseText, 0},
      {30000, nullptr, TextPhysicsTick, "Text Physics", kPhaseText, 0},
      // 364: player and peds
      {120000, nullptr, DontTryAndLeaveTownTick, "Don't try and leave town", kPhaseGame, 0},
      // 365-366: vehicles
      {15000, nullptr, BramboltTick, "Brambolt", kPhaseHud, kUnreadMark},
      {60000, nullptr, CarGodmodeTick, "Car Godmode", kPhaseGame, 0},
      // 367: screen overlays
      {60000, nullptr, ZoomedInRadarTick, "Zoomed In Radar", kPhaseRadar, 0},
      // 368: player and peds
      {60000, nullptr, GodmodeForEveryoneTick, "Godmode for Everyone", kPhaseGame, 0},
      // 369-370: world, time and missions
      {30000, nullptr, StartRandomMissionTick, "Start Random Mission", kPhaseGame, kNoChatOrSubStart | kUnstable | kNoTimerBar | kMediumUp},
      {30000, TriggerReplayStart, TriggerReplayTick, "Trigger Replay", kPhaseGame, kNoChatOrSubStart | kUnstable},
      // 371-372: camera
      {15000, nullptr, RollingCameraTick, "Rolling Camera", kPhaseGame, 0},
      {15000, nullptr, SpinningCameraTick, "Spinning Camera", kPhaseGame, 0},
      // 373: vehicles
      {60000, nullptr, TrafficExplodesWhenHitTick, "Traffic Explodes when Hit", kPhaseGame, 0},
      // 374-375: player and peds
      {60000, nullptr, InfiniteWeaponRangeTick, "Infinite Weapon Range", kPhaseGame, 0},
      {60000, nullptr, NoRangeTick, "No Range?", kPhaseGame, 0},
      // 376: vehicles
      {60000, nullptr, VehicleMountedRocketsTick, "Vehicle-Mounted Rockets", kPhaseGame, 0},
      // 377: world, time and missions
      {120000, nullptr, DeforestationTick, "Deforestation", kPhaseGame, 0},
      // 378: text
      {240000, nullptr, NekoTextTick, "Neko Text", kPhaseGame, 0},
      // 379-380: camera
      {60000, nullptr, TiltedCameraTick, "Tilted Camera", kPhaseGame, 0},
      {60000, nullptr, SidewaysCameraTick, "Sideways Camera", kPhaseGame, 0},
      // 381-383: world, time and missions
      {240000, nullptr, NoPausingTick, "No Pausing", kPhaseGame, 0},
      {240000, nullptr, AutosaveOffTick, "Autosave Off", kPhaseGame, 0},
      {100000, nullptr, MissionFailTimerTick, "Mission Fail Timer", kPhaseHud, kMediumUp | kUnreadMark},
      // 384-386: player and peds
      {60000, nullptr, SlowBleedingTick, "Slow Bleeding", kPhaseGame, 0},
      {60000, nullptr, HeavyWeaponRecoilTick, "Heavy Weapon Recoil", kPhaseGame, kOnHold},
      {120000, nullptr, MitosisOnPedDeathTick, "Mitosis on Ped Death", kPhaseGame, 0},
      // 387-389: controls
      {60000, nullptr, DelayedControlsTick, "Delayed Controls", kPhaseGame, 0},
      {60000, nullptr, SlightlyDelayedControlsTick, "Slightly Delayed Controls", kPhaseGame, 0},
      {30000, nullptr, StadiaModeTick, "Stadia Mode", kPhaseGame, 0},
      // 390: frame-buffer filters
      {60000, nullptr, EnbSimulatorTick, "ENB Simulator", kPhaseGame, kNoChatOrSubStart | kScreen},
      // 391: screen overlays
      {749, SixteenMinuteFadeoutStart, SixteenMinuteFadeoutTick, "[Not shown to streamer] 16 Minute Fadeout", kPhaseHud, kNoChatOrSubStart | kOnHold | kHardUp},
      // 392-396: frame-buffer filters
      {60000, nullptr, LsdTripTick, "LSD Trip", kPhaseGame, kNoChatOrSubStart | kScreen},
      {60000, nullptr, MurderGpuInColdBloodTick, "Murder GPU in cold blood", kPhaseGame, kNoChatOrSubStart},
      {120000, nullptr, NoireTick, "Noire", kPhaseGame, kNoChatOrSubStart | kScreen},
      {120000, nullptr, IsThisAJoJoReferenceTick, "Is this a JoJo reference?", kPhaseGame, kNoChatOrSubStart | kScreen},
      {60000, nullptr, LowResGamingTick, "Low Res Gaming", kPhaseGame, kNoChatOrSubStart},
      // 397-398: world, time and missions
      {30000, nullptr, OhioTick, "Ohio", kPhaseGame, kNoChatCode},
      {30000, YouDroppedABombOnMeStart, nullptr, "You dropped a bomb on me", kPhaseGame, kNoChatCode | kMediumUp | kUnreadMark},
      // 399: controls
      {120000, nullptr, QuakeHalfLifeMovementTick, "Quake/Half-Life Movement", kPhaseHud, 0, 0, "QuakeMovement"},
      // 400: player and peds
      {30000, AirportTaxiStart, nullptr, "Airport Taxi", kPhaseGame, kNoChatCode | kMediumUp | kUnreadMark},
      // 401: controls
      {30000, nullptr, InvertMouseAndRightStickTick, "Invert Mouse & Right Stick", kPhaseGame, 0},
      // 402: minigame launchers and late effects
      {60000, nullptr, SuspendMissionFlowTick, "Suspend Mission Flow", kPhaseGame, 0},
      // 403: player and peds
      {120000, nullptr, NoHealingTick, "No Healing", kPhaseGame, 0},
      // 404-406: world, time and missions
      {30000, FakeMissionFailedStart, nullptr, "Fake Mission Failed", kPhaseGame, kNoChatCode | kOnHold},
      {30000, FakeMissionPassedStart, nullptr, "Fake Mission Passed", kPhaseGame, kNoChatCode | kOnHold},
      {20000, FakeMissionPassedAndFailMissionStart, FakeMissionPassedAndFailMissionTick, "Fake Mission Passed and Fail Mission", kPhaseGame, kNoChatCode | kOnHold | kHardUp},
      // 407: player and peds
      {60000, EmptyEffectCallback, ItsRainingMenTick, "It's Raining Men", kPhaseGame, 0},
      // 408: vehicles
      {60000, nullptr, RotatoryEnginesTick, "Rota(to)ry Engines", kPhaseGame, 0},
      // 409: entity transforms
      {60000, nullptr, BorpaSpinTick, "borpaSpin", kPhaseGame, 0},
      // 410: vehicles
      {60000, nullptr, GlobalCarGodmodeTick, "Global Car Godmode", kPhaseGame, 0},
      // 411-412: player and peds
      {30000, KillRandomPedStart, nullptr, "Kill Random Ped", kPhaseGame, 0},
      {30000, KillAllNearbyPedsStart, nullptr, "Kill All Nearby Peds", kPhaseGame, 0},
      // 413: screen overlays
      {1200000, nullptr, ForcedGeoguessrTick, "Forced Geoguessr", kPhaseHud, kHardUp | kUnreadMark},
      // 414-415: player and peds
      {120000, nullptr, RemoveGodmodeFromEveryoneTick, "Remove Godmode from Everyone", kPhaseGame, 0},
      {30000, TeleportAllPedsToYouStart, nullptr, "Teleport All Peds To You", kPhaseGame, 0},
      // 416-420: vehicles
      {30000, TeleportAllVehiclesToYouStart, nullptr, "Teleport All Vehicles to You", kPhaseGame, kUnreadMark},
      {30000, TeleportAllVehiclesInFrontOfYouStart, nullptr, "Teleport All Vehicles in Front of You", kPhaseGame, 0},
      {30000, IgniteCarStart, nullptr, "Ignite Car", kPhaseGame, kUnreadMark},
      // ---- "Ignite All Cars": every car in the world has its health set below zero: it burns and blows up.
      {30000, MenuAction<ExplodeAllCars>, nullptr, "Ignite All Cars", kPhaseGame, kUnreadMark},
      {120000, nullptr, GoodFlyingCarsTick, "Good Flying Cars", kPhaseGame, 0},
      // 421-425: screen overlays
      {90000, nullptr, PepegaWorldTick, "Pepega World", kPhaseGame, 0},
      {90000, nullptr, UnawareTick, "Unaware", kPhaseGame, 0},
      {90000, nullptr, ItsMorbinTimeTick, "It's Morbin' Time", kPhaseGame, 0},
      {90000, nullptr, ForgotToInstallCssTick, "Forgot to install CS:S", kPhaseGame, 0},
      {90000, nullptr, GigachadTick, "GIGACHAD", kPhaseGame, 0},
      // 426-428: chasing character
      {30000, SpawnGrieferJesusStart, nullptr, "Spawn Griefer Jesus", kPhaseGame, kWinsVote | kMediumUp | kUnreadMark},
      {30000, SpawnExtremeGrieferJesusStart, nullptr, "Spawn Extreme Griefer Jesus", kPhaseGame, kWinsVote | kHardUp | kUnreadMark},
      {60000, nullptr, GrieferJesusInfoDisplayTick, "Griefer Jesus Info Display", kPhaseHud, kMediumUp},
      // 429-439: minigame launchers and late effects
      {30000, HesoyamStart, nullptr, "HESOYAM", kPhaseGame, 0},
      {30000, MinigamePongStart, nullptr, "Minigame: Pong", kPhaseGame, kNoChatOrSubStart},
      {30000, MinigameHardcorePongStart, nullptr, "Minigame: Hardcore Pong", kPhaseGame, kNoChatOrSubStart | kHardUp},
      {30000, MinigameTetrisStart, nullptr, "Minigame: Tetris", kPhaseGame, kNoChatOrSubStart | kNotUltra},
      {30000, MinigameHardcoreTetrisStart, nullptr, "Minigame: Hardcore Tetris", kPhaseGame, kNoChatOrSubStart},
      {30000, MinigameGuitarHeroStart, nullptr, "Minigame: Guitar Hero", kPhaseGame, kNoChatOrSubStart},
      {30000, MinigameSnakeStart, nullptr, "Minigame: Snake", kPhaseGame, kNoChatOrSubStart | kNotUltra},
      {30000, MinigameHardcoreSnakeStart, nullptr, "Minigame: Hardcore Snake", kPhaseGame, kNoChatOrSubStart | kHardUp},
      {30000, MinigamePlantsVsZombiesStart, nullptr, "Minigame: Plants vs Zombies", kPhaseGame, kNoChatOrSubStart | kWinsVote | kNotUltra},
      {30000, MinigameHardcorePlantsVsZombiesStart, nullptr, "Minigame: Hardcore Plants vs Zombies", kPhaseGame, kNoChatOrSubStart | kWinsVote},
      {60000, nullptr, BigRigsHandlingTick, "Big Rigs Handling", kPhaseGame, kWinsVote},
      // 440: chaos control
      {30000, ResetEffectCycleStart, nullptr, "Reset Effect Cycle", kPhaseGame, kExtremeUp},
      // 441: minigame launchers and late effects
      {5000, UpAndDownStart, UpAndDownTick, "Up & Down", kPhaseGame, kNoChatOrSubStart},
      // 442-443: screen overlays
      {30000, CreateLargeRadarBlipSomewhereStart, nullptr, "Create Large Radar Blip... somewhere", kPhaseGame, kNoTimerBar | kCheatStacks},
      {30000, CreateFiveLargeRadarBlipsSomewhereStart, nullptr, "Create 5 Large Radar Blips... somewhere", kPhaseGame, kNoTimerBar | kCheatStacks},
      // 444: world, time and missions
      {30000, IuiUiuStart, IuiUiuTick, "i?u?i u?i?u", kPhaseGame, kWinsVote},
      // 445-446: chasing character
      {30000, SpawnImmortalSnailJesusSomewhereStart, nullptr, "Spawn Immortal Snail Jesus... somewhere", kPhaseGame, kHardUp},
      {30000, TeleportOneImmortalSnailJesusSomewhereElseStart, nullptr, "Teleport One Immortal Snail Jesus Somewhere Else", kPhaseGame, kCheatStacks | kNotUltra},
      // 447-448: minigame launchers and late effects
      {5000, LaunchIntoNarniaStart, LaunchIntoNarniaTick, "Launch into Narnia", kPhaseGame, kNoTimerBar | kMediumUp},
      {30000, ChatControlsTetrisStart, nullptr, "Chat Controls Tetris", kPhaseGame, kNoSubTrigger | kWinsVote},
      // 449: vehicles
      {120000, nullptr, TaxiBugTick, "Taxi Bug (Taxis Everywhere)", kPhaseGame, kNoChatOrSubStart | kUnstable, 0, "TaxiBug"},
      // 450: minigame launchers and late effects
      {30000, FakeDeleteAllSavegamesStart, nullptr, "Fake Delete All Savegames", kPhaseGame, kMediumUp},
      // 451-452: vehicles
      {30000, DeleteAllCarsStart, nullptr, "Delete All Cars", kPhaseGame, 0},
      {30000, DeleteCarStart, nullptr, "Delete Car", kPhaseGame, 0},
      // 453-454: minigame launchers and late effects
      {30000, MinigameDistributionLiteStart, nullptr, "Minigame: Distribution Lite", kPhaseGame, kNoChatOrSubStart},
      {30000, ForcedDistributionStart, nullptr, "Forced Distribution", kPhaseGame, kNoChatOrSubStart | kNoMenuTrigger | kExtremeUp},
      // 455: frame-buffer filters
      {60000, nullptr, CreepypastaModeTick, "Creepypasta Mode", kPhaseFilter, kNoChatOrSubStart},
  }};
}

}  // namespace

// Built in this order, the chat-only records first.
std::array<CChaosEffect, kCheatOnlyEffectCount> g_CheatOnlyEffectRecords = BuildCheatOnlyEffects();
// Within one source file, globals that need code to run for their initialisation are set up in
// order of definition, so this array comes after the one above. Between source files there is no
// such promise: a global initialised elsewhere must not read either table in its own initialiser,
// as it could find records still zeroed. The array is built in place from the returned value and
// lives until the program ends, so a pointer to a record stays valid all that time. It isn't
// const, so records can be changed at run time, and such changes last until they are overwritten.
std::array<CChaosEffect, kRegistryEffectCount> g_EffectRegistry = BuildEffectRegistry();
