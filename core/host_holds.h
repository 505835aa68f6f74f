#pragma once
// Host values (and host code bytes) that several holders may change at once: runs of effects, and features that
// lift a host value for a while of their own (the rhythm game's frame limit). The first holder takes the host's
// own value (the player's setting included), every holder writes its own value while it holds, one that lets go
// under others leaves the value of the one that wrote before it, and the last to let go writes the host's value
// back. However they overlap, none takes another's value for the host's.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>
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

// Every hold, known to the game's restart (a new game, a load, a failed load): the own value a hold keeps belongs to
// the world before it. The restart marks each; each takes its own afresh at its first use after the restart or at
// the module's next step, whichever comes first: by then the new game or the save has written its values, and no
// holder has written again.
class RestartedHold {
 public:
  // At the restart call (or the pools' shutdown of the PC's own new game), before the new world's values are in.
  static void MarkEveryOwnAtRestart() {
    for (RestartedHold* hold = first_; hold != nullptr; hold = hold->next_) hold->ownOfTheWorldBefore_ = true;
  }
  // At the start of each of the module's steps.
  static void TakeEveryOwnAfresh() {
    for (RestartedHold* hold = first_; hold != nullptr; hold = hold->next_) hold->TakeOwnAfresh();
  }

 protected:
  RestartedHold() { Link(); }
  RestartedHold(const RestartedHold& other) : ownOfTheWorldBefore_(other.ownOfTheWorldBefore_) { Link(); }
  RestartedHold& operator=(const RestartedHold& other) {
    ownOfTheWorldBefore_ = other.ownOfTheWorldBefore_;
    return *this;
  }
  ~RestartedHold() {
    (previous_ != nullptr ? previous_->next_ : first_) = next_;
    if (next_ != nullptr) next_->previous_ = previous_;
  }
  virtual void TakeOwnAfresh() = 0;

  bool ownOfTheWorldBefore_ = false;  // a restart came since the hold last took its own

 private:
  void Link() {
    next_ = first_;
    if (first_ != nullptr) first_->previous_ = this;
    first_ = this;
  }

  static inline RestartedHold* first_ = nullptr;
  RestartedHold* previous_ = nullptr;
  RestartedHold* next_ = nullptr;
};

// What a hold makes of a value the game's own code writes while it is held: by default a passing value, and the
// host's value taken before the hold comes back; a kept one (a mission's cap) stands once the last holder lets go.
enum class GameWrites { kPassing, kKept };

template <class T>
class SharedHostValue : public RestartedHold {
 public:
  using Reader = T (*)();
  using Writer = void (*)(const T& value);
  // Whether the host may be given the value; one it may not (the game would crash on it) is refused at every way
  // in, a holder's and the player's own, and the host keeps what it had. The check says why on screen.
  using Check = bool (*)(const T& value);
  SharedHostValue(Reader read, Writer write, Check accept = nullptr, GameWrites gameWrites = GameWrites::kPassing)
      : read_(read), write_(write), accept_(accept), keepsGameWrites_(gameWrites == GameWrites::kKept) {}
  SharedHostValue(Reader read, Writer write, GameWrites gameWrites) : SharedHostValue(read, write, nullptr, gameWrites) {}

  // The same hold over a value the game also writes itself in passing (the time scale: adrenaline's third every
  // frame, a respawn's 1): what stands in the host when the first holder comes is no measure of the player's own,
  // so his own is kept here, `own` until he changes it, and the last holder writes that back.
  SharedHostValue KeepingOwn(const T& own) const {
    SharedHostValue kept = *this;
    kept.keepsOwn_ = true;
    kept.host_ = own;
    return kept;
  }

