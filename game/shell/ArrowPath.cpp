/*
 * Computes the point lists that arrows are drawn along and the corners of their heads.
 * BuildWigglyPath picks random control points and hands them to BuildBSplinePath, which lays out
 * the knots once and evaluates the curve at evenly spaced parameters. The random draws share one
 * generator, so each draw shifts those after it until SeedArrowRandom restarts the sequence.
 */
#include "game/shell/ArrowPath.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr int32_t kOrder = 4;

std::minstd_rand& Generator()
{
    static std::minstd_rand generator(1);
    return generator;
}

int32_t RoundHalfUp(double v)
{
    return int32_t(v + 0.5);
}

}  // namespace

void OpenUniformKnots(double* knots, int32_t m, int32_t k)
{
    // For m = 5 and k = 4 the knots are 0 0 0 0 1 2 3 3 3 3; the repeated ends pin the curve to
    // the first and last control points.
    for (int32_t i = 0; i <= m + k; ++i) {
        if (i < k) knots[i] = 0;
        else if (i <= m) knots[i] = i - k + 1;
        else knots[i] = m - k + 2;
    }
}

double BSplineBasis(int32_t i, int32_t k, const double* knots, double t)
{
    if (k == 1) return knots[i] <= t && t < knots[i + 1] ? 1.0 : 0.0;
    double sum = 0;
    const double d1 = knots[i + k - 1] - knots[i];
    if (d1 != 0) sum += (t - knots[i]) / d1 * BSplineBasis(i, k - 1, knots, t);
    const double d2 = knots[i + k] - knots[i + 1];
    if (d2 != 0) sum += (knots[i + k] - t) / d2 * BSplineBasis(i + 1, k - 1, knots, t);
    return sum;
}

void EvaluateBSpline(const double* knots, int32_t m, int32_t k, double t, const zPoint* control, int32_t n,
                     zPoint& out)
{
    double x = 0, y = 0;
    for (int32_t i = 0; i <= m && i < n; ++i) {
        const double b = BSplineBasis(i, k, knots, t);
        x += b * control[i].mX;
        y += b * control[i].mY;
    }
    out.Set(RoundHalfUp(x), RoundHalfUp(y));
}

void BuildBSplinePath(zPoint* path, int32_t count, const zPoint* control, int32_t n)
{
    if (n < 2 || count < 2) return;
    count = std::min(count, kArrowPathCapacity);
    n = std::min(n, kArrowPathCapacity);
    if (n == 2) {
        path[0] = control[0];
        path[1] = control[1];
        return;
    }
    // Three points become four in a copy of our own.
    zPoint four[4];
    const zPoint* points = control;
    if (n == 3) {
        four[0] = control[0];
        four[1] = control[1];
        // The cubic needs four control points: with three, the parameter range m - kOrder + 2
        // below would be 0.
        four[2] = zPoint(control[1].mX + 1, control[1].mY + 1);
        four[3] = control[2];
        points = four;
        n = 4;
    }
    const int32_t m = n - 1;
    double knots[kArrowPathCapacity + kOrder + 1];
    OpenUniformKnots(knots, m, kOrder);
    const double dt = double(m - kOrder + 2) / double(count - 1);
    double t = 0;
    for (int32_t j = 0; j <= count - 2; ++j) {
        EvaluateBSpline(knots, m, kOrder, t, points, n, path[j]);
        t += dt;
    }
    // Set directly, because the basis intervals are half open: at the last knot every weight is 0
    // and the sum would be (0, 0).
    path[count - 1] = points[m];
}

void BuildWigglyPath(zPoint* path, int32_t& count, const zPoint& start, const zPoint& end, int32_t steps)
{
    // The cap is 498 / 15 = 33 steps, whose 497 points still fit the capacity.
    steps = std::clamp(steps, 1, (kArrowPathCapacity - 2) / 15);
    int32_t left = std::min(start.mX, end.mX), right = std::max(start.mX, end.mX);
    int32_t top = std::min(start.mY, end.mY), bottom = std::max(start.mY, end.mY);
    const int32_t d = int32_t(start.DistanceTo(end));
    if (right - left < d) {
        left -= d / 2;
        right += d / 2;
    }
    // A level arrow from (0, 0) to (100, 0) has no height, so its rectangle grows to -50..50 and
    // the path can stray sideways.
    if (bottom - top < d) {
        top -= d / 2;
        bottom += d / 2;
    }
    zPoint control[kArrowPathCapacity];
    control[0] = start;
    for (int32_t i = 1; i < steps; ++i) {
        // Separate statements fix which coordinate takes the first random number; the order of
        // call arguments would not.
        const int32_t x = RandomBetween(left, right);
        const int32_t y = RandomBetween(top, bottom);
        control[i].Set(x, y);
    }
    control[steps] = end;
    count = 15 * steps + 2;
    BuildBSplinePath(path, count, control, steps + 1);
}

int32_t RandomBetween(int32_t lo, int32_t hi)
{
    const int64_t r = int64_t(hi) - lo;
    const int64_t raw = int64_t(Generator()() & 0x7FFF);
    int64_t v, whole;
    if (r <= 255) {
        v = raw & 0xFF;
        whole = 255;
    } else if (r <= 4095) {
        v = raw & 0xFFF;
        whole = 4095;
    } else {
        v = raw;
        whole = 32767;
    }
    // For lo = 10, hi = 20 and v = 128 this is 10 + 1280 / 255 = 15; with the bounds swapped r is
    // -10 and 20 - 5 gives 15 too.
    return int32_t(lo + r * v / whole);
}

void SeedArrowRandom(uint32_t seed)
{
    Generator().seed(seed == 0 ? 1 : seed);
}

zPoint RotatePoint(const zPoint& point, double sine, double cosine)
{
    return zPoint(RoundHalfUp(point.mX * cosine - point.mY * sine), RoundHalfUp(point.mY * cosine + point.mX * sine));
}

bool ComputeArrowHead(const zPoint& from, const zPoint& to, zPoint& head1, zPoint& head2)
{
    const double length = from.DistanceTo(to);
    // Equal points have no direction, and the divisions below would be by 0.
    if (length == 0) return false;
    const double sine = (to.mY - from.mY) / length;
    const double cosine = (to.mX - from.mX) / length;
    head1 = RotatePoint(zPoint(-kArrowHeadSize.mX, kArrowHeadSize.mY), sine, cosine);
    head2 = RotatePoint(zPoint(-kArrowHeadSize.mX, -kArrowHeadSize.mY), sine, cosine);
    return true;
}
