#pragma once
// Other plug-ins beside the module, as a player's game folder may hold them: each puts its own call at one of the
// game's calls (the frame calls and the other calls of no values the module keeps), to code that counts its runs and
// then calls what the call named before, as the plug-in SDK's events do; or a jump there, as a plug-in not built on
// the SDK may leave one.
#include <ostream>
#include <string>

namespace runner {

// Whether `plugin` takes this site name.
bool IsOtherPluginSite(const std::string& site);
// Notes what every such call names while the game is as it came, before the module or any plug-in loads.
void NoteGamesCalls();
// Puts another plug-in's call (a jump with `jump`) at the named site; an empty answer, or why it cannot (a second
// plug-in at one site would leave the printed lines ambiguous).
std::string AddOtherPlugin(const std::string& site, bool jump);
// One line a plug-in: `plugin SITE ran N, the site calls the plug-in` (or `the module`, `the game's routine`).
void PrintOtherPlugins(std::ostream& out);

}  // namespace runner
