/* The contract from C: a model written in C99 against the contract's
 * headers, built and driven through its descriptor the way a loader and the
 * host commands do, registered in the live-handle table, and a legacy record
 * made in C driven through the adapter. Exits 0 when every check holds. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "module/input_check.h"
#include "module/legacy_module.h"
#include "module/module_descriptor.h"
#include "runtime/live_handles.h"

static int failures = 0;

/* Reports and carries on, so one run shows every failed check. Callers that cannot continue
   without a pointer test it again after the CHECK. */
static void check(int holds, const char* what, int line)
{
    if (!holds) {
        fprintf(stderr, "contract_from_c.c:%d: check failed: %s\n", line, what);
        ++failures;
    }
}

/* A macro, so that the text and line reported are the caller's. Comparing with 0 turns a pointer
   or a wide integer into an int of 0 or 1. */
#define CHECK(condition) check((condition) != 0, #condition, __LINE__)

/* The model: a spike at the start of every sample whose value reaches the
 * property Threshold, one train per frame. */
typedef struct ThresholdModel {
    /* Always finite: create stores 0.5 and PROP_SET refuses NaN and the infinities. */
    double threshold;
    int32_t frame_size;    /* 0 outside a run */
    double sample_period;  /* 0 outside a run */
} ThresholdModel;

static void* threshold_create(const char* argument)
{
    /* The zero fill matters: sample_period 0 makes a new instance count as not started. */
    ThresholdModel* model = calloc(1, sizeof *model);
    (void)argument;
    if (model != NULL) {
        model->threshold = 0.5;
    }
    return model;
}

static int32_t threshold_destroy(void* instance)
{
    free(instance);
    return 0;
}

static int32_t threshold_begin(void* instance, int32_t frame_size, double sample_rate)
{
    ThresholdModel* model = instance;
    model->frame_size = frame_size;
    /* Seconds per sample: a rate of 1000 gives 0.001, so a spike at sample 3 is listed as 0.003. */
    model->sample_period = 1.0 / sample_rate;
    return frame_size;
}

static int32_t threshold_finish(void* instance)
{
    ThresholdModel* model = instance;
    /* Both fields return to their values after create while the threshold stays. The input check
       then answers INPUT_NOT_STARTED, a step taken anyway visits no samples, and a second finish
       changes nothing. */
    model->frame_size = 0;
    model->sample_period = 0.0;
    return 0;
}

/* A block of its own on every call: at most one spike per sample and the
 * terminator. */
static int32_t threshold_step(void* instance, double** in, double** out)
{
    const ThresholdModel* model = instance;
    /* The cast comes before the + 1, so the sum is made in size_t and cannot overflow int32_t.
       With frame_size 0 there is still room for the terminator. */
    double* block = malloc(((size_t)model->frame_size + 1) * sizeof *block);
    int32_t count = 0;
    int32_t sample;
    /* A null block must come with a count of 0, so a caller has nothing to read. */
    if (block == NULL) {
        *out = NULL;
        return 0;
    }
    for (sample = 0; sample < model->frame_size; ++sample) {
        /* A sample equal to the threshold counts as a spike. With threshold 2.0, the frame 0, 3,
           1, 2.5 gives samples 1 and 3. */
        if ((*in)[sample] >= model->threshold) {
            block[count++] = sample * model->sample_period;
        }
    }
    /* Written even when no sample reached the threshold, so a step that got its block returns at
       least 1. */
    block[count++] = END_OF_TRAIN;
    *out = block;
    return count;
}

