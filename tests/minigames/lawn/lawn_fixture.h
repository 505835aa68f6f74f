#pragma once
// A lawn-defence game through the simulated host on a small 16:9 screen (320 by 180: the host draws
// every frame's pictures pixel by pixel): the game's pictures copied into the game
// folder, a game started as a launcher starts it, the set-up countdown and the waves out of the way unless a test
// wants them.
#include <gtest/gtest.h>

#include <filesystem>

#include "minigames/lawn/lawn_field.h"
#include "minigames/lawn/lawn_game.h"
#include "minigames/lawn/lawn_plants.h"
#include "minigames/lawn/lawn_projectiles.h"
#include "tests/support/sim_fixture.h"

namespace testing_support {

class LawnTest : public SimTest {
 protected:
  void SetUp() override;
  // The default level, the countdown over; without waves or sky points unless `waves`.
  void StartGame(int fps = 30, bool waves = false);
  // The enemy, fresh, where the test wants it.
  CLawnEnemy& Spawn(double x, int lane, int type = kLawnXdd);
  CLawnPlant& Plant(int column, int lane, int type);
  // A key pressed and released, and the frame after, in which the game sees it.
  void Tap(int vk) {
    PressKey(vk);
    RunFrames(1);
  }
  // The screen-pixel bounds of the pictures drawn in the last frame with that picture.
  struct Drawn {
    float left, top, right, bottom;
  };
  std::vector<Drawn> DrawnPictures(const char* name) const;
  int Fps() const { return fps_; }

 private:
  int fps_ = 30;
};

}  // namespace testing_support
