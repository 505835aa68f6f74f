#include "menu/free_camera.h"

CVector3 g_vFreeCamPosition = {0.0f, 0.0f, 0.0f};