static int32_t threshold_property(void* instance, const char* name, void* value, int32_t op)
{
    ThresholdModel* model = instance;
    double* number = value;
    /* Answered before the name is compared, since this code concerns no single property and may
       come with an empty name. Here value points to a PropertyText, not to a double. */
    if (op == PROP_NAMES) {
        strcpy(((PropertyText*)value)->text, "Threshold");
        return PROP_OK;
    }
    /* The match is exact, case included. It comes before the switch, so an unknown name gets
       PROP_UNKNOWN for every other code and value is left alone. */
    if (strcmp(name, "Threshold") != 0) {
        return PROP_UNKNOWN;
    }
    switch (op) {
    case PROP_SET:
        /* Tested before the store, so a refused value leaves the old threshold in place. */
        if (!isfinite(*number)) {
            return PROP_REFUSED;
        }
        model->threshold = *number;
        return PROP_OK;
    case PROP_GET:
        *number = model->threshold;
        return PROP_OK;
    case PROP_COUNT:
        *number = 1.0;
        return PROP_OK;
    /* Zeroes the caller's value only; the model keeps its threshold. */
    case PROP_ZERO:
        *number = 0.0;
        return PROP_OK;
    default:
        return PROP_BADOP;
    }
}

/* The order of the tests keeps the reads in bounds: the run first, then the length, and only then
   the values. So data may be null as long as no run has begun. */
static InputVerdict threshold_input_check(const void* instance, const double* data, int64_t available)
{
    const ThresholdModel* model = instance;
    InputVerdict verdict = {INPUT_OK, INPUT_UNIT_VALUES, 0, 0};
    int64_t index;
    if (model->sample_period == 0.0) {
        verdict.status = INPUT_NOT_STARTED;
        return verdict;
    }
    /* Longer input passes; only its first frame_size values are looked at. */
    if (available < model->frame_size) {
        verdict.status = INPUT_TOO_SHORT;
        verdict.expected = model->frame_size;
        verdict.found = available;
        return verdict;
    }
    for (index = 0; index < model->frame_size; ++index) {
        if (!isfinite(data[index])) {
            verdict.status = INPUT_NOT_FINITE;
            /* Here found is the zero-based index of the first unusable value, not a count, and
               expected stays 0. */
            verdict.found = index;
            return verdict;
        }
    }
    verdict.expected = model->frame_size;
    verdict.found = available;
    return verdict;
}

static void fill_threshold_slots(ModuleDescriptor* descriptor)
{
    descriptor->create = threshold_create;
    descriptor->destroy = threshold_destroy;
    descriptor->begin = threshold_begin;
    descriptor->step = threshold_step;
    descriptor->finish = threshold_finish;
    descriptor->property = threshold_property;
}

/* As a loader builds it: zero-filled, the fixed words, the slots, then the
 * instance. */
static ModuleDescriptor* build_threshold_module(void)
{
    ModuleDescriptor* descriptor = calloc(1, sizeof *descriptor);
    if (descriptor == NULL) {
        return NULL;
    }
    clear_descriptor_words(descriptor);
    /* Must come before the next line, which calls create through its slot. */
    fill_threshold_slots(descriptor);
    descriptor->instance = descriptor->create(NULL);
    /* With no instance there is nothing to destroy, so only the descriptor is freed. */
    if (descriptor->instance == NULL) {
        free(descriptor);
        return NULL;
    }
    return descriptor;
}

/* The instance goes first, because both it and its destroy routine are read from the descriptor.
   The signature lets mdx_handles_remove_owner call this for each record. */
static void release_module(void* record)
{
    ModuleDescriptor* descriptor = record;
    descriptor->destroy(descriptor->instance);
    free(descriptor);
}

/* One step as mdx_step takes it from a model that returns its own block:
 * the block's doubles copied into `list`, the block freed. The count, or -1
 * when the model kept the spare double. */
static int32_t step_into(const ModuleDescriptor* module, double* frame, double* list, int32_t room)
{
    /* The step is offered this one double; if out still points to it afterwards, the model stored
       no block of its own. */
    double spare = 0.0;
    double* out = &spare;
    const int32_t count = module->step(module->instance, &frame, &out);
    /* The bounds on count keep the memcpy below inside list. */
    if (out == &spare || out == NULL || count < 0 || count > room) {
        /* The spare double is on the stack and must not reach free, while free of a null pointer
           does nothing. */
        free(out == &spare ? NULL : out);
        return -1;
    }
    memcpy(list, out, (size_t)count * sizeof *list);
    free(out);
    return count;
}