  // While `holding`, `value` goes in; otherwise the holder lets go. A refused value does not make it a holder.
  void Hold(const void* holder, bool holding, const T& value) {
    if (!holding) {
      LetGo(holder);
      return;
    }
    if (!Accepts(value)) return;
    TakeOwnAfresh();
    if (!Held()) {
      if (!keepsOwn_) host_ = read_();
    } else {
      TakeGameWrite();
    }
    std::erase_if(holders_, [&](const auto& held) { return held.first == holder; });
    holders_.emplace_back(holder, value);
    Write(value);
    ownOutForSave_ = false;
  }
  // Every tick of a run, its last one too: `value` goes in while the run runs, and it lets go at its last tick.
  template <class Run>
  void Hold(const Run* run, const T& value) {
    Hold(run, run->IsRunning(), value);
  }
  // The host's own value goes back when the last holder lets go; one that lets go under others leaves the value of
  // the one that wrote before it; a holder that never held changes nothing.
  void LetGo(const void* holder) {
    const auto it = std::find_if(holders_.begin(), holders_.end(), [&](const auto& held) { return held.first == holder; });
    if (it == holders_.end()) return;
    TakeOwnAfresh();
    const bool wroteLast = it + 1 == holders_.end();
    holders_.erase(it);
    if (Held()) {
      TakeGameWrite();
      if (!wroteLast) return;
      Write(holders_.back().second);
    } else if (!TakeGameWrite()) {
      write_(host_);
    }
    ownOutForSave_ = false;
  }
  bool Held() const { return !holders_.empty(); }

  // The player's own change (a row, a key, a cheat, a per-frame option): while held it goes under the holders
  // and stands once the last lets go; otherwise it goes in at once.
  void SetOwn(const T& value) {
    if (!Accepts(value)) return;
    TakeOwnAfresh();
    if (Held() || keepsOwn_) host_ = value;
    if (!Held()) write_(value);
  }
  // The game's save stores the host's value: while held, the player's own goes in for it (a save made during a hold
  // would keep the holders' for good), and the holders' comes back with PutHeldBackAfterSave once it is written.
  // Unheld, the host's value is the player's or the game's own already.
  void PutOwnForSave() {
    TakeOwnAfresh();
    if (!Held() || ownOutForSave_) return;
    Write(host_);
    ownOutForSave_ = true;
  }
  // Nothing unless the own went in for a save and no holder has written its value since.
  void PutHeldBackAfterSave() {
    TakeOwnAfresh();
    if (!std::exchange(ownOutForSave_, false) || !Held()) return;
    TakeGameWrite();
    Write(holders_.back().second);
  }
  // What stands once no holder holds: the player's own value. A row reads this, what the game will do.
  T Own() const { return Held() ? host_ : read_(); }
  // A change made by code that writes the value itself (the game's cheat routines, a page of rows over a record),
  // made to the player's own: while held, that code sees and changes his value, and the holders' goes back in.
  // A kept own is what such code changes, not the game's passing value.
  template <class Change>
  void ChangeOwn(Change change) {
    TakeOwnAfresh();
    if (!Held() && !keepsOwn_) {
      change();
      return;
    }
    const T standing = read_();
    write_(host_);
    change();
    host_ = read_();
    if (Held()) Write(standing);
  }

 private:
  // After a restart: what the new game or the save wrote over the holders' value is the player's own now, and a kept
  // own is what it gave. A value the game left as it stood (one it does not reset, a module's own switch) keeps the
  // own of before: the holders' value still standing cannot be the new world's. A value written equal to the
  // holders' cannot be told from one left, and keeps the old own too.
  void TakeOwnAfresh() final {
    if (!std::exchange(ownOfTheWorldBefore_, false)) return;
    if (Held()) {
      if constexpr (std::equality_comparable<T>) {
        if (T now = read_(); !(now == written_)) host_ = std::move(now);
      }
    } else if (keepsOwn_) {
      host_ = read_();
    }
  }
  bool Accepts(const T& value) const { return accept_ == nullptr || accept_(value); }
  void Write(const T& value) {
    write_(value);
    written_ = value;
  }
  // A kept value the game wrote since the holders' last write becomes the host's own: true when it did.
  bool TakeGameWrite() {
    if constexpr (std::equality_comparable<T>) {
      if (keepsGameWrites_ && !(read_() == written_)) {
        host_ = read_();
        return true;
      }
    }
    return false;
  }

