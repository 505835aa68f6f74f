#pragma once
// Host routines the module calls, one line each (1.0 addresses).
#include "kit/host_calls.h"

inline constexpr HostFunction<void()> kWorld3DRender{0x4A78B0, "World3DRender", kGiven};
inline constexpr HostFunction<int32_t(int32_t type, HostAddr matrix)> kDeviceSetTransform{0x5BB1D0, "DeviceSetTransform", kGiven};
// RenderWare's texture bind: a RenderWare texture (0: none) on a stage of the device, answering a RenderWare bool.
// It keeps the last texture of each stage and skips a bind of that same texture.
inline constexpr HostFunction<int32_t(HostAddr texture, uint32_t stage)> kRwD3D8SetTexture{
    0x5B53A0, "RwD3D8SetTexture", kDocumented};
// The game's RenderWare teardown and start (plain routines): at the game's start and exit, and around the new engine
// a resolution change makes, whose Direct3D device is a new one. The module never calls them itself; whatever the
// start answers goes back to its caller untouched.
inline constexpr HostFunction<void()> kShutdownRenderWare{ByVersion{0x48BCB0, 0x48BDA0, 0x48BD30}, "ShutdownRenderWare",
                                                          kDocumented};
inline constexpr HostFunction<void()> kInitialiseRenderWare{ByVersion{0x48BBA0, 0x48BC90, 0x48BC20},
                                                            "InitialiseRenderWare", kDocumented};
// Reads `count` parameters of the command at the running script's instruction pointer (`ip`, the address of that
// word) into the host's parameter buffer: a method of the running-script record.
inline constexpr HostMethod<void(HostAddr script, HostAddr ip, int16_t count)> kScriptCollectParameters{
    0x4382E0, "ScriptCollectParameters", kGiven};
inline constexpr HostMethod<int16_t(HostAddr pad)> kPadAxisHydraulicsFB{0x493070, "PadAxisHydraulicsFB", kGiven};
inline constexpr HostMethod<int16_t(HostAddr pad)> kPadAxisHydraulicsLR{0x4930C0, "PadAxisHydraulicsLR", kGiven};
// The game's button queries answer a bool: only AL is set, the rest of EAX is whatever the routine left there.
inline constexpr HostMethod<bool(HostAddr pad)> kPadRadioDownButton{0x493870, "PadRadioDownButton", kGiven};
inline constexpr HostMethod<bool(HostAddr pad)> kPadHornButton{0x493350, "PadHornButton", kGiven};
// Steering, pitch and accelerate.
inline constexpr HostMethod<int16_t(HostAddr pad)> kPadAxisC{0x492F70, "PadAxisC", kGiven};
inline constexpr HostMethod<int16_t(HostAddr pad)> kPadAxisE{0x492FF0, "PadAxisE", kGiven};
inline constexpr HostMethod<int16_t(HostAddr pad)> kPadAxisF{0x493780, "PadAxisF", kGiven};
// The brake, and the on-foot left/right and up/down axes (up negative).
inline constexpr HostMethod<int16_t(HostAddr pad)> kPadAxisG{0x4935A0, "PadAxisG", kGiven};
inline constexpr HostMethod<int16_t(HostAddr pad)> kPadAxisI{0x493110, "PadAxisI", kGiven};
inline constexpr HostMethod<int16_t(HostAddr pad)> kPadAxisJ{0x493190, "PadAxisJ", kGiven};
// The handbrake (non-zero while held).
inline constexpr HostMethod<int16_t(HostAddr pad)> kPadButtonF{0x493560, "PadButtonF", kDocumented};
// The rudder buttons of the flight models (left, right): the game's look left and look right.
inline constexpr HostMethod<bool(HostAddr pad)> kPadButtonG{0x493290, "PadButtonG", kGiven};
inline constexpr HostMethod<bool(HostAddr pad)> kPadButtonH{0x4932C0, "PadButtonH", kGiven};
// True while the vehicle's fire control is pressed.
inline constexpr HostMethod<bool(HostAddr pad)> kPadButtonE{0x493490, "PadButtonE", kGiven};
// The on-foot sprint query.
inline constexpr HostMethod<bool(HostAddr pad)> kPadButtonK{0x493A70, "PadButtonK", kGiven};
inline constexpr HostFunction<void(float x, float y, float z, uint32_t type, uint8_t flag, uint32_t amount)>
    kGenerateMoneyPickup{ByVersion{0x4304B0}, "GenerateMoneyPickup", kGiven};
