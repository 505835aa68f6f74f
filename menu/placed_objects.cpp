#include "menu/placed_objects.h"

// The objects and their file come with the placed 3D objects.
void UpdatePlacedObjects() {}
