// A fuzzed process has some tens of megabytes per allocation, as a loaded session
// may: an allocation beyond that fails, and the code under test must meet
// that with its documented outcome instead of the sanitizer ending the run.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=64";
}
