// Pages that come with their own features. Until then their top-level rows open empty levels; each body
// moves to the page's own file when it lands.
#include "menu/menu_pages.h"

void BuildVehicleOptionsPage() {}
void BuildOptionsPage() {}
void BuildWeaponsPage() {}
void BuildTimeWeatherPage() {}
void BuildTrainerSettingsPage() {}
void BuildTrainerSettingsRows() {}
void BuildMissionLoaderPage() {}
void BuildExperimentalPage() {}
void BuildChaosModPage() {}
void BuildMemoryEditingPage() {}
void BuildExternalOptionsPage() {}
void BuildAboutPage() {}
void BuildAutosavePage(int) {}
