/* What a model's next step will read, checked against what a command holds.
 * The step slot is given no length, so a command that knows how many doubles
 * it has asks the model's input check first and refuses input that the step
 * would read past or cannot use. Plain C: the live-handle table stores these
 * checks and foreign loaders may include this header. */
#ifndef MDX_MODULE_INPUT_CHECK_H
#define MDX_MODULE_INPUT_CHECK_H

#include <stdint.h>

enum {
    INPUT_OK = 0,
    INPUT_TOO_SHORT = 1,      /* fewer than `expected` units; `found` were there */
    INPUT_NOT_FINITE = 2,     /* the value at index `found` is NaN or infinite */
    INPUT_NOT_STARTED = 3,    /* no run: begin first */
    INPUT_RESTART_NEEDED = 4, /* the run no longer fits the properties: finish, then begin */
    INPUT_NOT_CONFIGURED = 5, /* a property the step needs is not set */
    INPUT_TOO_LARGE = 6,      /* about `found` output values expected, more than `expected` */
    INPUT_NOT_ORDERED = 7     /* the spike time at index `found` is below the one before it in
                               * its train, train `expected` counted from 0 */
};

enum {
    INPUT_UNIT_VALUES = 0,  /* counts are doubles (samples) */
    INPUT_UNIT_TRAINS = 1   /* counts are terminated spike trains */
};

typedef struct InputVerdict {
    int32_t status;
    int32_t unit;
    int64_t expected;
    int64_t found;
} InputVerdict;

/* `data` holds `available` doubles; the check reads no further. */
typedef InputVerdict (*InputCheck)(const void* instance, const double* data, int64_t available);

#endif
