/*
 * Converts between table ids and the uint64 arrays the user holds, checking an array's form before
 * looking up its id.
 */
#include "mex/handle.h"

#include <cstring>

#include "mex/array_data.h"
#include "mex/arguments.h"

mxArray* make_handle(uint64_t id)
{
    mxArray* handle = mxCreateNumericMatrix(1, 1, mxUINT64_CLASS, mxREAL);
    // Copies the 64 bits unchanged; going through a double would lose ids above 2^53.
    std::memcpy(uint64_words(handle), &id, sizeof id);
    return handle;
}

Failure find_live_entry(const char* command, const mxArray* handle, MdxHandleEntry* entry)
{
    const Argument argument{1, "handle"};
    // Must precede the copy below, which reads eight bytes that an empty or narrower array does
    // not have.
    if (mxGetClassID(handle) != mxUINT64_CLASS || mxIsComplex(handle) || mxGetNumberOfElements(handle) != 1) {
        return bad_argument(command, "badHandle", argument, "1x1 uint64 handle", handle);
    }
    uint64_t id = 0;
    std::memcpy(&id, uint64_words(handle), sizeof id);
    if (!mdx_handles_find(id, entry)) {
        return refuse_argument(command, "deadHandle", argument,
                               "live handle expected: this one was released, its loader was cleared, or no loader "
                               "of this process made it");
    }
    return Failure{};
}
