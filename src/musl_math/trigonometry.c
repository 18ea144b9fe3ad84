/* musl's sin, cos, sincos, tan and atan with their kernels and argument
 * reduction in one translation unit, so that the compiler may inline the
 * kernels into the functions that call them: the same operations in the same
 * order, hence the same bits, without a call per kernel. */
#include "src/math/__rem_pio2.c"
#include "src/math/__sin.c"
#include "src/math/__cos.c"
/* __tan.c's own pio4 (the same value as __rem_pio2.c's, in decimal). */
#define pio4 kalvo_musl_tan_pio4
#include "src/math/__tan.c"
#undef pio4
#include "src/math/sin.c"
#include "src/math/cos.c"
#include "src/math/sincos.c"
#include "src/math/tan.c"
