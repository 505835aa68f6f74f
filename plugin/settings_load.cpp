/*
 * Fills the trainer's globals from its settings files through one table that pairs each key of the
 * Options section with the place its value goes. The type of a row's target picks the reader, so
 * adding a plain setting takes one row and no new code. The load walks the table from top to
 * bottom, then checks the menu layout that the rows have just written. Key bindings and the
 * trainer's other settings come from their own loaders, called around the table in a fixed order,
 * because a later reader can overwrite what an earlier one stored.
 */
#include "core/keybinds.h"
#include "plugin/settings_load.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <variant>

#include "core/input.h"
#include "core/keybinds.h"
#include "core/patches.h"
#include "core/settings.h"
#include "effects/text_hook.h"
#include "kit/files.h"
#include "kit/host_records.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_engine.h"
#include "movement/flying_handling.h"
#include "movement/iv_controls.h"
#include "plugin/hook_bodies.h"
#include "plugin/hud.h"
#include "trainer/autosave.h"
#include "trainer/entity_labels.h"
#include "trainer/free_camera.h"
#include "trainer/menu_actions.h"
#include "trainer/movement_options.h"
#include "trainer/patch_toggles.h"
#include "trainer/player_options.h"
#include "trainer/spawning.h"
#include "trainer/speedrun_timer.h"
#include "trainer/trainer_settings_globals.h"

