#include "tests/fuzz/model_session.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "models/common/loader_words.h"
#include "module/build_descriptor.h"
#include "module/module_descriptor.h"
#include "tests/fuzz/allocation_budget.h"
#include "tests/fuzz/contract_breach.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr int OPERATIONS_PER_INPUT = 48;
// The longest value the harness hands over: an Octave array this long is
// within any user's reach, and far beyond what a stepping model needs.
constexpr double LONGEST_VALUE = 1 << 20;
// What a value buffer holds before a call that must not write into it.
constexpr uint8_t UNTOUCHED = 0xA5;
// The help table ends with a null pointer well within this many lines.
constexpr int LONGEST_HELP = 64;

enum Operation { CONFIG, DIRECT_PROPERTY, BEGIN, STEP, FINISH, FAIL_ALLOCATION, OPERATION_COUNT };

// The seed a command-line user would give for the same run: that of the
// argument when it is a seed argument, else the first byte's upper bits.
uint64_t stream_seed(uint8_t first, const char* argument)
{
    const SeedWord seed = read_seed_argument(argument);
    return seed.verdict == SeedVerdict::given ? seed.word : first / 2;
}

std::vector<double> untouched_buffer(std::size_t count)
{
    std::vector<double> buffer(std::max<std::size_t>(count, 1));
    std::memset(buffer.data(), UNTOUCHED, buffer.size() * sizeof(double));
    return buffer;
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

class Session {
public:
    Session(const FuzzedModel& model, FuzzInput& input, AllocationBudget& budget, ModuleDescriptor& descriptor)
        : model_(model), input_(input), budget_(budget), descriptor_(descriptor)
    {
    }

    void run_operation()
    {
        budget_.new_call();
        switch (input_.byte() % OPERATION_COUNT) {
        case CONFIG:
            config();
            break;
        case DIRECT_PROPERTY:
            direct_property();
            break;
        case BEGIN:
            begin();
            break;
        case STEP:
            step();
            break;
        case FINISH:
            descriptor_.finish(descriptor_.instance);
            break;
        case FAIL_ALLOCATION:
            budget_.fail_after(input_.byte() % 8);
            break;
        }
    }

private:
    bool is_own_name(const std::string& name) const
    {
        return std::any_of(model_.property_names.begin(), model_.property_names.end(),
                           [&](const char* own) { return std::strcmp(own, name.c_str()) == 0; });
    }

    bool is_address_property(const std::string& name) const
    {
        return model_.address_property != nullptr && std::strcmp(model_.address_property, name.c_str()) == 0;
    }

    // Mostly one of the model's own names; else one of them with a letter
    // of the other case, one cut short or lengthened, or any text at all.
    std::string property_name()
    {
        const uint8_t choice = input_.byte();
        if (choice >= 240 || model_.property_names.empty()) {
            return input_.text(24);
        }
        std::string name = model_.property_names[choice % model_.property_names.size()];
        const std::size_t place = input_.byte() % name.size();
        if (choice >= 224) {
            name[place] = static_cast<char>(name[place] ^ 0x20);
        } else if (choice >= 212) {
            name.resize(place);
        } else if (choice >= 200) {
            const char extra = static_cast<char>(input_.byte());
            name.push_back(extra != '\0' ? extra : 'x');
        }
        return name;
    }

    int32_t property(const std::string& name, void* value, int32_t op)
    {
        return descriptor_.property(descriptor_.instance, name.c_str(), value, op);
    }

    // How many doubles the property occupies by its own account, or -1 when
    // it names no property of the model.
    double declared_count(const std::string& name)
    {
        std::vector<double> count = untouched_buffer(1);
        const int32_t status = property(name, count.data(), PROP_COUNT);
        if (status != PROP_OK) {
            require(same_bits(count, untouched_buffer(1)), "a refused PROP_COUNT wrote into the buffer");
            require(!is_own_name(name), "one of the model's own properties refused PROP_COUNT");
            require(status == PROP_UNKNOWN, "an unknown name did not give PROP_UNKNOWN");
            return -1;
        }
        require(is_own_name(name), "a name the model does not have was served");
        if (is_address_property(name)) {
            return 1;
        }
        require(std::isfinite(count[0]) && count[0] >= 0 && count[0] == std::floor(count[0]),
                "PROP_COUNT gave no whole number of doubles");
        return count[0];
    }

    // The property's present value, as PROP_GET gives it.
    std::vector<double> present_value(const std::string& name, double count)
    {
        std::vector<double> value(static_cast<std::size_t>(std::max(count, 1.0)));
        require(property(name, value.data(), PROP_GET) == PROP_OK, "PROP_GET refused on a counted property");
        return value;
    }

    void check_help_lines(const std::vector<double>& buffer)
    {
        const char* const* lines = nullptr;
        std::memcpy(&lines, buffer.data(), sizeof lines);
        require(lines != nullptr, "the help property stored no address");
        int line = 0;
        while (lines[line] != nullptr) {
            require(std::strlen(lines[line]) < 1000 && ++line < LONGEST_HELP, "the help lines do not end");
        }
    }

    // A property call whose refusal must leave the property as it was and
    // the buffer unwritten.
    void call_and_check(const std::string& name, double count, std::vector<double>& buffer, int32_t op)
    {
        const bool counted = count >= 0 && !is_address_property(name);
        const std::vector<double> before = counted ? present_value(name, count) : std::vector<double>{};
        const std::vector<double> given = buffer;
        const int32_t status = property(name, buffer.data(), op);
        if (is_address_property(name)) {
            require(status == PROP_OK, "the help property refused a call");
            check_help_lines(buffer);
            return;
        }
        if (count < 0) {
            require(status == PROP_UNKNOWN, "an unknown name did not give PROP_UNKNOWN");
        } else if (op < PROP_SET || op > PROP_ZERO) {
            require(status == PROP_BADOP, "operation code %d did not give PROP_BADOP", op);
        } else if (op == PROP_SET) {
            require(status == PROP_OK || status == PROP_REFUSED || status == PROP_NO_MEMORY,
                    "PROP_SET of '%s' gave status %d", name.c_str(), status);
        } else {
            require(status == PROP_OK, "operation %d on '%s' was refused", op, name.c_str());
        }
        if (status != PROP_OK) {
            require(same_bits(buffer, given), "a refused property call wrote into the buffer");
            if (counted) {
                require(same_bits(present_value(name, count), before), "a refused property call changed the property");
            }
            return;
        }
        if (op == PROP_COUNT) {
            require(buffer[0] == count, "PROP_COUNT changed between two calls");
        } else if (op == PROP_ZERO) {
            require(buffer[0] == 0.0 && !std::signbit(buffer[0]), "PROP_ZERO did not write 0.0");
        }
    }

    // A description code, with the PropertyText it writes into: a text that
    // ends within it, for the model's own names, and nothing changed.
    void describe(const std::string& name, double count, int32_t op)
    {
        const bool counted = count >= 0 && !is_address_property(name);
        const std::vector<double> before = counted ? present_value(name, count) : std::vector<double>{};
        PropertyText text;
        std::memset(&text, UNTOUCHED, sizeof text);
        const int32_t status = property(name, &text, op);
        if (is_address_property(name)) {
            require(status == PROP_OK, "the help property refused a call");
            return;
        }
        if (op == PROP_DESCRIBE && count < 0) {
            require(status == PROP_UNKNOWN, "an unknown name did not give PROP_UNKNOWN");
            return;
        }
        require(status == PROP_OK, "description code %d on '%s' was refused", op, name.c_str());
        require(std::memchr(text.text, '\0', PROP_TEXT_SIZE) != nullptr, "a description does not end in its buffer");
        if (counted) {
            require(same_bits(present_value(name, count), before), "a description changed the property");
        }
    }

    // As mdx_config: PROP_SET with a private copy of a real double array,
    // which the command refuses when it is shorter than the property's own
    // count.
    void config()
    {
        if (descriptor_.property == nullptr) {
            return;
        }
        const std::string name = property_name();
        const double count = declared_count(name);
        const uint8_t length_choice = input_.byte();
        const double length = (length_choice & 1) && count >= 0 ? count : length_choice % 8;
        if (length > LONGEST_VALUE || (count >= 0 && count > length)) {
            return;
        }
        std::vector<double> value = input_.numbers(static_cast<std::size_t>(length));
        if (value.empty()) {
            value.push_back(0.0);
        }
        call_and_check(name, count, value, PROP_SET);
    }

    // Any name, any operation code, any values, with a buffer as long as
    // the property says it occupies.
    void direct_property()
    {
        if (descriptor_.property == nullptr) {
            return;
        }
        const std::string name = property_name();
        const double count = declared_count(name);
        const uint8_t op_choice = input_.byte();
        const int32_t op = op_choice < 224 ? op_choice % 6 : input_.int32();
        if (op == PROP_DESCRIBE || op == PROP_NAMES) {
            describe(name, count, op);
            return;
        }
        if (count > LONGEST_VALUE) {
            return;
        }
        const std::size_t length = count >= 0 ? static_cast<std::size_t>(count) : 1 + input_.byte() % 4;
        std::vector<double> buffer = op == PROP_SET ? input_.numbers(std::max<std::size_t>(length, 1))
                                                    : untouched_buffer(length);
        call_and_check(name, count, buffer, op);
    }

    // As mdx_begin: a finite frame_size whose sum with 0.1, truncated, is 0
    // to INT32_MAX samples, and a positive finite sample rate.
    void begin()
    {
        const uint8_t size_choice = input_.byte();
        const double frame_size = size_choice < 192 ? input_.byte() : input_.number();
        const double sample_rate = input_.number();
        const double samples = std::trunc(frame_size + 0.1);
        if (!std::isfinite(frame_size) || !(samples >= 0 && samples <= INT32_MAX)) {
            return;
        }
        if (!std::isfinite(sample_rate) || !(sample_rate > 0)) {
            return;
        }
        descriptor_.begin(descriptor_.instance, static_cast<int32_t>(samples), sample_rate);
    }

    // A frame of any doubles, or of trains ended by END_OF_TRAIN with any
    // doubles, terminators included, for their times.
    std::vector<double> frame()
    {
        const uint8_t shape = input_.byte();
        if (shape % 2 == 0) {
            return input_.numbers(input_.byte());
        }
        std::vector<double> trains;
        for (int train = shape / 2 % 8; train >= 0; --train) {
            const std::vector<double> times = input_.numbers(input_.byte() % 8);
            trains.insert(trains.end(), times.begin(), times.end());
            trains.push_back(END_OF_TRAIN);
        }
        return trains;
    }

    // As mdx_step: the model's input check first, the step only when it
    // accepted; the model's block is copied and freed.
    void step()
    {
        const std::vector<double> input = frame();
        const int64_t available = static_cast<int64_t>(input.size());
        const InputVerdict verdict = model_.model.input_check(descriptor_.instance, input.data(), available);
        if (verdict.status != INPUT_OK) {
            return;
        }
        std::vector<double> supplied(input.size() + 1);
        double* in = const_cast<double*>(input.data());
        double* out = supplied.data();
        const int32_t count = descriptor_.step(descriptor_.instance, &in, &out);
        require(out != supplied.data(), "the model wrote into the caller's buffer instead of handing over a block");
        require(in == input.data(), "the step moved the input pointer");
        require(count >= 0, "the step gave a negative count");
        if (out == nullptr) {
            require(count == 0, "a step without a block gave a count");
            return;
        }
        const std::vector<double> list(out, out + count);
        std::free(out);
        check_list(input, list);
    }

    void check_list(const std::vector<double>& input, const std::vector<double>& list)
    {
        if (!list.empty()) {
            require(list.back() == END_OF_TRAIN, "the list does not end with END_OF_TRAIN");
        }
        for (std::size_t k = 0; k < list.size(); ++k) {
            require(list[k] == END_OF_TRAIN || (std::isfinite(list[k]) && list[k] >= 0),
                    "value %zu of the list, %g, is neither a time nor END_OF_TRAIN", k, list[k]);
        }
        model_.check_list(descriptor_.instance, input, list, budget_.refused() == 0);
    }

    const FuzzedModel& model_;
    FuzzInput& input_;
    AllocationBudget& budget_;
    ModuleDescriptor& descriptor_;
};

}  // namespace

int run_model_session(const FuzzedModel& model, const uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    AllocationBudget budget;
    const uint8_t first = input.byte();
    const bool has_argument = first % 2 == 1;
    const std::string argument = has_argument ? input.text(32) : std::string();
    const char* create_argument = has_argument ? argument.c_str() : nullptr;
    ModuleDescriptor* descriptor = build_descriptor(model.model.fill_slots, create_argument);
    if (descriptor == nullptr) {
        return 0;
    }
    if (model.seed != nullptr) {
        model.seed(descriptor->instance, stream_seed(first, create_argument));
    }
    Session session(model, input, budget, *descriptor);
    for (int operation = 0; operation < OPERATIONS_PER_INPUT && !input.exhausted(); ++operation) {
        session.run_operation();
    }
    release_descriptor(descriptor);
    return 0;
}
