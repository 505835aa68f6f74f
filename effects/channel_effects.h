#pragma once
// Five effects of one chat channel's own, added to the main list while that channel is configured: the HUD step
// offers them every frame.
void RegisterChannelEffects();
