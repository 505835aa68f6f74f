#pragma once
// Where the source tree is, for benchmarks that read its sample files (defined in a file the build generates).

const char* BenchSourceDir();
