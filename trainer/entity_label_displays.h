#pragma once
// The four label displays of the HUD step: a column of text beside every object, vehicle, ped and building on
// screen, each line switched by its option (trainer/entity_labels.h). Objects, vehicles, peds, then buildings.
void DrawEntityLabels();

// Which peds get a label and which of its lines show, in the label's order: the trainer's ped options, or the
// fixed set of an effect that labels peds by itself.
struct PedLabelLines {
  bool aliveOnly = false, missionOnly = false;
  bool pedType = false, hp = false, armour = false, weapon = false, ammo = false, modelName = false, model = false;
  bool proofs = false, crits = false, accuracy = false, distPly = false, distCam = false, status = false;
  bool state = false, objective = false, ptr = false, inVehicle = false;
};
// The ped labels alone, whatever the trainer's ped options say.
void DrawPedLabels(const PedLabelLines& lines);
