#pragma once
// The module itself: the version it announces, the game folder it runs in, its own library.
#include <memory>
#include <utility>

#include "kit/platform.h"

// The version the module announces (menu title, chaos banner, "About") and when that version was built.
inline constexpr char kModuleVersion[] = "23.08.10.1";
inline constexpr char kModuleBuildDate[] = "Thu Aug 10 21:04:55 2023";

// The current directory taken at the first frame; every settings path is built from it.
extern char g_szGameDirectory[260];
// Whether the first frame has taken the game folder: until then no game file is read or written (a path built
// without it would name the drive's root), and the readers that may run before it wait.
bool IsGameDirectorySet();

// The module's own library, found from an address inside it.
kit::LibraryHandle GetOwnModuleHandle();

// Whether the module is detached because the process exits (the module entry says so). The system has then ended
// the module's other threads already, and a lock one of them held stays held for good.
void SetProcessExiting(bool exiting);
bool IsProcessExiting();

// An object that owns threads of the module, kept on the heap: destroyed with the module when it is unloaded
// (which stops and joins its threads), left as it stands at process exit, where waiting on a thread that is gone
// would hang the game's exit.
template <class T>
class LeftAtProcessExit {
 public:
  template <class... Args>
  explicit LeftAtProcessExit(Args&&... args) : object_(std::make_unique<T>(std::forward<Args>(args)...)) {}
  ~LeftAtProcessExit() {
    if (IsProcessExiting()) (void)object_.release();
  }
  T* operator->() const { return object_.get(); }

 private:
  std::unique_ptr<T> object_;
};
