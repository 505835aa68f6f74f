#pragma once
// The start-up load of every trainer setting, once, on the first frame.

void LoadAllSettings();
