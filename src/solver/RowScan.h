#pragma once

// The row scans of the solver are written so that the compiler can vectorize them. With GCC on
// x86-64 Linux each is built for the baseline instruction set, for AVX2 and for AVX-512, and the
// best one the processor runs is picked when the program starts.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define ASSIGNMENT_ROW_SCAN __attribute__((target_clones("default", "arch=x86-64-v3", "arch=x86-64-v4")))
#else
#define ASSIGNMENT_ROW_SCAN
#endif
