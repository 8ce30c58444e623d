#include "mex/handle.h"

#include <cstring>

#include "mex/arguments.h"

mxArray* make_handle(const void* record)
{
    mxArray* handle = mxCreateNumericMatrix(1, 1, HANDLE_CLASS, mxREAL);
    const HandleWord word = reinterpret_cast<uintptr_t>(record);
    std::memcpy(mxGetData(handle), &word, sizeof word);
    return handle;
}

Failure find_live_entry(const char* command, const mxArray* handle, MdxHandleEntry* entry)
{
    const Argument argument{1, "handle"};
    if (mxGetClassID(handle) != HANDLE_CLASS || mxIsComplex(handle) || mxGetNumberOfElements(handle) != 1) {
        char got[128];
        describe(handle, got, sizeof got);
        return fail(command, "badHandle", "bad argument #%d '%s' (%s expected, got %s)", argument.position,
                    argument.name, sizeof(void*) == 8 ? "1x1 uint64 handle" : "1x1 uint32 handle", got);
    }
    HandleWord word = 0;
    std::memcpy(&word, mxGetData(handle), sizeof word);
    if (!mdx_handles_find(reinterpret_cast<void*>(static_cast<uintptr_t>(word)), entry)) {
        return fail(command, "deadHandle",
                    "bad argument #1 'handle' (live handle expected: this one was released, its loader "
                    "was cleared, or no loader made it)");
    }
    return Failure{};
}
