#pragma once
// Where the checkout, the runner and the module are. Only one generated object of the build knows the paths,
// so no other test object depends on where the checkout lies and the compiler cache serves every checkout.
namespace trennic_test {
const char* SourceDir();
const char* RunnerPath();
const char* ModulePath();
}  // namespace trennic_test
