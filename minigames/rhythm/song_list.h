#pragma once
// The rhythm game's song list, read from VelmoraAssets/gh/songs.ini, and its drawing on the song select screen.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kSongListFile = "VelmoraAssets/gh/songs.ini";
// Charts and songs are looked up in this folder.
inline constexpr const char* kSongFolder = "VelmoraAssets/gh/";
// Keys Song0... to Song511... are read; numbers may be skipped.
inline constexpr int kMaxSongs = 512;

struct CSongEntry {
  std::string chartPath;  // kSongFolder and the song's Chart value
  std::string file;       // the song's audio file, in kSongFolder
  std::string name;
  std::string description;
};

extern std::vector<CSongEntry> g_vSongList;
// 1 until the list was read: it is read once per process.
extern uint8_t g_bSongListPending;
// The highlighted row.
extern int32_t g_nSelectedSong;

// Reads the list the first time it is called; cheap to call every frame.
void LoadSongList();
// One frame of the list: the menu keys move the highlight, which becomes the selected song.
void DrawSongList();
// The list shrinks so that its last row ends above three quarters of the screen.
float GetSongListScale();
// Whether a name from the list, joined to the folder it is read or written in, stays inside that folder: not
// absolute, no drive, no "..".
bool StaysInFolder(std::string_view name);
// Whether a part of the name is a Windows device (CON, PRN, AUX, NUL, COM0-9, LPT0-9), which a file of that name
// would open instead of a file, with or without an extension.
bool NamesDevice(std::string_view name);
