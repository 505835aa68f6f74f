/*
 * Holds the one shared draw log, built on first use, which the queries scan in recorded order.
 */
#include "sim/draw_log.h"

namespace sim {

std::vector<DrawEntry>& DrawLog() {
  static std::vector<DrawEntry> log = [] {
    std::vector<DrawEntry> v;
    v.reserve(32768);
    return v;
  }();
  return log;
}

void ClearDrawLog() { DrawLog().clear(); }

std::vector<std::string> DrawnTexts() {
  std::vector<std::string> out;
  for (const DrawEntry& e : DrawLog()) {
    if (e.kind != DrawKind::kText) continue;
    std::string narrow;
    // Drops the high byte, so U+0141 comes out as 'A' (0x41).
    for (char16_t c : e.text) narrow += static_cast<char>(c & 0xFF);
    out.push_back(std::move(narrow));
  }
  return out;
}

// The first match wins; the pointer is into the log, so use it before the next append or clear.
const DrawEntry* WorldDraw(HostAddr entity) {
  for (const DrawEntry& e : DrawLog())
    if (e.kind == DrawKind::kWorld && e.entity == entity) return &e;
  return nullptr;
}

}  // namespace sim
