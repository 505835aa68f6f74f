#pragma once
// What a player sees and where things are, for the tests' checks.
#include <string>

#include "core/maths.h"

namespace testing_support {

// A text drawn in the last frame, exactly.
bool Shows(const std::string& text);
// Each of the three components within `tolerance`; `what` names the case in a failure.
void ExpectVectorNear(const CVector3& got, const CVector3& want, float tolerance, const std::string& what = "");
// The field of view (degrees across the screen width) of the projection the last frame's 3D pass drew with, 0 to
// 360 (past 180 the picture is drawn upside down).
float DrawnFieldOfView();
// The near clip (metres) of the projection the last frame was drawn with; 0 before any.
float DrawnNearClip();

}  // namespace testing_support
