/*
 * Ties each mission title to its number purely by position in a compile-time table, from "Intro"
 * at 0 to "The Exchange" at 79. Inserting or removing a title therefore renumbers those after it.
 * The table and its count are inline, so several sources can include them and still share one
 * definition.
 */
#pragma once
// The host's missions by number, as the mission loader lists them and "Start Random Mission" draws from them.
#include <iterator>

// The host's missions in its own order: a row's index is its mission number.
inline constexpr const char* kMissionNames[] = {
    "Intro", "Wasted", "Arrested", "Diablo Destruction", "Mafia Massacre", "Rumpo Rampage", "Casino Calamity",
    "Patriot Playground", "A Ride in the Park", "Gripped!", "Multistorey Mayhem", "Paramedic", "Fire Fighter",
    "Vigilante", "Taxi", "The Crook", "The Thieves", "The Wife", "Her Lover", "Luigi's Girls",
    "Don't Spank Ma Bitch Up", "Drive Misty For Me", "Pump Action Pimp", "The Fuzz Ball", "Mike Lips Last Lunch",
    "Farewell 'Chunky' Lee Chong", "Van Heist", "Cipriani's Chaffueur", "Dead Skunk in the Trunk", "The Getaway",
    "Taking Out The Laundry", "The Pick-Up", "Salvatore's Called a Meeting", "Triads and Tribulations",
    "Blow Fish", "Chaperone", "Cutting The Grass", "Bomb Da Base: Act I", "Bomb Da Base: Act II",
    "Last Requests", "Turismo", "I Scream, You Scream", "Trial By Fire", "Big 'N Veiny", "Sayonara Salvatore",
    "Under Surveillance", "Paparazzi Purge", "Payday For Ray", "Two-Faced Tanner", "Kanbu Bust-out",
    "Grand Theft Auto", "Deal Steal", "Shima", "Smack Down", "Silence The Sneak", "Arms Shortage",
    "Evidence Dash", "Gone Fishing", "Plaster Blaster", "Marked Man", "Liberator", "Waka-Gashira Wipeout",
    "A Drop In The Ocean", "Bling-Bling Scramble", "Uzi Rider", "Gangcar Round-Up", "Kingdom Come",
    "Grand Theft Aero", "Escort Service", "Decoy", "Love's Disappearance", "Bait", "Espresso-2-Go!", "S.A.M.",
    "Uzi Money", "Toyminator", "Rigged to Blow", "Bullion Run", "Rumble", "The Exchange",
};
// Taken from the table itself, as a signed int so it compares with int mission numbers without a
// sign mismatch.
inline constexpr int kNamedMissions = static_cast<int>(std::size(kMissionNames));
// Stops the build when a title is lost or added, also when a missing comma joins two neighbouring
// literals into one and leaves 79. Swapped titles still pass.
static_assert(kNamedMissions == 80);
