#pragma once
// The minigames' own texts through the text effects, as the host's texts go.

// The text after the narrow text effects. Labels may take the two whole-text overrides (shout-outs, trans
// rights) while their switches are on; hints pass noOverrides and keep their words.
const char* LocaliseMinigameText(const char* text, bool noOverrides);
// Whether the joke texts are on: "Randomize All Text".
bool IsJokeTextEnabled();
