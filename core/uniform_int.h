#pragma once
// Uniform integers from a Mersenne Twister that come out the same on every build and platform. The standard
// library's distributions are free to differ between implementations, and the synced chaos schedule needs
// two machines to draw alike, so every draw over an mt19937 in the module goes through this one function.
#include <cstdint>
#include <random>

// A uniform integer in [low, high], both ends included; `low` when high < low.
//
// The method is Lemire's multiply-and-reject over 32-bit outputs: with n = high - low + 1, one output x gives
// the 64-bit product m = x * n; its high 32 bits are the draw unless its low 32 bits fall below 2^32 mod n, in
// which case the output is rejected and another is taken. Each accepted draw takes exactly the outputs it
// rejected plus one; over the full 32-bit range one output is the draw.
int32_t DrawUniformInt(std::mt19937& engine, int32_t low, int32_t high);
