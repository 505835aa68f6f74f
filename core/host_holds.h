#pragma once
// Host values (and host code bytes) that several holders may change at once: runs of effects, and features that
// lift a host value for a while of their own (the rhythm game's frame limit). The first holder takes the host's
// own value (the player's setting included), every holder writes its own value while it holds, and the last to
// let go writes the host's value back. However they overlap, none takes another's value for the host's.
#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "kit/host_weapon_info.h"

// The holders of one thing at the moment, each counted once, known by their address: a running effect, or any
// object of a feature that holds for itself.
class Holders {
 public:
  void Join(const void* holder) {
    if (std::find(holders_.begin(), holders_.end(), holder) == holders_.end()) holders_.push_back(holder);
  }
  // Whether the holder held.
  bool Leave(const void* holder) { return std::erase(holders_, holder) != 0; }
  void Follow(const void* holder, bool holding) {
    if (holding) Join(holder);
    else Leave(holder);
  }
  // A run of an effect joins while it runs and leaves at its last tick.
  template <class Run>
  void Follow(const Run* run) {
    Follow(run, run->IsRunning());
  }
  bool Held() const { return !holders_.empty(); }

 private:
  std::vector<const void*> holders_;
};

template <class T>
class SharedHostValue {
 public:
  using Reader = T (*)();
  using Writer = void (*)(const T& value);
  SharedHostValue(Reader read, Writer write) : read_(read), write_(write) {}

  // While `holding`, `value` goes in; otherwise the holder lets go.
  void Hold(const void* holder, bool holding, const T& value) {
    if (!holding) {
      LetGo(holder);
      return;
    }
    if (!holders_.Held()) host_ = read_();
    holders_.Join(holder);
    write_(value);
  }
  // Every tick of a run, its last one too: `value` goes in while the run runs, and it lets go at its last tick.
  template <class Run>
  void Hold(const Run* run, const T& value) {
    Hold(run, run->IsRunning(), value);
  }
  // The host's own value goes back when the last holder lets go; a holder that never held changes nothing.
  void LetGo(const void* holder) {
    if (holders_.Leave(holder) && !holders_.Held()) write_(host_);
  }
  bool Held() const { return holders_.Held(); }

  // The player's own change (a row, a key, a cheat, a per-frame option): while held it goes under the holders
  // and stands once the last lets go; otherwise it goes in at once.
  void SetOwn(const T& value) {
    if (holders_.Held()) host_ = value;
    else write_(value);
  }
  // What stands once no holder holds: the player's own value. A row reads this, what the game will do.
  T Own() const { return holders_.Held() ? host_ : read_(); }
  // A change made by code that writes the value itself (the game's cheat routines, a page of rows over a record),
  // made to the player's own: while held, that code sees and changes his value, and the holders' goes back in.
  template <class Change>
  void ChangeOwn(Change change) {
    if (!holders_.Held()) {
      change();
      return;
    }
    const T held = read_();
    write_(host_);
    change();
    host_ = read_();
    write_(held);
  }

 private:
  Reader read_;
  Writer write_;
  Holders holders_;
  T host_{};
};

// A host variable held as it stands, read and written through its kit declaration: HostVariableHold<kTimeScale>().
template <const auto& kVariable>
auto HostVariableHold() {
  using T = decltype(kVariable.Read());
  return SharedHostValue<T>{[] { return kVariable.Read(); }, [](const T& value) { kVariable.Write(value); }};
}

// A global of the module's own that several holders change (a trainer option, a feature's switch), held as it
// stands: one hold for each global, whichever file holds it. It is written directly, or through `kChange`: a
// setter given the value, or a toggle run only when the global must change, so that what it does besides (its
// message, the values it starts the feature with) happens once at each end: GlobalHold<g_bCarScale>(),
// GlobalHold<g_bAirbreak, ToggleAirbreak>().
template <auto& kGlobal, auto kChange = nullptr>
auto& GlobalHold() {
  using T = std::remove_cvref_t<decltype(kGlobal)>;
  static SharedHostValue<T> hold{[] { return kGlobal; }, [](const T& value) {
                                   if constexpr (std::is_null_pointer_v<decltype(kChange)>) kGlobal = value;
                                   else if constexpr (std::is_invocable_v<decltype(kChange), T>) kChange(value);
                                   else if (kGlobal != value) kChange();
                                 }};
  return hold;
}

// The player's own switch of a held global (a key): it flips what stands once the holders let go, at once when
// none holds. Name the same global and change as every holder of it, or it is another hold.
template <auto& kGlobal, auto kChange = nullptr>
void FlipOwn() {
  auto& hold = GlobalHold<kGlobal, kChange>();
  hold.SetOwn(!hold.Own());
}

// The host's frame limit (+0x14 of the screen record): "Frame Limiter Off" and the rhythm game both lift it.
extern SharedHostValue<int32_t> g_FrameLimitHold;
// The game's speed and the length of a game minute: the speed effects and "Timelapse" hold them; the trainer's
// rows, its time cheats and "Sync with System Time" set the player's own.
extern SharedHostValue<float> g_TimeScaleHold;
extern SharedHostValue<int32_t> g_GameMinuteHold;
// Every weapon type's range (the types the host has no record for left at 0), held by the two range effects;
// the memory editor's "Range" rows set the player's own.
using WeaponRanges = std::array<float, kWeaponInfoTypes>;
extern SharedHostValue<WeaponRanges> g_WeaponRangesHold;
// The game's flying-cars and wheels-only cheat switches, held by "Bad Flying Cars" and "WHEELSONLYPLEASE".
extern SharedHostValue<uint8_t> g_FlyingCarsHold;
extern SharedHostValue<uint8_t> g_WheelsOnlyHold;
// The game's HUD switch: the game draws its HUD after the module's frame work, so "No HUD", the effects that cover
// the whole screen, the minigames that hold it and the reward picker hide the HUD, or it stands on top of them.
extern SharedHostValue<uint8_t> g_ShowHudHold;