inline constexpr HostMethod<HostAddr(HostAddr table, HostAddr key)> kTextLookup{0x52BFB0, "TextLookup", kGiven};
// Works out what the camera derives from its matrix for the frame; answers nothing.
inline constexpr HostMethod<void(HostAddr camera)> kCameraDeriveValues{0x46EEA0, "CameraDeriveValues", kGiven};
// The camera's process, once a frame from the game's process: it places the camera, derives its values and sets
// the drawn field of view from the active sub-camera's own. The module never calls it itself.
inline constexpr HostMethod<void(HostAddr camera)> kCameraProcess{0x46D3F0, "CameraProcess", kDocumented};
// The game's work after a save has loaded during play (a plain routine, nothing in or out), once a successful load
// has every record of the save back. The module never calls it itself.
inline constexpr HostFunction<void()> kAfterSaveLoaded{ByVersion{0x591A20, 0x591CD0, 0x591BC0},
                                                       "DoGameSpecificStuffAfterSucessLoad", kDocumented};
// The game's start again of its objects' state at a new game, a load and a failed load (a plain routine, nothing in
// or out): it frees every radar trace (each generation word back to 1), reloads the scripts with the mission bytes
// zeroed and zeroes the stats. The module never calls it itself.
inline constexpr HostFunction<void()> kReInitGameObjectVariables{ByVersion{0x48C4B0, 0x48C5B0, 0x48C540},
                                                                 "ReInitGameObjectVariables", kDocumented};
// The game's free of its entity pools (a plain routine, nothing in or out), reached once from its shutdown, at a new
// game from the pause menu and at the game's exit, once every entity of the world is deleted. The module never calls
// it itself.
inline constexpr HostFunction<void()> kPoolsShutDown{ByVersion{0x4A1880, 0x4A1970, 0x4A1900}, "CPools::ShutDown", kDocumented};
// Called each frame of the deals game's intro, which holds the camera; its result is not used.
inline constexpr HostMethod<void(HostAddr camera)> kCameraQueryD{0x46B430, "CameraQueryD", kGiven};
// True while the camera plays a scripted sequence or a transition (chaos waits for it).
inline constexpr HostMethod<bool(HostAddr camera)> kCameraIsBusy{0x46B970, "CameraIsBusy", kGiven};
// Sets the field of view the frame is drawn with (a plain routine: no camera object). It writes `kDrawnFov` only,
// never a camera's own field of view.
inline constexpr HostFunction<void(float degrees)> kCameraSetFov{0x4FE7B0, "CameraSetFov", kGiven};
// 0 in normal play.
inline constexpr HostMethod<int32_t(HostAddr camera)> kCameraGetState{0x46B9C0, "CameraGetState", kGiven};
inline constexpr HostMethod<void(HostAddr ped)> kPedRemoveAllWeapons{0x4CFB70, "PedRemoveAllWeapons", kGiven};
// Host matrices (kHostMatrixSize bytes: the four rows of kEntityMatrix, then the host's own words): built empty,
// assigned (the rows copied from the source) and destroyed by the host's own routines.
inline constexpr uint32_t kHostMatrixSize = 0x48;
inline constexpr HostMethod<void(HostAddr matrix)> kMatrixConstruct{0x4732B0, "MatrixConstruct", kGiven};
inline constexpr HostMethod<HostAddr(HostAddr matrix, HostAddr source)> kMatrixAssign{0x4B8F40, "MatrixAssign", kGiven};
inline constexpr HostMethod<void(HostAddr matrix)> kMatrixDestroy{0x4B8DB0, "MatrixDestroy", kGiven};
// Whether the vehicle plays the police radio instead of a station.
inline constexpr HostMethod<bool(HostAddr musicManager, HostAddr vehicle)> kRadioVehicleCheck{0x57E6A0, "RadioVehicleCheck", kGiven};
// The music manager's choice of the radio station to play (11: none): a method of the music manager.
inline constexpr HostMethod<uint8_t(HostAddr musicManager)> kRadioStationChoice{0x57E530, "RadioStationChoice", kGiven};
