// Cutting a line segment to a box before it is rasterised or handed to the
// painter, so that coordinates far off the surface cost no more than near
// ones and never reach integer or painter arithmetic unclipped.
#pragma once

namespace plotwerk {

// The part of the segment inside the box (Liang-Barsky), written back into
// the end points; false when nothing of it lies inside.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double xMin, double yMin,
                 double xMax, double yMax);

} // namespace plotwerk