namespace {

// A text key naming a flying-handling line, looked up in the VC heli list or the SA list.
struct FlyingLineKey {
  // Address of the global line pointer, not of a line, so the loader is handed the pointer itself
  // through the row. Both SA rows, helicopter and plane, carry false in the flag below and so use
  // the same list; they differ only in this address.
  const CFlyingHandlingLine** setting;
  bool vcList;
};
// The host's frame limit, written straight into its screen record.
struct HostFrameLimit {};
using Toggle = void (*)();
using OptionTarget = std::variant<uint8_t*, int32_t*, float*, Toggle, FlyingLineKey, HostFrameLimit>;

// One row of the table. The declared type of the global whose address is given selects the
// alternative, as the pointer types do not convert into one another: &g_bRecoil is read as a
// switch, &g_nRecoilMultMinX as a whole number and &g_vCameraScale.x as a float. Changing the type
// of such a global therefore changes how its key is read, or stops the row from compiling.
struct OptionKey {
  const char* key;
  OptionTarget target;
};

// Section Options, in the order the keys are read: a toggle reads after the settings it applies.
const OptionKey kOptionKeys[] = {
    // Flying vehicles
    {"FlyingHandling", &g_Flying.bFlyingHandling},
    {"FlyingHandling_AffectedByPhysics", &g_Flying.bFlyingAffectedByPhysics},
    {"FlyingHandling_FlightModel", &g_Flying.nFlightModel},
    {"FlyingHandling_AffectCars", &g_Flying.bFlyingAffectCars},
    {"FlyingHandling_AffectBikes", &g_Flying.bFlyingAffectBikes},
    {"FlyingHandling_AffectBoats", &g_Flying.bFlyingAffectBoats},
    {"FlyingHandling_AffectHelis", &g_Flying.bFlyingAffectHelis},
    {"FlyingHandling_AffectPlanes", &g_Flying.bFlyingAffectPlanes},
    {"FlyingHandling_InvertPlaneY", &g_Flying.bFlyingInvertPlaneY},
    {"FlyingHandling_VCHeliLine", FlyingLineKey{&g_Flying.pVCHeliLine, true}},
    {"FlyingHandling_SAHeliLine", FlyingLineKey{&g_Flying.pSAHeliLine, false}},
    {"FlyingHandling_SAPlaneLine", FlyingLineKey{&g_Flying.pSAPlaneLine, false}},
    // Chat-bot text replacer, autosave
    {"Sprocketjaw", &g_bSprocketjaw},
    {"SaveMenuOnMissionPass", &g_bAutosaveEnabled},
    // Alternative control scheme
    {"IVControls", &g_IVControls.Enabled},
    {"IVControls_CycleWeapon", &g_IVControls.CycleWeapon},
    {"IVControls_FullDriveby", &g_IVControls.FullDriveby},
    {"IVControls_Walk", &g_IVControls.Walk},
    {"IVControls_VehicleWepSwitch", &g_IVControls.VehicleWepSwitch},
    {"IVControls_IVLookBehind", &g_IVControls.LookBehind},
    {"IVControls_IVWeakHeliControls", &g_IVControls.IVWeakHeliControls},
    // Death counter
    {"DeathCounter", &g_bDeathCounter},
    {"DeathCounterX", &g_fDeathCounterX},
    {"DeathCounterY", &g_fDeathCounterY},
    {"DeathCounterSizeX", &g_fDeathCounterSizeX},
    {"DeathCounterSizeY", &g_fDeathCounterSizeY},
    // Vehicle exit
    {"InstantVehExit", &ToggleInstantVehicleExit},
    // Spawning
    {"WarpIntoCar", &g_bWarpIntoCar},
    {"RemoteIntoCar", &g_bRemoteIntoCar},
    {"Bodyguards", &g_bBodyguards},
    {"PedStandStill", &g_bPedStandStill},
    {"PedGodMode", &g_bPedGodMode},
    {"PedAccuracy", &g_nPedAccuracy},
    // Vehicles
    {"CarHealthLoop", &g_bCarHealthLoop},
    {"CarFixLoop", &g_bCarFixLoop},
    {"CarNoDamage", &g_bCarNoDamage},
    {"SpinnyCar", &g_bSpinnyCar},
    {"SpinnyCarScale", &g_nSpinnyCarScale},
    {"CarWarpScale", &g_fCarWarpScale},
    {"DriveOnWalls", &g_bDriveOnWalls},
    {"BurstSpinnySpeed", &g_fBurstSpinnySpeed},
    {"BurstSpinnyX", &g_bBurstSpinnyX},
    {"BurstSpinnyY", &g_bBurstSpinnyY},
    {"BurstSpinnyZ", &g_bBurstSpinnyZ},
    {"SpeedBoostSetting", &g_nSpeedBoostSetting},
    {"SpeedBoostEnabled", &g_bSpeedBoostEnabled},
    {"SuperbrakeSetting", &g_nSuperbrakeSetting},
    {"SuperbrakeEnabled", &g_bSuperbrakeEnabled},
    {"FastCornerSetting", &g_nFastCornerSetting},
    {"FastCornerEnabled", &g_bFastCornerEnabled},
    {"AdvFastCornerBase", &g_fAdvFastCornerBase},
    {"AdvFastCornerMax", &g_fAdvFastCornerMax},
    {"AdvFastCornerMult", &g_fAdvFastCornerMult},
    {"AdvFastCornerOn", &g_bAdvFastCornerOn},
    {"CarGravitySetting", &g_nCarGravitySetting},
    {"CarGravityEnabled", &g_bCarGravityEnabled},
    {"AirControl", &g_bAirControl},
    {"Hydraulics", &g_bHydraulics},
    // Player, weapons and radio
    {"SpecialGodMode", &ToggleSpecialGodMode},
    {"AlwaysGodMode", &ToggleAlwaysGodMode},
    {"HealthLoop", &g_bHealthLoop},
    {"MobileRadioStation", &MobileRadioStation},
    {"MobileRadio", &ToggleMobileRadio},
    {"NeverWanted", &g_bNeverWanted},
    {"Speedometer", &g_bSpeedometer},
    {"UnlimitedAmmo", &g_bUnlimitedAmmo},
    {"NoReload", &g_bNoReload},
    {"CoordsDisplay", &g_bCoordsDisplay},
    {"NoWastedBullets", &g_bNoWastedBullets},
    {"AutoTarget", &g_bAutoTarget},
    // Pad axes
    {"LeftXInvert", &g_bLeftXInvert},
    {"LeftYInvert", &g_bLeftYInvert},
    {"RightXInvert", &g_bRightXInvert},
    {"RightYInvert", &g_bRightYInvert},
    // Camera field of view
    {"CamFOVConstant", &CamFOVConstant},
    {"CamFOVConstantOn", &CamFOVConstantOn},
    {"CamFOVMult", &CamFOVMult},
    {"CamFOVMultOn", &CamFOVMultOn},
    {"FrameLimiter", HostFrameLimit{}},
    // Entity labels
    {"PedWallhack", &g_bPedWallhack},
    {"PedWH_MissionOnly", &g_bPedWH_MissionOnly},
    {"PedWH_AliveOnly", &g_bPedWH_AliveOnly},
    {"PedWH_PedType", &g_bPedWH_PedType},
    {"PedWH_HP", &g_bPedWH_HP},
    {"PedWH_AR", &g_bPedWH_AR},
    {"PedWH_Wep", &g_bPedWH_Wep},
    {"PedWH_ModelName", &g_bPedWH_ModelName},
    {"PedWH_Model", &g_bPedWH_Model},
    {"PedWH_Ammo", &g_bPedWH_Ammo},
    {"PedWH_Proofs", &g_bPedWH_Proofs},
    {"PedWH_Crits", &g_bPedWH_Crits},
    {"PedWH_Accuracy", &g_bPedWH_Accuracy},
    {"PedWH_InVeh", &g_bPedWH_InVeh},
    {"PedWH_DistPly", &g_bPedWH_DistPly},
    {"PedWH_DistCam", &g_bPedWH_DistCam},
    {"PedWH_Status", &g_bPedWH_Status},
    {"PedWH_State", &g_bPedWH_State},
    {"PedWH_Objective", &g_bPedWH_Objective},
    {"PedWH_Ptr", &g_bPedWH_Ptr},
    {"CarWallhack", &g_bCarWallhack},
    {"CarWH_MissionOnly", &g_bCarWH_MissionOnly},
    {"CarWH_AliveOnly", &g_bCarWH_AliveOnly},
    {"CarWH_CarType", &g_bCarWH_CarType},
    {"CarWH_ModelName", &g_bCarWH_ModelName},
    {"CarWH_Model", &g_bCarWH_Model},
    {"CarWH_DoorLock", &g_bCarWH_DoorLock},
    {"CarWH_HP", &g_bCarWH_HP},
    {"CarWH_Proofs", &g_bCarWH_Proofs},
    {"CarWH_CanVisibleDamage", &g_bCarWH_CanVisibleDamage},
    {"CarWH_Colors", &g_bCarWH_Colors},
    {"CarWH_Gear", &g_bCarWH_Gear},
    {"CarWH_DistPly", &g_bCarWH_DistPly},
    {"CarWH_DistCam", &g_bCarWH_DistCam},
    {"CarWH_Status", &g_bCarWH_Status},
    {"CarWH_Ptr", &g_bCarWH_Ptr},
    {"ObjectWallhack", &g_bObjectWallhack},
    {"ObjWH_Range", &g_fObjWH_Range},
    {"ObjWH_RangeOn", &g_bObjWH_RangeOn},
    {"ObjWH_Model", &g_bObjWH_Model},
    {"ObjWH_ModelIndex", &g_bObjWH_ModelIndex},
    {"ObjWH_Proofs", &g_bObjWH_Proofs},
    {"ObjWH_DistPly", &g_bObjWH_DistPly},
    {"ObjWH_DistCam", &g_bObjWH_DistCam},
    {"ObjWH_Dynamic", &g_bObjWH_Dynamic},
    {"ObjWH_Status", &g_bObjWH_Status},
    {"ObjWH_Ptr", &g_bObjWH_Ptr},
    {"BuildingWallhack", &g_bBuildingWallhack},
    {"BuildingWH_Range", &g_fBuildingWH_Range},
    {"BuildingWH_RangeOn", &g_bBuildingWH_RangeOn},
    {"BuildingWH_Model", &g_bBuildingWH_Model},
    {"BuildingWH_ModelIndex", &g_bBuildingWH_ModelIndex},
    {"BuildingWH_DistPly", &g_bBuildingWH_DistPly},
    {"BuildingWH_DistCam", &g_bBuildingWH_DistCam},
    {"BuildingWH_Ptr", &g_bBuildingWH_Ptr},
    // World
    {"DisableHints", &g_bDisableHints},
    {"CarsNeverLocked", &g_bCarsNeverLocked},
    {"FreeCutscenes", &g_bFreeCutscenes},
    {"FreeCutsceneCam", &g_bFreeCutsceneCam},
    {"Mirrored", &g_bMirrorScreen},
    {"MirrorControls", &g_bMirrorControls},
    {"NoTraction", &g_bNoTrafficTraction},
    {"NoGodEntities", &g_bNoGodEntities},
    {"FullySimulatedTraffic", &g_bFullySimulatedTraffic},
    {"NoWaterPhysics", &ToggleNoWaterPhysics},
    {"NoWaterVisual", &ToggleNoVisualWater},
    {"OneHitKO", &g_bOneHitKO},
    {"GravityField", &g_bGravityField},
    {"Forcefield", &g_bForcefield},
    {"CamScaleOn", &g_bCameraScale},
    {"CamScaleX", &g_vCameraScale.x},
    {"CamScaleY", &g_vCameraScale.y},
    {"CamScaleZ", &g_vCameraScale.z},
    {"NoHPGain", &ToggleNoHealthGain},
    {"NoDepthLimit", &ToggleNoDepthLimit},
    // Recoil
    {"Recoil", &g_bRecoil},
    {"RecoilMultMinX", &g_nRecoilMultMinX},
    {"RecoilMultMinY", &g_nRecoilMultMinY},
    {"RecoilMultMaxX", &g_nRecoilMultMaxX},
    {"RecoilMultMaxY", &g_nRecoilMultMaxY},
    // Free camera
    {"FreeCamSpeedIncrease", &g_bFreeCamSpeedIncrease},
    {"FreeCamSpeedStatic", &g_fFreeCamSpeedStatic},
    {"FreeCamCustomMouseRot", &g_bFreeCamCustomMouseRot},
    // Menu layout and input (Velmora/TrainerSettings.ini, read later, wins)
    {"size_x", &g_fMenuWidth},
    {"size_y", &g_nMenuHeight},
    {"pos_x", &g_fMenuX},
    {"pos_y", &g_fMenuY},
    {"TextSize", &g_fTextSize},
    {"MMBSpeedSetting", &g_nMMBSpeed},
    {"AirbreakSpeedSetting", &g_nAirbreakSpeed},
    {"RainbowSpeed", &g_nRainbowSpeed},
    {"Keybinds", &g_bKeybinds},
    {"CustomKeybinds", &g_bCustomKeybinds},
    {"MMB", &g_bMMB},
    {"CheckShortcutFocus", &g_bCheckMenuKeysFocus},
    {"TrainerAspectOverrideValue", &g_fTrainerAspectValue},
    {"TrainerAspectOverrideOn", &g_bTrainerAspectOverride},
    {"AffectRemoteCars", &g_bAffectRemoteCars},
    // Radar and model quality
    {"NoRadarTexture", &ToggleNoRadarTexture},
    {"CarQualitySetting", &g_nCarQualitySetting},
    {"CarQualityOverride", &ToggleVehicleQualityOverride},
    {"PedQualitySetting", &g_nPedQualitySetting},
    {"PedQualityOverride", &TogglePedQualityOverride},
};

// Reads one row by visiting its target, with the key and path shared by every branch. The target
// arrives by value, which keeps T a plain type that the comparisons below can match; the copied
// pointer still names the same global, so the write reaches the real setting.
void ReadOption(const std::string& path, const OptionKey& option) {
  std::visit(
      [&](auto target) {
        using T = decltype(target);
        // The choice is made at compile time for each alternative, and it has to be: the branches
        // not taken are discarded, while with an ordinary if the dereference here would not
        // compile for a function or for the empty HostFrameLimit.
        if constexpr (std::is_same_v<T, uint8_t*>) {
          IniReadOptionBool(path, option.key, *target);
        } else if constexpr (std::is_same_v<T, int32_t*>) {
          IniReadOptionInt(path, option.key, *target);
        } else if constexpr (std::is_same_v<T, float*>) {
          IniReadOptionFloat(path, option.key, *target);
        } else if constexpr (std::is_same_v<T, Toggle>) {
          // Such a row has no variable to fill: the function itself goes to the reader. That is
          // why its position in the table matters, since the function may use settings that other
          // rows store.
          IniReadOptionCall(path, option.key, target);
        } else if constexpr (std::is_same_v<T, FlyingLineKey>) {
          // This reader takes the section by name, unlike the ones above. A null result skips the
          // lookup, so the line chosen before the load stays in place.
          if (const char* name = IniReadOptionString(path, "Options", option.key))
            FlyingHandling::LoadLineSetting(*target.setting, name, target.vcList);
        } else {
          // The last branch serves HostFrameLimit only because it is the one alternative left. A
          // new type in OptionTarget needs its own test above; without one it would still compile
          // and be read as the frame limit. The local starts from the host's current value: with
          // 30 in the record, 30 goes back if the reader leaves it alone, and 60 goes in if the
          // reader stores 60.
          int32_t limit = kScreenFrameLimit.Read(kScreenRecord);
          IniReadOptionInt(path, option.key, limit);
          kScreenFrameLimit.Write(kScreenRecord, limit);
        }
      },
      option.target);
}

// Runs the whole table against one file, then puts the menu's layout through its checks. The
// checks come last because the rows write straight into the live globals, with no staging copy in
// between.
void ReadOptions(const std::string& path) {
  // Must be taken before the loop: once rows such as size_x and pos_x have been read, the values
  // the menu had are gone, and the check below needs them.
  const CMenuLayout before = GetMenuLayout();
  // Table order is load order. CarQualitySetting, for example, is stored before the row that hands
  // over ToggleVehicleQualityOverride, and MobileRadioStation before ToggleMobileRadio; swapping
  // such a pair would run the toggle with the old setting.
  for (const OptionKey& option : kOptionKeys) ReadOption(path, option);
  // A hand-edited file must not take the menu outside what it holds; the flight model wraps in its driver.
  KeepSoundMenuLayout(before);
  // The height gets a bound of its own, applied after the layout check so that it works on
  // whatever height that check left.
  g_nMenuHeight = BoundLoadedMenuHeight(g_nMenuHeight);
}

}  // namespace