/* Expects a new instance, whose threshold is 0.5, and leaves it at 2.0, the value on which the
   spikes expected in drive_run depend. */
static void drive_properties(const ModuleDescriptor* module)
{
    double value = 0.0;
    PropertyText names;
    CHECK(module->property(module->instance, "Threshold", &value, PROP_COUNT) == PROP_OK && value == 1.0);
    CHECK(module->property(module->instance, "Threshold", &value, PROP_GET) == PROP_OK && value == 0.5);
    value = 2.0;
    CHECK(module->property(module->instance, "Threshold", &value, PROP_SET) == PROP_OK);
    value = NAN;
    CHECK(module->property(module->instance, "Threshold", &value, PROP_SET) == PROP_REFUSED);
    /* Still 2.0, which shows that the refused NaN changed nothing. */
    CHECK(module->property(module->instance, "Threshold", &value, PROP_GET) == PROP_OK && value == 2.0);
    CHECK(module->property(module->instance, "threshold", &value, PROP_GET) == PROP_UNKNOWN);
    /* No case of the switch takes 5, so its default answers. */
    CHECK(module->property(module->instance, "Threshold", &value, 5) == PROP_BADOP);
    CHECK(module->property(module->instance, "", &names, PROP_NAMES) == PROP_OK);
    CHECK(strcmp(names.text, "Threshold") == 0);
}

static void drive_run(const ModuleDescriptor* module)
{
    double frame[] = {0.0, 3.0, 1.0, 2.5};
    double unusable[] = {0.0, 3.0, NAN, 2.5};
    double list[8];
    /* Null data is allowed here, as the check answers before it reads any. */
    InputVerdict verdict = threshold_input_check(module->instance, NULL, 0);
    CHECK(verdict.status == INPUT_NOT_STARTED);

    module->begin(module->instance, 4, 1000.0);
    verdict = threshold_input_check(module->instance, frame, 3);
    CHECK(verdict.status == INPUT_TOO_SHORT && verdict.expected == 4 && verdict.found == 3);
    /* The NaN is at index 2, and that is what found must report. */
    verdict = threshold_input_check(module->instance, unusable, 4);
    CHECK(verdict.status == INPUT_NOT_FINITE && verdict.found == 2);
    CHECK(threshold_input_check(module->instance, frame, 4).status == INPUT_OK);

    /* Two spikes and the terminator make 3. */
    CHECK(step_into(module, frame, list, 8) == 3);
    CHECK(list[0] == 0.001 && list[1] == 0.003 && list[2] == END_OF_TRAIN);

    module->finish(module->instance);
    CHECK(threshold_input_check(module->instance, frame, 4).status == INPUT_NOT_STARTED);
    /* finish set frame_size to 0, so the list is the terminator alone, whatever the frame holds. */
    CHECK(step_into(module, frame, list, 8) == 1 && list[0] == END_OF_TRAIN);
    CHECK(module->finish(module->instance) == 0);
}

static void drive_the_model(void)
{
    ModuleDescriptor* module = build_threshold_module();
    CHECK(module != NULL);
    if (module == NULL) {
        return;
    }
    /* calloc left every word 0, so tag_a is 1 only because clear_descriptor_words set it. */
    CHECK(module->layout_marker == 0 && module->tag_a == 1 && module->tag_b == 0 && module->spare == 0);
    CHECK(!is_legacy_record(module));
    /* Before drive_run, which needs the threshold this leaves behind. */
    drive_properties(module);
    drive_run(module);
    release_module(module);
}

