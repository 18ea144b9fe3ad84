/* A checksum of the bits glibc's sin, cos, tan and atan give over many
 * arguments. test-numbers.sh runs it with and without GLIBC_TUNABLES: a
 * different sum shows that the tunable does switch glibc to other code paths
 * on this CPU, so that the model's indifference to it means something. */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

int main(void) {
  uint64_t h = 1469598103934665603u; /* FNV-1a */
  for (int i = 0; i < 100000; ++i) {
    const double x = i * 0.000731 - 30;
    const double r[4] = {sin(x), cos(x), tan(x), atan(x)};
    for (int k = 0; k < 4; ++k) {
      uint64_t b;
      memcpy(&b, &r[k], sizeof b);
      h = (h ^ b) * 1099511628211u;
    }
  }
  printf("%016llx\n", (unsigned long long)h);
  return 0;
}