// Walks the same table as the load, so the two cannot drift apart. The pointers refer to the
// string literals in the rows: they stay valid for the life of the module, and the caller must not
// free them.
std::vector<const char*> OptionKeyNames() {
  std::vector<const char*> names;
  for (const OptionKey& option : kOptionKeys) names.push_back(option.key);
  return names;
}

// Runs the loaders in the order their results depend on. The main settings file and the weapon
// keys are optional, while the custom hotkeys, the keybinds, the trainer settings and the speedrun
// settings are loaded either way.
void LoadAllSettings() {
  // Declared first and given a name so that it lives until the function returns and covers every
  // read below; an unnamed temporary would end at its own semicolon.
  const SettingsReadScope readEachFileOnce;
  // An existing folder, or one that cannot be made, shows when a file is saved there.
  kit::CreateDirectory("Velmora");
  LoadCustomHotkeys();
  const std::string path = MakeGamePath(kMainSettingsFile);
  // Without the main file this whole block is skipped, including the weapon keys, although those
  // come from a file of their own. The globals then keep the values they had before the load.
  if (SettingsFileExists(path)) {
    IVControls::LoadKeys(path.c_str());
    const std::string weaponKeys = MakeGamePath("NumberWeaponSelect.ini");
    if (SettingsFileExists(weaponKeys)) {
      // Keys count from one and the array from zero: weaponSlot1 fills element 0, and the last
      // slot, kWeaponSlotCount, fills element kWeaponSlotCount - 1. The temporary key string lasts
      // until the call returns, so passing its c_str() is sound.
      for (int slot = 1; slot <= kWeaponSlotCount; ++slot)
        ReadIniIntIfPresent(weaponKeys, ("weaponSlot" + std::to_string(slot)).c_str(), g_anWeaponSlotKeys[slot - 1],
                            "NumberWeaponSelect");
    }
    ReadOptions(path);
    ReadFreeCameraKeybinds(path);
    ReadOtherKeybinds(path);
  }
  LoadKeybinds();
  // Has to stay after ReadOptions: the menu layout and input keys can appear in both files, and
  // the value read here is the one that must remain.
  LoadTrainerSettings();
  LoadSpeedrunSettings();
}
