#pragma once
// The four label displays of the HUD step: a column of text beside every object, vehicle, ped and building on
// screen, each line switched by its option (trainer/entity_labels.h). Objects, vehicles, peds, then buildings.
void DrawEntityLabels();