static void register_the_model(void)
{
    /* Only its address matters: it is the key under which the handles are added and later removed. */
    static const char owner = 0;
    MdxHandleEntry entry;
    ModuleDescriptor* module = build_threshold_module();
    uint64_t id;
    CHECK(module != NULL);
    if (module == NULL) {
        return;
    }
    /* A flag of 0x80 must be refused with id 0. The module then stays unregistered, and the next
       call can add it. */
    CHECK(mdx_handles_add_flagged(module, &owner, threshold_input_check, 0x80) == 0);
    id = mdx_handles_add_flagged(module, &owner, threshold_input_check, MDX_HANDLE_OWN_BLOCK);
    CHECK(id != 0);
    CHECK(mdx_handles_find(id, &entry) == 1);
    CHECK(entry.id == id && entry.record == module && entry.owner == &owner);
    CHECK(entry.check == threshold_input_check && entry.flags == MDX_HANDLE_OWN_BLOCK);
    /* Exactly one entry goes, so the refused add left none behind. release_module frees the module
       here, and nothing below may use it. */
    CHECK(mdx_handles_remove_owner(&owner, release_module) == 1);
    CHECK(mdx_handles_find(id, NULL) == 0);
}

/* A legacy record and what its routines were called with. */
typedef struct LegacyLog {
    int releases;
    int released_with_its_own_address;
    float sample_rate;
    int steps;
    double** out;
} LegacyLog;

/* Its address also serves as the legacy instance, so logged_release can tell whether it was given
   the whole record. */
static LegacyLog legacy_log;

static int32_t logged_release(LegacyModule* record, int32_t zero, int32_t minus_one)
{
    ++legacy_log.releases;
    legacy_log.released_with_its_own_address = record->instance == &legacy_log && zero == 0 && minus_one == -1;
    /* Not 0, so that the check on destroy can see this result passed through. */
    return 7;
}

static int32_t logged_begin(void* instance, int32_t frame_size, float sample_rate)
{
    (void)instance;
    legacy_log.sample_rate = sample_rate;
    return frame_size;
}

static int32_t logged_step(void* instance, double** in, double** out)
{
    (void)instance;
    (void)in;
    ++legacy_log.steps;
    /* Keeps the pointer itself, to show that the adapter hands on the caller's own out. */
    legacy_log.out = out;
    return 0;
}

static int32_t logged_finish(void* instance)
{
    (void)instance;
    return 0;
}

static int32_t logged_property(void* instance, const char* name, void* value, int32_t op)
{
    (void)instance;
    (void)name;
    (void)value;
    (void)op;
    return PROP_UNKNOWN;
}

static void drive_a_legacy_record(void)
{
    LegacyModule* record = calloc(1, sizeof *record);
    ModuleDescriptor* adapter;
    double* out = NULL;
    CHECK(record != NULL);
    if (record == NULL) {
        return;
    }
    record->instance = &legacy_log;
    record->release = logged_release;
    record->begin = logged_begin;
    record->step = logged_step;
    record->finish = logged_finish;
    record->property = logged_property;
    CHECK(is_legacy_record(record));

    adapter = wrap_legacy_module(record);
    CHECK(adapter != NULL);
    if (adapter == NULL) {
        /* Without an adapter the record is still this function's to free. */
        free(record);
        return;
    }
    CHECK(adapter->instance == record && !is_legacy_record(adapter));
    /* 0.1 as a double differs from 0.1f, so equality shows that the rate was narrowed to float.
       The adapter answers 0 although logged_begin returns 256. */
    CHECK(adapter->begin(adapter->instance, 256, 0.1) == 0 && legacy_log.sample_rate == 0.1f);
    CHECK(adapter->step(adapter->instance, NULL, &out) == 0 && legacy_log.steps == 1 && legacy_log.out == &out);
    /* The null value is harmless because logged_property never reads it. */
    CHECK(adapter->property(adapter->instance, "Gain", NULL, PROP_COUNT) == PROP_UNKNOWN);
    CHECK(adapter->destroy(adapter->instance) == 7);
    CHECK(legacy_log.releases == 1 && legacy_log.released_with_its_own_address);
    free(adapter);
}

int main(void)
{
    drive_the_model();
    register_the_model();
    drive_a_legacy_record();
    /* All three drives have run by now, whatever failed; one failed check is enough for exit
       status 1. */
    if (failures != 0) {
        fprintf(stderr, "%d checks failed\n", failures);
        return 1;
    }
    return 0;
}
