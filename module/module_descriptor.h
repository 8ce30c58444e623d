/* The one record through which every model is driven, and the contract of
 * its slots. Every plug-in is built from this declaration; C99 and C++17
 * compilers both accept it, so a model may be written in either.
 *
 * LIFECYCLE
 *
 * A builder allocates a zero-filled ModuleDescriptor with calloc, calls
 * clear_descriptor_words, fills the six slots of its model and stores what
 * create returns in `instance`. From then on the instance passes through
 * these states:
 *
 *   Created   after create          property, begin, finish, destroy
 *   Started   after begin           step, property, begin, finish, destroy
 *   Finished  after finish          as Created
 *   Destroyed after destroy         nothing; the descriptor is freed next
 *
 * The order the commands use is create, any number of property calls,
 * begin, one step per frame, finish, and at last destroy followed by
 * free(descriptor). begin while Started starts afresh; finish on a Created
 * or Finished instance does nothing; property may be called in every state
 * but Destroyed; a step outside Started ends with an empty list (see the
 * step slot). Every slot but create takes `instance` as its first
 * argument. Calls come one at a time on one thread; nothing locks.
 *
 * MEMORY
 *
 * The descriptor, the instance and every block a step hands out come from
 * the standard allocator (calloc, malloc, realloc), the one that every
 * plug-in of a process shares, and are released with free() by whichever
 * plug-in receives them. The descriptor belongs to whoever built it until a
 * release command takes it over; the instance belongs to the model and is
 * released only by destroy.
 *
 * FAILURES
 *
 * No slot ends the process, prints or raises. create fails by returning
 * null, property by its status, step by a null block; begin, finish and
 * destroy have no failure. After any failure the instance, if there is one,
 * is as it was and every call its state allows is still legal. */
#ifndef MDX_MODULE_MODULE_DESCRIPTOR_H
#define MDX_MODULE_MODULE_DESCRIPTOR_H

#ifdef __cplusplus
#  include <cstddef>
#  include <cstdint>
#else
#  include <stddef.h>
#  include <stdint.h>
#endif

/* Integer codes of the contract: constants of type int32_t in C++, usable in
 * constant expressions and case labels, and enumerators (int, 32 bits on
 * every target) in C. */
#ifdef __cplusplus
#  define MDX_CONTRACT_CODE(name, value) constexpr int32_t name = value
#else
#  define MDX_CONTRACT_CODE(name, value) enum { name = value }
#endif

/* create: builds the model's state.
 *   argument  NUL-terminated text, or null. It belongs to the caller and
 *             lives only during the call; a model that needs it later copies
 *             it. The toolkit's loaders pass their first argument when it is
 *             a character array, the batch command passes null.
 * Returns the new instance, allocated by the model, or null when the state
 * cannot be allocated; nothing is left allocated then, and the builder frees
 * the descriptor without calling any other slot. Called once per
 * descriptor, right after the slots are filled; it is the only slot called
 * without an instance. */
typedef void* (*CreateSlot)(const char* argument);

/* destroy: releases everything the instance owns, run state included, and
 * the instance itself. Legal in every state but Destroyed, a Started one
 * included, and called exactly once. The caller frees the descriptor right
 * after; nothing may be called through it again. Returns 0; no caller reads
 * the result. */
typedef int32_t (*DestroySlot)(void* instance);

/* begin: starts a run of frames, each of `frame_size` samples (0 to
 * INT32_MAX) at `sample_rate` samples per second (positive and finite; the
 * commands refuse any other value before they call). Begins afresh when the
 * instance is Started: the run state is set up anew, the property values are
 * kept. A run state that cannot be allocated leaves the instance without a
 * run: its input check then answers INPUT_NOT_STARTED, and a step gives a
 * list without spikes. The result is read by no caller. */
typedef int32_t (*BeginSlot)(void* instance, int32_t frame_size, double sample_rate);

