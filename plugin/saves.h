#pragma once
// The game's save stores values the module holds for a while: the game minute's length ("Timelapse"), the game's
// speed (the speed effects), the wanted cap ("Never Wanted", the effects that raise it) and the player's health and
// armour ("One Hit KO"). A save made during a hold would keep the module's value, and a load of it the game changed
// for good. The game's save work (its work before a save at SaveMenuSite, then the save itself, nothing of the
// module's between them) runs from the save menu and from the trainer's autosave.

// At SaveMenuSite, before the game's work: the player's own value of each goes in.
void PutPlayersOwnForSave();
// Once the save is written: the module's next step, and right after its own autosave. The holders' values come back;
// nothing when no save put the player's own in.
void PutHeldValuesBackAfterSave();
