#pragma once
// Placed 3D objects: models standing at fixed places in the world, kept in Pandrel/SaveObjects.ini.

// Per frame, from the 3D pass, inside the model-rendering brackets.
void UpdatePlacedObjects();
