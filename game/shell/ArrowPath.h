#pragma once
// The paths of the campaign map's arrows: a cubic B-spline (open uniform knots, Cox-de Boor basis) through given
// control points, a wandering path through random points between two points, and the two points of an arrowhead.
#include <cstdint>

#include "framework/base/zGeometry.h"

// The most points a path holds (the longest built has 302).
constexpr int32_t kArrowPathCapacity = 500;
// The arrowhead's length back from the tip and its half width.
constexpr zPoint kArrowHeadSize(10, 4);

// knots[0..m + k]: 0 below k, i - k + 1 from k to m, m - k + 2 above m.
void OpenUniformKnots(double* knots, int32_t m, int32_t k);
// The basis function N(i, k) at t (a term whose denominator is 0 counts 0).
double BSplineBasis(int32_t i, int32_t k, const double* knots, double t);
// The point of the spline of control points 0..m (order k) at t, each coordinate rounded half up.
void EvaluateBSpline(const double* knots, int32_t m, int32_t k, double t, const zPoint* control, int32_t n,
                     zPoint& out);
// `count` points (at most kArrowPathCapacity) of a cubic spline through n control points; the last is the last
// control point. n below 2 writes nothing, n = 2 the two points. Three control points are used as four (the middle
// point doubled a pixel away); the caller's points are not touched.
void BuildBSplinePath(zPoint* path, int32_t count, const zPoint* control, int32_t n);
// A spline from start to end through steps - 1 random points of the rectangle the two span (widened to their
// distance when narrower): 15 steps + 2 points (steps 1 to 33).
void BuildWigglyPath(zPoint* path, int32_t& count, const zPoint& start, const zPoint& end, int32_t steps);
// A random integer between lo and hi (either order). The arrows draw from a generator of their own, so the game's
// sequence of random numbers does not depend on what the screens showed.
int32_t RandomBetween(int32_t lo, int32_t hi);
void SeedArrowRandom(uint32_t seed);

// The point turned by the direction whose sine and cosine are given, each coordinate rounded half up.
zPoint RotatePoint(const zPoint& point, double sine, double cosine);
// The two back corners of an arrowhead whose last segment runs from `from` to `to`, relative to the tip; false
// (heads untouched) when the segment has no length.
bool ComputeArrowHead(const zPoint& from, const zPoint& to, zPoint& head1, zPoint& head2);