  Reader read_;
  Writer write_;
  Check accept_;
  bool keepsGameWrites_;
  std::vector<std::pair<const void*, T>> holders_;  // each holder once, with its value, the last to write last
  T host_{};
  T written_{};  // what the holders last wrote
  bool keepsOwn_ = false;
  bool ownOutForSave_ = false;  // the player's own stands in the host for a save, the holders' to come back
};

// A host variable held as it stands, read and written through its kit declaration: HostVariableHold<kTimeScale>(),
// or with the values it refuses: HostVariableHold<kMsPerGameMinute>(AcceptGameMinute).
template <const auto& kVariable>
auto HostVariableHold(typename SharedHostValue<decltype(kVariable.Read())>::Check accept = nullptr) {
  using T = decltype(kVariable.Read());
  return SharedHostValue<T>{[] { return kVariable.Read(); }, [](const T& value) { kVariable.Write(value); }, accept};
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
// rows, its time cheats and "Sync with System Time" set the player's own. The game divides by the minute's length
// in every clock update: a length below 1 ms is refused, with a notice. The speed's own is kept (1 until the
// "Timescale" row or a time cheat changes it), as the game writes passing speeds of its own.
extern SharedHostValue<float> g_TimeScaleHold;
extern SharedHostValue<int32_t> g_GameMinuteHold;
// Every weapon type's range (the types the host has no record for left at 0), held by the two range effects;
// the memory editor's "Range" rows set the player's own.
using WeaponRanges = std::array<float, kWeaponInfoTypes>;
extern SharedHostValue<WeaponRanges> g_WeaponRangesHold;
// The game's flying-cars and wheels-only cheat switches, held by "Bad Flying Cars" and "WHEELSONLYPLEASE".
extern SharedHostValue<uint8_t> g_FlyingCarsHold;
extern SharedHostValue<uint8_t> g_WheelsOnlyHold;
// The highest wanted level the game lets the player reach. Only a mission's script sets it and nothing of the game
// puts it back, so the effects that raise it, the teleport that does and "Never Wanted" hold it: the cap that stood
// comes back, or the one a mission set while it was held.
extern SharedHostValue<int32_t> g_MaxWantedLevelHold;
// The traffic and ped densities, which the module sets together (commands 990 and 491): "No Traffic" and the
// trainer's "Traffic Multiplier" hold them. The game keeps them where the module cannot read them, so what stands
// for a hold is what the module last sent, the normal 1.0 before it sent any or since a restart: a density a
// mission's script set is not known to it.
extern SharedHostValue<float> g_DensitiesHold;
// The game's new game and its restart set both densities to 1.0 again: what stands is no longer what the module sent.
void ForgetSentDensitiesAtRestart();
// The game's replay switch: "No Replays" and "Teleport + No Replays + L + Ratio" hold it off. The game's own writer is
// SET_PLAYER_CONTROL (436): 0, a mission's scene, turns replays off and 1 turns them on again, and what it wrote last
// is the player's own. Its 1 shows in the switch; its 0 under the holders' 0 shows as pad 0's player-info bit newly
// set, which each holder's step looks at first.
extern SharedHostValue<uint8_t> g_ReplaysHold;
void HoldReplaysOff(const void* holder, bool holding);
template <class Run>
void HoldReplaysOff(const Run* run) {
  HoldReplaysOff(run, run->IsRunning());
}
// The game's HUD switch: the game draws its HUD after the module's frame work, so "No HUD", the effects that cover
// the whole screen, the minigames that hold it and the reward picker hide the HUD, or it stands on top of them.
extern SharedHostValue<uint8_t> g_ShowHudHold;
