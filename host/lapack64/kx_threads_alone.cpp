// What kx_threads.cpp takes from the bridge's link, for a program that links
// it alone to test or time the thread choice: OpenBLAS's setter, here one
// that does nothing, and the real getenv that --wrap=getenv would name.
#include <cstdlib>

extern "C" {

void openblas_set_num_threads(int) {}

char *__real_getenv(const char *name) { return std::getenv(name); }

}  // extern "C"
