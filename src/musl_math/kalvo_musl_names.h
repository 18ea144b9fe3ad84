/* Read first by every musl source of kalvo_musl_math (-include): what musl's own
 * build would have given them, and their names.
 *
 * musl's sources are compiled here against the platform's C headers (glibc's, or
 * emscripten's), not musl's own, so the visibility keyword its internal headers
 * use comes from here. Every symbol they define is renamed into kalvo_musl_…:
 * nothing clashes with the platform's libm (glibc's sin, or emscripten's own copy
 * of these very files), and the model gets these functions wherever it runs. */
#ifndef KALVO_MUSL_NAMES_H
#define KALVO_MUSL_NAMES_H

#include <float.h>
/* The platform's declarations first, under their own names: the renaming below
 * applies to musl's definitions only. */
#include <math.h>

/* double_t must be double, every operation rounded to double: x87's extended
 * precision would give other bits. */
#if FLT_EVAL_METHOD != 0
#error "kalvo_musl_math needs double arithmetic without excess precision (SSE2, not x87)"
#endif

/* pow's fused multiply-adds are taken only where the compiler says FMA is fast
 * (-march=haswell and later): the same bits on every CPU need the plain path. */
#undef __FP_FAST_FMA

#define hidden __attribute__((__visibility__("hidden")))

#define sin kalvo_musl_sin
#define cos kalvo_musl_cos
#define sincos kalvo_musl_sincos
#define tan kalvo_musl_tan
#define atan kalvo_musl_atan
#define pow kalvo_musl_pow
#define hypot kalvo_musl_hypot

#define __sin kalvo_musl_sin_kernel
#define __cos kalvo_musl_cos_kernel
#define __tan kalvo_musl_tan_kernel
#define __rem_pio2 kalvo_musl_rem_pio2
#define __rem_pio2_large kalvo_musl_rem_pio2_large
#define __exp_data kalvo_musl_exp_data
#define __pow_log_data kalvo_musl_pow_log_data
#define __math_xflow kalvo_musl_math_xflow
#define __math_oflow kalvo_musl_math_oflow
#define __math_uflow kalvo_musl_math_uflow
#define __math_invalid kalvo_musl_math_invalid
#define __math_divzero kalvo_musl_math_divzero
/* Declared by musl's libm.h, not used here; glibc declares other functions
 * under these names. */
#define __sinl kalvo_musl_sinl_kernel
#define __cosl kalvo_musl_cosl_kernel
#define __tanl kalvo_musl_tanl_kernel

#endif
