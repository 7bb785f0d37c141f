// Logical doubles to whole pixels.
#pragma once

// The nearest integer, exact halves toward zero (2.5 gives 2, -2.5 gives -2, 2.6 gives 3).
// Not-a-number gives 0 and magnitudes beyond 2^30 are held there, so that sums of two results
// still fit an int.
int Nearest(double v);
// Truncation toward zero, with the same guard.
int TruncateToInt(double v);
