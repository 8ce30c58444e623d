// The one record through which every model is driven, and the contract of
// its slots. Every plug-in is built from this declaration.
//
// Lifecycle of an instance:
//   create -> any number of property calls -> begin -> step per frame
//   -> finish -> (begin again ...) -> destroy, then the descriptor is freed.
//   finish on a Created or Finished instance does nothing; begin while
//   Started starts afresh; property may be called in every state.
//
// Memory: the descriptor, the instance and every module-made block come
// from the standard allocator (calloc/malloc/realloc) and are released with
// free() by whichever plug-in receives them.
#pragma once

#include <cstddef>
#include <cstdint>

// Builds the model's state. `argument` is NUL-terminated text or null and
// lives only during the call. Returns the instance, or null when the state
// cannot be allocated.
using CreateSlot = void* (*)(const char* argument);

// Releases everything the instance owns and the instance itself. Returns 0.
using DestroySlot = int32_t (*)(void* instance);

// Starts a run of frames of `frame_size` samples at `sample_rate` samples
// per second. The result is read by no caller.
using BeginSlot = int32_t (*)(void* instance, int32_t frame_size, double sample_rate);

// Processes one frame. `*in` points at the frame's input, read in place and
// never changed; its length follows from the model alone. The model stores
// in `*out` a module-made block (see spike_block.h) that the caller owns and
// frees with free(), and returns the number of doubles in it, terminators
// included. A model may instead write into the caller's buffer at `*out`
// and leave `*out` unchanged.
using StepSlot = int32_t (*)(void* instance, double** in, double** out);

// Ends a run; the instance may begin again. Returns 0.
using FinishSlot = int32_t (*)(void* instance);

// Named property access: `name` matched exactly, case included; `value`
// points at doubles (as many as PROP_COUNT reports for the name), or at a
// PropertyText for a description code; `op` is a PROP_* code. Returns a PROP_* status; a refusal reads and writes nothing.
using PropertySlot = int32_t (*)(void* instance, const char* name, void* value, int32_t op);

// Property operation codes.
constexpr int32_t PROP_SET = 1;
constexpr int32_t PROP_GET = 2;
constexpr int32_t PROP_COUNT = 3;
constexpr int32_t PROP_ZERO = 4;

// Description codes, ours, so that a command can say why a pair was not
// taken. They stand far from 1..4 (and from 5, a documented PROP_BADOP), so
// a module that knows only the first four answers PROP_BADOP or
// PROP_UNKNOWN and writes nothing. For both, `value` points at a
// PropertyText that the caller owns: the module copies its text into it,
// at most PROP_TEXT_SIZE - 1 characters and a NUL, never beyond. No address
// crosses: nothing is freed, nothing outlives the call.
//   PROP_DESCRIBE  what the named property accepts, a phrase that reads on
//                  with "expected": "a whole number from 1 to 2147483647".
//   PROP_NAMES     the names of all the module's properties, one per line.
//                  The name is not matched: any name is served (a property
//                  that answers every code alike, as HelpInfo does, answers
//                  this too in its own way).
constexpr int32_t PROP_DESCRIBE = 100;
constexpr int32_t PROP_NAMES = 101;

constexpr std::size_t PROP_TEXT_SIZE = 256;

struct alignas(double) PropertyText {
    char text[PROP_TEXT_SIZE];
};

// Property statuses. PROP_REFUSED and PROP_NO_MEMORY are ours: a value the
// model will not take (nothing changed), and an allocation that failed
// (nothing changed). Callers that know only the first three treat every
// non-zero status as a refusal.
constexpr int32_t PROP_OK = 0;
constexpr int32_t PROP_UNKNOWN = 1;
constexpr int32_t PROP_BADOP = 2;
constexpr int32_t PROP_REFUSED = 3;
constexpr int32_t PROP_NO_MEMORY = 4;

// Ends every spike train of a spike-time list. Readers take any negative
// value as the end of a train; writers write exactly this.
constexpr double END_OF_TRAIN = -1.0;

struct ModuleDescriptor {
    uint32_t layout_marker;  // always 0; any other value marks a LegacyModule
    uint16_t tag_a;          // always 1; read by no command
    uint16_t tag_b;          // always 0; read by no command
    CreateSlot create;
    DestroySlot destroy;
    BeginSlot begin;
    StepSlot step;
    FinishSlot finish;
    PropertySlot property;   // null: the model has no properties
    uint32_t spare;          // always 0
    void* instance;          // what create returned; first argument of every slot
};

static_assert(offsetof(ModuleDescriptor, layout_marker) == 0, "marker is the first word");
static_assert(sizeof(ModuleDescriptor::layout_marker) == 4, "marker is 32 bits");
static_assert(offsetof(ModuleDescriptor, tag_a) == 4 && sizeof(ModuleDescriptor::tag_a) == 2, "tag_a");
static_assert(offsetof(ModuleDescriptor, tag_b) == 6 && sizeof(ModuleDescriptor::tag_b) == 2, "tag_b");
static_assert(offsetof(ModuleDescriptor, create) == 8, "slots follow the tags");
static_assert(offsetof(ModuleDescriptor, destroy) == offsetof(ModuleDescriptor, create) + sizeof(void*), "destroy");
static_assert(offsetof(ModuleDescriptor, begin) == offsetof(ModuleDescriptor, destroy) + sizeof(void*), "begin");
static_assert(offsetof(ModuleDescriptor, step) == offsetof(ModuleDescriptor, begin) + sizeof(void*), "step");
static_assert(offsetof(ModuleDescriptor, finish) == offsetof(ModuleDescriptor, step) + sizeof(void*), "finish");
static_assert(offsetof(ModuleDescriptor, property) == offsetof(ModuleDescriptor, finish) + sizeof(void*), "property");
static_assert(offsetof(ModuleDescriptor, spare) == offsetof(ModuleDescriptor, property) + sizeof(void*), "spare");
static_assert(sizeof(ModuleDescriptor::spare) == 4, "spare is 32 bits");
static_assert(offsetof(ModuleDescriptor, instance) > offsetof(ModuleDescriptor, spare), "instance is last");
static_assert(sizeof(ModuleDescriptor) == offsetof(ModuleDescriptor, instance) + sizeof(void*), "nothing after instance");

// Writes the fixed words of a new zero-filled descriptor, in the order every
// builder uses: property null, spare, marker, tags.
inline void clear_descriptor_words(ModuleDescriptor* descriptor)
{
    descriptor->property = nullptr;
    descriptor->spare = 0;
    descriptor->layout_marker = 0;
    descriptor->tag_a = 1;
    descriptor->tag_b = 0;
}
