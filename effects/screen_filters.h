#pragma once
// Frame-buffer filters.

// Host flags and code bytes that the filters need; writing them again changes nothing.
void ApplyScreenFilterPatches();
// Runs the frame-buffer filters that are on (post-render step).
void ApplyScreenFilters();
