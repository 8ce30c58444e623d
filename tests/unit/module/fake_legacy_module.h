// A LegacyModule whose routines record every call they receive, so a test
// can see what the adapter forwarded. The record is heap-allocated, as the
// layout requires, and freed at the end unless the module was destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "module/legacy_module.h"

struct LegacyCallLog {
    std::vector<std::string> calls;  // routine names in call order

    LegacyModule* release_record = nullptr;
    int32_t release_first = 0;
    int32_t release_second = 0;

    void* instance = nullptr;  // what the last routine got as its instance
    int32_t frame_size = 0;
    float sample_rate = 0.0f;
    double** in = nullptr;
    double** out = nullptr;
    const char* name = nullptr;
    void* value = nullptr;
    int32_t op = 0;
};

// What the routines return, and the block that step stores in *out.
struct LegacyReplies {
    int32_t release = 0;
    int32_t begin = 0;
    int32_t step = 0;
    int32_t finish = 0;
    int32_t property = 0;
    double* step_block = nullptr;
};

class FakeLegacyModule {
public:
    FakeLegacyModule();
    ~FakeLegacyModule();

    FakeLegacyModule(const FakeLegacyModule&) = delete;
    FakeLegacyModule& operator=(const FakeLegacyModule&) = delete;

    LegacyModule* record() { return record_; }
    void* instance() { return &instance_state_; }
    LegacyCallLog& log() { return log_; }
    LegacyReplies& replies() { return replies_; }

    // The record has been freed by its destroy slot.
    void forget_record() { record_ = nullptr; }

private:
    int instance_state_ = 0;
    LegacyModule* record_;
    LegacyCallLog log_;
    LegacyReplies replies_;
};
