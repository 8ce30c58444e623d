#include "runtime/id_origin.h"

#include <chrono>
#include <exception>
#include <random>

#if defined(_WIN32)
#  include <process.h>
#else
#  include <unistd.h>
#endif

namespace {

uint64_t process_id()
{
#if defined(_WIN32)
    return static_cast<uint64_t>(_getpid());
#else
    return static_cast<uint64_t>(getpid());
#endif
}

}  // namespace

uint64_t draw_id_origin()
{
    uint64_t entropy = 0;
    try {
        std::random_device device;
        entropy = (static_cast<uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        // No entropy source: the process id, the time and the address below
        // still set processes and loads apart.
    }
    const auto nanoseconds = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count());
    const uint64_t process = process_id();
    const auto address = reinterpret_cast<uintptr_t>(&entropy);
    return entropy ^ (process * 0x9E3779B97F4A7C15ULL) ^ (nanoseconds * 0xC2B2AE3D27D4EB4FULL) ^ address;
}
