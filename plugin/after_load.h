#pragma once
// The game's load of a save during play gives back the radar's traces and the ped, vehicle and object pools as the
// save had them: a blip, fire or entity the module kept from before may now name the save's own. Run at the load's
// call of its work after a successful load (AfterLoadSite), before that work.
void ForgetWorldBeforeLoad();
