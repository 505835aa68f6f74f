/*
 * Checks keyboard, wheel, gamepad and mouse-button queries against simulated devices, frame by
 * frame. A test sets a device through sim, calls RunFrames, and then asks functions such as
 * IsKeyDown and IsKeyJustPressed, which answer from a snapshot taken at the end of a frame, so a
 * device change shows only after a frame has run. Flags such as g_bRawKeyQuery alter the answer at
 * query time instead. Further tests follow the snapshot into the menu and the keybind creator, and
 * the last one checks the shape of typed numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/keybinds.h"
#include "kit/host_input.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "menu/menu_engine.h"
#include "minigames/rhythm_game.h"
#include "sim/draw_log.h"
#include "sim/sim.h"
#include "tests/support/routine_stand_in.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr int kKeyK = 'K', kKeyA = 'A', kKeyW = 'W', kKeyS = 'S';
constexpr int kNumpad8 = 104, kNumpad5 = 101, kF7 = 118;

class InputTest : public testing_support::SimTest {
 protected:
  // Connects the pad and replaces its whole state, with triggers and sticks at zero. Buttons stay
  // held until the next call, so passing 0 is how a test releases them.
  static void HoldPad(int pad, uint16_t buttons) {
    sim::SetPadConnected(pad, true);
    sim::SetPadState(pad, kit::XInputGamepad{buttons, 0, 0, 0, 0, 0, 0});
  }
  // A frame rate whose game time per frame (1/32 s) adds up exactly to whole seconds.
  static void UseExactFrameTime() { sim::Configure(sim::Options{640, 480, 32}); }
};

TEST_F(InputTest, AKeyPressedInOneFrameIsJustPressedForEveryCallerOfTheNextFrameOnly) {
  // The camera step runs before the frame work: it sees the state the whole frame sees. What a frame's last
  // derivation of the camera's values (the camera step's own) sees.
  std::vector<bool> seenByCamera;
  const uint64_t first = sim::FrameCount();
  kCameraDeriveValues.Simulate([&](HostAddr) {
    // The routine may run more than once in a frame. Growing the list only to this frame's index
    // and overwriting its last entry keeps the answer of the last run.
    seenByCamera.resize(sim::FrameCount() - first + 1);
    seenByCamera.back() = IsKeyJustPressed(kKeyK, false);
  });
  RunFrames(1);
  sim::KeyDown(kKeyK);
  RunFrames(1);  // frame N: the snapshot at its end sees the key
  EXPECT_TRUE(IsKeyJustPressed(kKeyK, false));
  RunFrames(1);  // frame N+1
  EXPECT_FALSE(IsKeyJustPressed(kKeyK, false));
  EXPECT_TRUE(IsKeyDown(kKeyK, false));
  RunFrames(1);  // frame N+2
  // Entry 1 is frame N, whose camera step ran before the snapshot and still saw nothing. Entry 2
  // sees the press, and by entry 3 the key is merely held.
  EXPECT_EQ(seenByCamera, (std::vector<bool>{false, false, true, false}));
}

TEST_F(InputTest, AKeyPressedAndReleasedWithinOneFrameIsMissed) {
  RunFrames(1);
  sim::KeyDown(kKeyK);
  // Keys are sampled once per frame, so a press that ends before the sample leaves no trace, not
  // even a just-pressed answer.
  sim::KeyUp(kKeyK);
  RunFrames(1);
  EXPECT_FALSE(IsKeyDown(kKeyK, false));
  EXPECT_FALSE(IsKeyJustPressed(kKeyK, false));
}

TEST_F(InputTest, HeldPadButtonsAnswerForTheKeysTheyStandInForUnlessTheQueryIsRaw) {
  struct Case {
    const char* name;
    int key;
    uint16_t button;
    bool usePad, raw, controllerSupport, expected;
  } cases[] = {
      {"menu up from d-pad up", kNumpad8, sim::kPadUp, true, false, true, true},
      {"pad not asked for", kNumpad8, sim::kPadUp, false, false, true, false},
      {"raw query", kNumpad8, sim::kPadUp, true, true, true, false},
      {"controller support off", kNumpad8, sim::kPadUp, true, false, false, false},
      {"W is free-camera forward (d-pad up)", kKeyW, sim::kPadUp, true, false, true, true},
      {"W is also airbreak up (A)", kKeyW, sim::kPadA, true, false, true, true},
      {"S is free-camera back (d-pad down)", kKeyS, sim::kPadDown, true, false, true, true},
      {"S is also airbreak down (B)", kKeyS, sim::kPadB, true, false, true, true},
      {"menu enter from A", kNumpad5, sim::kPadA, true, false, true, true},
      {"A is free-camera left (d-pad left)", kKeyA, sim::kPadLeft, true, false, true, true},
      {"A is not free-camera right", kKeyA, sim::kPadRight, true, false, true, false},
      {"X stands in for nothing", kNumpad8, sim::kPadX, true, false, true, false},
  };
  for (const Case& c : cases) {
    HoldPad(2, c.button);
    RunFrames(1);
    // The query itself reads both flags, so they are set after the frame and put back before the
    // next one runs.
    g_bControllerSupport = c.controllerSupport;
    g_bRawKeyQuery = c.raw;
    EXPECT_EQ(IsKeyDown(c.key, c.usePad), c.expected) << c.name;
    g_bRawKeyQuery = 0;
    g_bControllerSupport = 1;
  }
}

TEST_F(InputTest, RawQueriesStillAnswerFromTheKeyboard) {
  HoldPad(0, sim::kPadUp);
  sim::KeyDown(kNumpad8);
  RunFrames(1);
  g_bRawKeyQuery = 1;
  EXPECT_TRUE(IsKeyDown(kNumpad8, true));
  EXPECT_TRUE(IsKeyJustPressed(kNumpad8, true));
  g_bRawKeyQuery = 0;
}

TEST_F(InputTest, ANewlyPressedPadButtonJustPressesOnlyItsMenuKey) {
  HoldPad(1, 0);
  RunFrames(1);
  HoldPad(1, sim::kPadUp);
  RunFrames(1);
  EXPECT_TRUE(IsKeyJustPressed(kNumpad8, true));  // MenuUp
  EXPECT_FALSE(IsKeyJustPressed(kKeyW, true));    // FreeCamForward answers only while held
  EXPECT_TRUE(IsKeyDown(kKeyW, true));
  EXPECT_FALSE(IsKeyJustPressed(kNumpad8, false));
  RunFrames(1);
  EXPECT_FALSE(IsKeyJustPressed(kNumpad8, true));
  EXPECT_TRUE(IsKeyDown(kNumpad8, true));
}

TEST_F(InputTest, LeftShoulderWithBTogglesTheMenuOncePerPressOnOnePad) {
  constexpr uint16_t LB = sim::kPadLB, B = sim::kPadB;
  struct Case {
    const char* name;
    // Both lists need the same length, since the loop runs over pad0's size and indexes pad1 with
    // the same number.
    std::vector<uint16_t> pad0, pad1;  // per frame
    bool rhythmGame;
    // A toggle falls on the first frame with both buttons down on one pad, whichever came first.
    // In the row "released and pressed again" B goes up in the second frame while LB stays, and
    // the third toggles again.
    std::vector<bool> toggles;
  } cases[] = {
      {"B held, then LB", {B, B | LB, B | LB, B | LB}, {0, 0, 0, 0}, false, {false, true, false, false}},
      {"LB held, then B", {LB, LB | B, LB | B}, {0, 0, 0}, false, {false, true, false}},
      {"both at once", {0, LB | B, LB | B}, {0, 0, 0}, false, {false, true, false}},
      {"released and pressed again", {LB | B, LB, LB | B}, {0, 0, 0}, false, {true, false, true}},
      {"LB and B on different pads", {LB, LB, LB}, {0, B, B}, false, {false, false, false}},
      {"while the rhythm game runs", {B, B | LB}, {0, 0}, true, {false, false}},
  };
  for (const Case& c : cases) {
    HoldPad(0, 0);
    HoldPad(1, 0);
    // Frames without buttons separate the rows, so a combination held at the end of one is not
    // still held when the next begins.
    RunFrames(2);
    // The game's frame sets the flag in every frame it runs.
    const testing_support::RoutineStandIn<void()> game(
        "UpdateRhythmGame", c.rhythmGame ? +[] { g_bRhythmGameThisFrame = 1; } : +[] { g_bRhythmGameThisFrame = 0; });
    std::vector<bool> toggles;
    for (size_t f = 0; f < c.pad0.size(); ++f) {
      HoldPad(0, c.pad0[f]);
      HoldPad(1, c.pad1[f]);
      RunFrames(1);
      toggles.push_back(IsKeyJustPressed(kF7, true));
    }
    EXPECT_EQ(toggles, c.toggles) << c.name;
    EXPECT_FALSE(IsKeyDown(kF7, true)) << c.name;  // the combination is a press, never a hold
  }
}

// Pad 3 waits a second of real time, which the module's first frame starts measuring; the code pause (a minigame
// holding the world) does not hold the wait.
TEST_F(InputTest, PadsZeroToTwoArePolledFromTheFirstFrameAndPadThreeAfterOneSecond) {
  UseExactFrameTime();
  for (int pad = 0; pad < 4; ++pad) HoldPad(pad, sim::kPadA);
  kCodePause.Write(1);
  // At 1/32 s a frame, frame 33 comes exactly one second after frame 1, which is not yet enough.
  // Frame 34, at 33/32 s, is the first to poll pad 3. The wait must therefore be exceeded, and a
  // rounded frame time could shift the poll by a frame.
  RunFrames(33);
  EXPECT_EQ(sim::PadPollCount(0), 33);
  EXPECT_EQ(sim::PadPollCount(2), 33);
  EXPECT_EQ(sim::PadPollCount(3), 0);
  EXPECT_EQ(g_aPadState[3].a, 0);
  RunFrames(1);
  EXPECT_EQ(sim::PadPollCount(3), 1);
  EXPECT_EQ(g_aPadState[3].a, sim::kPadA);
  RunFrames(1);
  EXPECT_EQ(sim::PadPollCount(3), 2);
}

TEST_F(InputTest, APadThatFailsReadsReleasedAndIsAskedAgainOnlyAfterOneSecond) {
  struct Case {
    const char* name;
    void (*fail)();
    void (*recover)();
  } cases[] = {
      {"disconnected", [] { sim::SetPadConnected(1, false); }, [] { sim::SetPadConnected(1, true); }},
      {"answers an error", [] { sim::SetPadFailure(1, 5); }, [] { sim::SetPadFailure(1, 0); }},
  };
  UseExactFrameTime();
  for (const Case& c : cases) {
    HoldPad(1, sim::kPadA);
    // 40 frames are more than the 33 that a one-second wait can take.
    RunFrames(40);  // whatever came before, the pad has answered by now
    ASSERT_TRUE(IsPadButtonDown(1)) << c.name;
    c.fail();
    const int polls = sim::PadPollCount(1);
    RunFrames(1);
    EXPECT_EQ(sim::PadPollCount(1), polls + 1) << c.name;
    EXPECT_FALSE(IsPadButtonDown(1)) << c.name;
    EXPECT_FALSE(IsKeyDown(kNumpad5, true)) << c.name;
    // The failed poll starts the wait. The next 32 frames reach exactly one second and do not
    // poll; the 33rd does.
    RunFrames(32);
    EXPECT_EQ(sim::PadPollCount(1), polls + 1) << c.name;
    RunFrames(1);  // one second later: asked again, fails again
    EXPECT_EQ(sim::PadPollCount(1), polls + 2) << c.name;
    // A recovered pad is not noticed at once, because the second failure started a new wait that
    // has to run out first.
    c.recover();
    RunFrames(32);
    EXPECT_EQ(sim::PadPollCount(1), polls + 2) << c.name;
    RunFrames(1);
    EXPECT_EQ(sim::PadPollCount(1), polls + 3) << c.name;
    EXPECT_TRUE(IsPadButtonJustPressed(1)) << c.name;  // the failure read as a release
    RunFrames(1);
    EXPECT_EQ(sim::PadPollCount(1), polls + 4) << c.name;
  }
}

TEST_F(InputTest, TriggersAndSticksReadZeroInsideTheirDeadZones) {
  struct Case {
    uint8_t trigger;
    int16_t stick;
    // Values past the dead zone are passed on unscaled: trigger 16 reads 0 and 17 reads 17, stick
    // 2000 reads 0 and 2001 reads 2001. The row with -32768 matters because that number has no
    // positive twin in 16 bits, so an absolute value taken in that type would go wrong.
    int32_t triggerRead, stickRead;
    bool triggerHeld;
  } cases[] = {
      {0, 0, 0, 0, false},         {16, 2000, 0, 0, false},       {17, 2001, 17, 2001, true},
      {255, -2000, 255, 0, true},  {100, -2001, 100, -2001, true}, {1, 32767, 0, 32767, false},
      {18, -32768, 18, -32768, true},
  };
  sim::SetPadConnected(0, true);
  for (const Case& c : cases) {
    sim::SetPadState(0, kit::XInputGamepad{0, c.trigger, c.trigger, c.stick, c.stick, c.stick, c.stick});
    RunFrames(1);
    const CPadSnapshot& pad = g_aPadState[0];
    const std::string at = "trigger " + std::to_string(c.trigger) + ", stick " + std::to_string(c.stick);
    EXPECT_EQ(pad.leftTrigger, c.triggerRead) << at;
    EXPECT_EQ(pad.rightTrigger, c.triggerRead) << at;
    EXPECT_EQ(pad.leftStickX, c.stickRead) << at;
    EXPECT_EQ(pad.leftStickY, c.stickRead) << at;
    EXPECT_EQ(pad.rightStickX, c.stickRead) << at;
    EXPECT_EQ(pad.rightStickY, c.stickRead) << at;
    // Button numbers 7 and 8 are the triggers, held as soon as they read above zero. The button
    // table in the next test leaves them out for that reason.
    EXPECT_EQ(IsPadButtonDown(7), c.triggerHeld) << at;
    EXPECT_EQ(IsPadButtonDown(8), c.triggerHeld) << at;
  }
}

TEST_F(InputTest, PadButtonNumbersNameTheirButtons) {
  struct Case {
    int number;
    uint16_t button;
  } cases[] = {
      {1, sim::kPadA},      {2, sim::kPadB},     {3, sim::kPadX},     {4, sim::kPadY},
      {5, sim::kPadLB},     {6, sim::kPadRB},    {9, sim::kPadBack},  {10, sim::kPadStart},
      {11, sim::kPadLS},    {12, sim::kPadRS},   {13, sim::kPadDown}, {14, sim::kPadRight},
      {15, sim::kPadLeft},  {16, sim::kPadUp},
  };
  for (const Case& c : cases) {
    HoldPad(0, 0);
    RunFrames(1);
    // Start also works the game's own pause menu. Opening it beforehand lets this row's Start
    // close it, so the later rows do not run with that menu open.
    if (c.button == sim::kPadStart) testing_support::OpenPauseMenuWithStart();  // this Start shuts it again
    HoldPad(0, c.button);
    RunFrames(1);
    EXPECT_EQ(kFrontEndMenuOpen.Read(kFrontEndMenu), 0) << "button " << c.number;
    // The range goes past both ends, so -1, 0 and 17 have to answer false like the numbers of the
    // buttons not held.
    for (int n = -1; n <= 17; ++n) {
      EXPECT_EQ(IsPadButtonDown(n), n == c.number) << "button " << c.number << ", asked " << n;
      EXPECT_EQ(IsPadButtonJustPressed(n), n == c.number) << "button " << c.number << ", asked " << n;
    }
  }
}

TEST_F(InputTest, TheWheelAnswersAsCodes510And511FromTheHostMouseRecords) {
  struct Step {
    int notches;
    // A notch counts as a key held for one frame, so turning the same way in two consecutive
    // frames is just pressed only in the first. After a still frame or a change of direction, the
    // next notch is a new press.
    bool upDown, upJust, downDown, downJust;
  } steps[] = {
      {1, true, true, false, false},   {0, false, false, false, false}, {1, true, true, false, false},
      {1, true, false, false, false},  {-1, false, false, true, true},  {-1, false, false, true, false},
      {0, false, false, false, false},
  };
  RunFrames(1);
  for (const Step& s : steps) {
    sim::MoveMouseWheel(s.notches);
    RunFrames(1);
    for (bool usePad : {false, true}) {
      EXPECT_EQ(IsKeyDown(kKeyWheelUp, usePad), s.upDown) << s.notches;
      EXPECT_EQ(IsKeyJustPressed(kKeyWheelUp, usePad), s.upJust) << s.notches;
      EXPECT_EQ(IsKeyDown(kKeyWheelDown, usePad), s.downDown) << s.notches;
      EXPECT_EQ(IsKeyJustPressed(kKeyWheelDown, usePad), s.downJust) << s.notches;
    }
  }
  EXPECT_EQ(kMouseWheelUp.Read(kMouseRecordPrev), 0);
}

TEST_F(InputTest, KeyCodesOutsideTheirRangeAnswerFalse) {
  HoldPad(0, sim::kPadUp);
  for (int vk = 1; vk < 255; ++vk) sim::KeyDown(vk);
  g_nKeyMenuUp = 0;  // an unbound key never answers, not even to its pad button
  RunFrames(2);
  // The codes sit just outside the ranges that answer: 1 to 254 for keys, 510 and 511 for the
  // wheel, and 512 + n for the pad. So 512 would be pad button 0 and 529 would be button 17, and
  // neither exists.
  for (int key : {-1, 0, 255, 256, 509, 512, 529}) {
    EXPECT_FALSE(IsKeyDown(key, true)) << key;
    EXPECT_FALSE(IsKeyDown(key, false)) << key;
    EXPECT_FALSE(IsKeyJustPressed(key, true)) << key;
  }
  EXPECT_TRUE(IsKeyDown(254, false));
  EXPECT_TRUE(IsKeyDown(1, false));
}

TEST_F(InputTest, WithTheFocusOptionOnTheKeyboardIsIgnoredWhileTheGameIsInTheBackground) {
  struct Case {
    uint8_t focusOption;
    bool inFront, keyRead;
  } cases[] = {{1, true, true}, {1, false, false}, {0, false, true}, {0, true, true}};
  for (const Case& c : cases) {
    g_bCheckMenuKeysFocus = c.focusOption;
    // Each row starts in front with the key read as held, so a false afterwards comes from the
    // move to the background.
    sim::SetGameInForeground(true);
    sim::KeyDown(kKeyK);
    RunFrames(2);
    ASSERT_TRUE(IsKeyDown(kKeyK, false));
    sim::SetGameInForeground(c.inFront);
    RunFrames(1);
    EXPECT_EQ(IsKeyDown(kKeyK, false), c.keyRead) << int(c.focusOption) << c.inFront;
    RunFrames(1);
    EXPECT_EQ(IsKeyDown(kKeyK, false), c.keyRead) << int(c.focusOption) << c.inFront;
    EXPECT_FALSE(IsKeyJustPressed(kKeyK, false));
    sim::KeyUp(kKeyK);
    RunFrames(1);
  }
}

TEST_F(InputTest, InTheBackgroundAHeldKeyReleasesOnceWhileWheelAndPadStillAnswer) {
  g_bCheckMenuKeysFocus = 1;
  HoldPad(0, sim::kPadUp);
  sim::KeyDown(kKeyK);
  RunFrames(2);
  sim::SetGameInForeground(false);
  sim::MoveMouseWheel(1);
  RunFrames(1);
  EXPECT_FALSE(IsKeyDown(kKeyK, false));
  // The previous-frame table still has K set while the current one does not, and that difference
  // is what marks a release.
  EXPECT_EQ(g_abKeyDownPrev[kKeyK], 1);  // the one released edge
  EXPECT_TRUE(IsKeyDown(kKeyWheelUp, false));
  EXPECT_TRUE(IsKeyDown(kNumpad8, true));
  RunFrames(1);
  EXPECT_EQ(g_abKeyDownPrev[kKeyK], 0);
  // K was never let go, but it read as released in the meantime, so coming back to the front
  // counts as a new press.
  sim::SetGameInForeground(true);
  RunFrames(1);
  EXPECT_TRUE(IsKeyJustPressed(kKeyK, false));
}

TEST_F(InputTest, TheLastInputDeviceFollowsWhatWasUsedLast) {
  struct Step {
    const char* what;
    int key;           // held this frame, 0 none
    uint16_t buttons;  // held on pad 2
    // 0 is the keyboard and 1 the pad. A frame without input keeps the last answer, and a pad
    // button wins over a key in the same frame. Key codes 195 to 218 report the pad although they
    // arrive as keys; 194 still counts as keyboard.
    uint8_t device;
  } steps[] = {
      {"nothing yet", 0, 0, 0},
      {"a pad button", 0, sim::kPadA, 1},
      {"the pad put down", 0, 0, 1},
      {"a pad code of the keyboard range", 200, 0, 1},
      {"the first of that range", 195, 0, 1},
      {"the last of that range", 218, 0, 1},
      {"a keyboard key", kKeyK, 0, 0},
      {"the keyboard put down", 0, 0, 0},
      {"a trigger is no button", 0, 0, 0},
      {"a key and a button together", kKeyK, sim::kPadStart, 1},
      {"a key just below the range", 194, 0, 0},
  };
  sim::SetPadConnected(2, true);
  for (const Step& s : steps) {
    // The table has no trigger column, so the row is found by its text. Changing that text in one
    // place only would leave the trigger at zero and the row would test nothing.
    const uint8_t trigger = std::string(s.what) == "a trigger is no button" ? 255 : 0;
    sim::SetPadState(2, kit::XInputGamepad{s.buttons, trigger, 0, 0, 0, 0, 0});
    if (s.key) sim::KeyDown(s.key);
    RunFrames(1);
    EXPECT_EQ(GetLastInputDevice(), s.device) << s.what;
    EXPECT_EQ(g_nLastInputDevice, s.device) << s.what;
    if (s.key) sim::KeyUp(s.key);
  }
}

TEST_F(InputTest, LeftCtrlAndEnterInTheMenuOpenTheKeybindCreatorWithThePathCaptured) {
  g_bMenuOpen = 1;
  g_bKeybindCreatorEnabled = 1;
  // Depth counts from zero, so depth 2 means three levels, the path length expected below.
  g_nMenuDepth = 2;
  // A real path of the main menu, whose rows write their own texts while the menu frame runs.
  const int selection[3] = {1, 0, 3};
  const char* texts[3] = {"Spawn", "Car Spawning", "Warp Into Spawned Car"};
  for (int level = 0; level < 3; ++level) {
    g_anMenuSelection[level] = selection[level];
    g_aMenuSelectedText[level] = texts[level];
  }
  sim::KeyDown(kKeyLeftCtrl);
  RunFrames(2);
  EXPECT_FALSE(g_bKeybindCreatorOpen);  // Ctrl alone
  sim::KeyDown(kKeyEnter);
  RunFrames(1);  // the snapshot sees Enter
  EXPECT_FALSE(g_bKeybindCreatorOpen);
  RunFrames(1);  // the next driver acts on it
  ASSERT_TRUE(g_bKeybindCreatorOpen);
  EXPECT_EQ(g_nKeybindPathLength, 3);
  for (int level = 0; level < 3; ++level) {
    EXPECT_EQ(g_aKeybindPathText[level], texts[level]);
    EXPECT_EQ(g_anKeybindPathSelection[level], selection[level]);
  }
  EXPECT_EQ(g_aKeybindPathText[3], "");
  // Opening the creator resets the depth and the selection of level 0, so it starts at the top
  // row. Deeper selections keep their values, and level 2 still says 3.
  EXPECT_EQ(g_nMenuDepth, 0);
  EXPECT_EQ(g_anMenuSelection[0], 0);
  EXPECT_EQ(g_anMenuSelection[2], 3);
}

TEST_F(InputTest, TheKeybindCreatorStaysShutWhenItIsOffOrTheMenuIsClosed) {
  struct Case {
    uint8_t menuOpen, enabled;
  } cases[] = {{1, 0}, {0, 1}};
  for (const Case& c : cases) {
    g_bMenuOpen = c.menuOpen;
    g_bKeybindCreatorEnabled = c.enabled;
    g_nMenuDepth = 1;
    sim::KeyDown(kKeyLeftCtrl);
    sim::KeyDown(kKeyEnter);
    // An opening takes two frames, one to record the keys and one to act on them, so a false here
    // means refused and not merely late.
    RunFrames(2);
    EXPECT_FALSE(g_bKeybindCreatorOpen);
    EXPECT_EQ(g_nMenuDepth, 1);
    sim::KeyUp(kKeyLeftCtrl);
    sim::KeyUp(kKeyEnter);
    RunFrames(1);
  }
}

// A key setting that names a pad button (512 + n) answers from every pad whatever the caller asks of the
// aliases, as the wheel codes do; only the on-screen keyboard, which types with the pad, silences it.
TEST_F(InputTest, PadCodesAnswerFromThePadInEveryKindOfQuery) {
  HoldPad(1, sim::kPadY);
  RunFrames(1);
  // Y is held through both frames while Right joins in the second, so a single snapshot has button
  // 4 held but old and button 14 newly pressed.
  HoldPad(1, sim::kPadY | sim::kPadRight);
  RunFrames(1);
  for (const bool controllerSupport : {true, false})
    for (const bool raw : {false, true})
      for (const bool usePad : {false, true}) {
        g_bControllerSupport = controllerSupport;
        g_bRawKeyQuery = raw;
        const std::string what = "support " + std::to_string(controllerSupport) + " raw " + std::to_string(raw) +
                                 " usePad " + std::to_string(usePad);
        EXPECT_TRUE(IsKeyDown(kKeyPadBase + 4, usePad)) << what;
        EXPECT_FALSE(IsKeyJustPressed(kKeyPadBase + 4, usePad)) << what;
        EXPECT_TRUE(IsKeyDown(kKeyPadBase + 14, usePad)) << what;
        EXPECT_TRUE(IsKeyJustPressed(kKeyPadBase + 14, usePad)) << what;
        EXPECT_FALSE(IsKeyDown(kKeyPadBase + 1, usePad)) << what;
      }
  g_bRawKeyQuery = 0;
  g_bControllerSupport = 1;

  // A menu key bound to a pad button works as any other binding: Y opens the menu.
  HoldPad(1, 0);
  // Y has to be seen released first, or the press below would be a continued hold and not a new
  // one.
  RunFrames(1);
  g_nKeyMenuToggle = kKeyPadBase + 4;
  HoldPad(1, sim::kPadY);
  RunFrames(2);
  EXPECT_TRUE(IsMenuOpen());
}

TEST_F(InputTest, TheMenuHintIsClearedAtTheEndOfEveryFrameAfterTheMenuDrewIt) {
  g_pMenuHint = "Press LCTRL + Enter to make a custom bind";
  RunFrames(1);
  EXPECT_EQ(g_pMenuHint, nullptr);
  // The creator's "Description" row has a hint: set by the row, drawn in the hint bar, gone after the frame.
  g_bMenuOpen = 1;
  g_bKeybindCreatorOpen = 1;
  g_anMenuSelection[0] = 4;
  RunFrames(1);
  // The hint is already cleared when RunFrames returns, so the log of drawn texts is what shows
  // that it was on screen.
  const auto texts = sim::DrawnTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Leave empty for no description"), texts.end());
  EXPECT_EQ(g_pMenuHint, nullptr);
}

TEST_F(InputTest, MouseButtonsAreTheirVirtualKeysWithPadAliasing) {
  HoldPad(0, 0);
  struct Case {
    // In these rows the virtual key is the button number plus one. Button 2 is left out: code 3 is
    // Ctrl+Break on Windows, not a mouse button.
    int button, vk;
  } cases[] = {{0, 1}, {1, 2}, {3, 4}};
  for (const Case& c : cases) {
    sim::KeyDown(c.vk);
    RunFrames(1);
    EXPECT_TRUE(IsMouseButtonDown(c.button)) << c.button;
    EXPECT_TRUE(IsMouseButtonJustPressed(c.button)) << c.button;
    sim::KeyUp(c.vk);
    RunFrames(1);
    EXPECT_FALSE(IsMouseButtonDown(c.button)) << c.button;
  }
  g_nKeyFreeCamUp = 1;  // the left button bound to a pad-aliased key answers to that button
  HoldPad(0, sim::kPadA);
  RunFrames(1);
  EXPECT_TRUE(IsMouseButtonDown(0));
}

TEST_F(InputTest, TheMenuWheelReadingNeverMoves) {
  int wheel = 7;
  EXPECT_EQ(ZeroInt(&wheel), &wheel);
  EXPECT_EQ(wheel, 0);
}

TEST_F(InputTest, IsMenuOpenFollowsTheMenuFlag) {
  EXPECT_FALSE(IsMenuOpen());
  g_bMenuOpen = 1;
  EXPECT_TRUE(IsMenuOpen());
}

TEST(NumericString, ShapeOfATypedNumber) {
  struct Case {
    const char* text;
    // A minus may stand only in front, one point at most is allowed, and the text may not be empty
    // or end in a minus or a point: ".5" passes and "12." does not. Letters are not rejected, so
    // true does not promise that the text converts to a number.
    bool numeric;
  } cases[] = {
      {"", false},     {"-", false},     {"12.", false},   {"1-2", false},  {"1.2.3", false}, {".", false},
      {"-.", false},   {"12-", false},   {"-12.5", true},  {".5", true},    {"42", true},     {"-0", true},
      {"0.25", true},  {"a", true},  // other characters are the editor's business
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumericString(c.text), c.numeric) << '"' << c.text << '"';
}

}  // namespace