/* step: processes one frame, frame_size / sample_rate seconds; the model's
 * state carries over to the next call. Callers that have the model's input
 * check step only when it answers INPUT_OK, so only while Started; one
 * without may step in any state but Destroyed, and outside a run the
 * model reads no input and gives a list without spikes.
 *   in   points at the caller's pointer to the frame's input. The model
 *        reads the input in place and changes neither the pointer nor the
 *        data. No length is passed: how much is read follows from the model
 *        (N spike-time lists ended by a negative value, or frame_size
 *        samples per repetition). A caller that knows its length asks the
 *        model's input check first; one that does not must supply at least
 *        that much.
 *   out  points at the caller's output pointer. The model hands over its
 *        output in one of two ways:
 *        - A block of its own, what every model of this toolkit does on
 *          every call: it stores in *out a block from malloc/realloc that
 *          holds the frame's spike-time list (see spike_block.h) and
 *          returns the number of doubles in it, terminators included. The
 *          block passes to the caller, who copies those doubles and frees
 *          it with free(); the model keeps no reference to it.
 *        - The caller's buffer: the model writes into the buffer at *out
 *          and leaves *out unchanged. mdx_step supplies a zero-filled
 *          buffer of (elements / ncols) * ncols doubles, never more than
 *          the input has, and returns it whole, ignoring the result. The
 *          model is told neither size and must write no more than that.
 *        A model registered in the live-handle table with
 *        MDX_HANDLE_OWN_BLOCK (runtime/live_handles.h) promises the first
 *        way on every call: it neither reads nor writes through the
 *        incoming *out, so its callers supply no buffer and *out may be
 *        null or point at a single spare double. Without that flag callers
 *        must supply the full buffer.
 * A step that sees an interrupt request (module/interrupt_request.h) ends
 * early, with a list well formed but incomplete, or with null in *out and
 * 0; the caller that watches for interrupts drops that frame.
 * A block that cannot be made at all: the model stores null in *out and
 * returns 0, and the caller reports that it ran out of memory. A block that
 * cannot grow: the model ends its list early, still well formed. A negative
 * result is no count; callers refuse it. After either failure the instance
 * stays Started and the next step is legal. */
typedef int32_t (*StepSlot)(void* instance, double** in, double** out);

/* finish: ends the run; the instance may begin again, its property values
 * kept. Does nothing on a Created or Finished instance. Returns 0; no caller
 * reads the result. */
typedef int32_t (*FinishSlot)(void* instance);

/* property: named property access.
 *   name   NUL-terminated, matched exactly, case included; owned by the
 *          caller for the call only.
 *   value  a buffer owned by the caller. For PROP_SET it holds at least as
 *          many doubles as PROP_COUNT reports for the name, for PROP_GET it
 *          has room for that many, for PROP_COUNT and PROP_ZERO room for
 *          one; for PROP_DESCRIBE and PROP_NAMES it is a PropertyText. The
 *          model never tests its size, and it may write through it even for
 *          PROP_SET, so callers pass a private copy of what they set.
 *   op     a PROP_* operation code.
 * Returns a PROP_* status. Every status but PROP_OK means that nothing was
 * read or written and the model is unchanged, whatever the state. The slot
 * itself may be null: the model has no properties, and callers test it
 * before they call. */
typedef int32_t (*PropertySlot)(void* instance, const char* name, void* value, int32_t op);

/* Property operation codes: take over the value, write the present value in
 * the same layout, write one double holding how many doubles the value
 * occupies (1.0 for a scalar), write one double 0.0. */
MDX_CONTRACT_CODE(PROP_SET, 1);
MDX_CONTRACT_CODE(PROP_GET, 2);
MDX_CONTRACT_CODE(PROP_COUNT, 3);
MDX_CONTRACT_CODE(PROP_ZERO, 4);

/* Description codes, ours, so that a command can say why a pair was not
 * taken. They stand far from 1..4 (and from 5, a documented PROP_BADOP), so
 * a module that knows only the first four answers PROP_BADOP or
 * PROP_UNKNOWN and writes nothing. For both, `value` points at a
 * PropertyText that the caller owns: the module copies its text into it,
 * at most PROP_TEXT_SIZE - 1 characters and a NUL, never beyond. No address
 * crosses: nothing is freed, nothing outlives the call.
 *   PROP_DESCRIBE  what the named property accepts, a phrase that reads on
 *                  with "expected": "a whole number from 1 to 2147483647".
 *   PROP_NAMES     the names of all the module's properties, one per line.
 *                  The name is not matched: any name is served (a property
 *                  that answers every code alike, as HelpInfo does, answers
 *                  this too in its own way). */
MDX_CONTRACT_CODE(PROP_DESCRIBE, 100);
MDX_CONTRACT_CODE(PROP_NAMES, 101);

/* Ours too: whether a shorter value, repeated, may stand for all the
 * values PROP_COUNT reports, as for a property with a value of its own in
 * each instance of a population. Such a property writes one double, the
 * count of the part that may be repeated (1.0 for one value per instance;
 * one instance's count when every instance's part has that many), and
 * returns PROP_OK; callers that hold exactly that many values repeat them
 * to the full count before PROP_SET. Every other property answers
 * PROP_BADOP (or PROP_UNKNOWN) and takes its full count only.
 *   PROP_CLEAR  sets the property back to its default, as an empty value;
 *               `value` is not read. A property that takes no empty value
 *               answers PROP_BADOP (or PROP_UNKNOWN), and callers refuse
 *               the empty value as too short. */
MDX_CONTRACT_CODE(PROP_REPEATS, 102);
MDX_CONTRACT_CODE(PROP_CLEAR, 103);

#ifdef __cplusplus
constexpr std::size_t PROP_TEXT_SIZE = 256;
#else
enum { PROP_TEXT_SIZE = 256 };
#endif

