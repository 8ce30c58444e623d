/* What a model's next step will read, checked against what a command holds.
 * The step slot is given no length, so a command that knows how many doubles
 * it has asks the model's input check first and refuses input that the step
 * would read past or cannot use. A C99 header: the live-handle table stores
 * these checks and loaders written in C may include it. */
#ifndef MDX_MODULE_INPUT_CHECK_H
#define MDX_MODULE_INPUT_CHECK_H

#ifdef __cplusplus
#  include <cstdint>
#else
#  include <stdint.h>
#endif

/* Verdict statuses. The fields named are those of InputVerdict. */
enum {
    INPUT_OK = 0,             /* the step may run; it reads the first `expected` of the
                               * `found` doubles there are */
    INPUT_TOO_SHORT = 1,      /* fewer than `expected` units; `found` were there */
    INPUT_NOT_FINITE = 2,     /* the value at index `found` is NaN or infinite */
    INPUT_NOT_STARTED = 3,    /* no run: begin first; `found`, when above 0, is the
                               * instance of a population (from 1) that the last begin
                               * could not start: a fibre when `unit` is
                               * INPUT_UNIT_VALUES, a neuron when INPUT_UNIT_TRAINS */
    INPUT_RESTART_NEEDED = 4, /* the run no longer fits the properties: finish, then begin */
    INPUT_NOT_CONFIGURED = 5, /* a property the step needs is not set */
    INPUT_TOO_LARGE = 6,      /* about `found` output values expected, more than `expected` */
    INPUT_NOT_ORDERED = 7,    /* the spike time at index `found` is below the one before it in
                               * its train, train `expected` counted from 0 */
    INPUT_BAD_SHAPE = 8,      /* a shape the model does not take: it reads a vector, or a matrix
                               * of `expected` columns; `found` columns were given */
    INPUT_MISSING_TRAIN = 9   /* channel `expected` reads train `found` (both counted from 0),
                               * which the input does not hold */
};

/* What the counts of INPUT_OK and INPUT_TOO_SHORT measure. */
enum {
    INPUT_UNIT_VALUES = 0,  /* counts are doubles (samples) */
    INPUT_UNIT_TRAINS = 1   /* counts are terminated spike trains */
};

/* For INPUT_TOO_LARGE, `unit` holds instead what the caller may lower
 * besides the frames and the rates, as bits. */
enum {
    INPUT_LESS_TRAINS = 1,    /* the trains per step (a generator's Repetition) */
    INPUT_LESS_INSTANCES = 2  /* the instances of a population (its fibres) */
};

/* A plain value, returned by copy: nothing in it is allocated or owned. */
typedef struct InputVerdict {
    int32_t status;    /* an INPUT_* status */
    int32_t unit;      /* an INPUT_UNIT_* code; INPUT_LESS_* bits for INPUT_TOO_LARGE */
    int64_t expected;  /* as the status says */
    int64_t found;     /* as the status says */
} InputVerdict;

/* input check: what the next step of `instance` would make of `data`.
 *   instance   what the model's create returned; read only.
 *   data       the doubles the command would pass to the step, owned by the
 *              caller; may be null when `available` is 0.
 *   available  how many doubles `data` holds, 0 or more.
 * Reads no more than `available` doubles, writes nothing, allocates nothing,
 * and answers alike for the same state and data. Legal in every state but
 * Destroyed; outside a run the answer is INPUT_NOT_STARTED whatever the
 * data, so a command may call it with (instance, NULL, 0) to learn whether a
 * begin started a run. An index that a verdict reports is below `available`,
 * and for INPUT_NOT_ORDERED above 0 too: callers quote the values there.
 * A model may have no check; callers then trust its input as it comes. */
typedef InputVerdict (*InputCheck)(const void* instance, const double* data, int64_t available);

/* input shape: what the next steps of `instance` make of an input of `rows`
 * x `columns` doubles, stored column by column, such as one rate column per
 * fibre of a population or one column that all fibres share.
 *   instance  what the model's create returned. The model may record how
 *             its steps are to read the input; nothing else changes.
 * Answers INPUT_OK, or INPUT_BAD_SHAPE for a shape the model does not take
 * (INPUT_TOO_SHORT for one it takes but with too few rows), which leaves the
 * model reading one column as if no shape had been told.
 * Reads no data and allocates nothing. A command that has a model's shape
 * calls it before the input check, on every step, and the check and the
 * step then read the input as the last shape said. A model may have none:
 * it reads every input as one column of `available` doubles. */
typedef InputVerdict (*InputShape)(void* instance, int64_t rows, int64_t columns);

#endif