/* Aligned as a double, since a property that answers every code alike may
 * write a double or an address into its first bytes. */
typedef union PropertyText {
    char text[PROP_TEXT_SIZE];
    double alignment;
} PropertyText;

/* Property statuses. PROP_REFUSED and PROP_NO_MEMORY are ours: a value the
 * model will not take, and an allocation that failed; nothing changed in
 * either case. Callers that know only the first three treat every non-zero
 * status as a refusal. */
MDX_CONTRACT_CODE(PROP_OK, 0);
MDX_CONTRACT_CODE(PROP_UNKNOWN, 1);
MDX_CONTRACT_CODE(PROP_BADOP, 2);
MDX_CONTRACT_CODE(PROP_REFUSED, 3);
MDX_CONTRACT_CODE(PROP_NO_MEMORY, 4);

/* Ends every spike train of a spike-time list. Readers take any negative
 * value as the end of a train; writers write exactly this. */
#ifdef __cplusplus
constexpr double END_OF_TRAIN = -1.0;
#else
#  define END_OF_TRAIN (-1.0)
#endif

typedef struct ModuleDescriptor {
    uint32_t layout_marker;  /* always 0; any other value marks a LegacyModule */
    uint16_t tag_a;          /* always 1; read by no command */
    uint16_t tag_b;          /* always 0; read by no command */
    CreateSlot create;
    DestroySlot destroy;
    BeginSlot begin;
    StepSlot step;
    FinishSlot finish;
    PropertySlot property;   /* null: the model has no properties */
    uint32_t spare;          /* always 0 */
    void* instance;          /* what create returned; first argument of every slot */
} ModuleDescriptor;

/* Compile-time checks of a layout that plug-ins built apart must share; a
 * failed check is an error in either language. */
#ifdef __cplusplus
#  define MDX_LAYOUT_CHECK(condition, what) static_assert(condition, #what)
#else
#  define MDX_LAYOUT_CHECK(condition, what) typedef char mdx_layout_check_##what[(condition) ? 1 : -1]
#endif
#define MDX_FIELD_SIZE(record, field) sizeof(((record*)0)->field)
#define MDX_FOLLOWS(record, field, before) (offsetof(record, field) == offsetof(record, before) + sizeof(void*))

MDX_LAYOUT_CHECK(offsetof(ModuleDescriptor, layout_marker) == 0, marker_is_the_first_word);
MDX_LAYOUT_CHECK(MDX_FIELD_SIZE(ModuleDescriptor, layout_marker) == 4, marker_is_32_bits);
MDX_LAYOUT_CHECK(offsetof(ModuleDescriptor, tag_a) == 4 && MDX_FIELD_SIZE(ModuleDescriptor, tag_a) == 2, tag_a);
MDX_LAYOUT_CHECK(offsetof(ModuleDescriptor, tag_b) == 6 && MDX_FIELD_SIZE(ModuleDescriptor, tag_b) == 2, tag_b);
MDX_LAYOUT_CHECK(offsetof(ModuleDescriptor, create) == 8, slots_follow_the_tags);
MDX_LAYOUT_CHECK(MDX_FOLLOWS(ModuleDescriptor, destroy, create), destroy);
MDX_LAYOUT_CHECK(MDX_FOLLOWS(ModuleDescriptor, begin, destroy), begin);
MDX_LAYOUT_CHECK(MDX_FOLLOWS(ModuleDescriptor, step, begin), step);
MDX_LAYOUT_CHECK(MDX_FOLLOWS(ModuleDescriptor, finish, step), finish);
MDX_LAYOUT_CHECK(MDX_FOLLOWS(ModuleDescriptor, property, finish), property);
MDX_LAYOUT_CHECK(MDX_FOLLOWS(ModuleDescriptor, spare, property), spare);
MDX_LAYOUT_CHECK(MDX_FIELD_SIZE(ModuleDescriptor, spare) == 4, spare_is_32_bits);
MDX_LAYOUT_CHECK(offsetof(ModuleDescriptor, instance) > offsetof(ModuleDescriptor, spare), instance_is_last);
MDX_LAYOUT_CHECK(sizeof(ModuleDescriptor) == offsetof(ModuleDescriptor, instance) + sizeof(void*),
                 nothing_after_instance);
MDX_LAYOUT_CHECK(sizeof(PropertyText) == PROP_TEXT_SIZE, property_text_is_its_characters);

/* Writes the fixed words of a new zero-filled descriptor, in the order every
 * builder uses: property null, spare, marker, tags. */
static inline void clear_descriptor_words(ModuleDescriptor* descriptor)
{
    descriptor->property = NULL;
    descriptor->spare = 0;
    descriptor->layout_marker = 0;
    descriptor->tag_a = 1;
    descriptor->tag_b = 0;
}

#endif
