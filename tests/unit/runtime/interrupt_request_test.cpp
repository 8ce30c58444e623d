// The request every plug-in of a process shares: raised by the host's
// first word of an interrupt, kept for every thread until cleared, and
// cleared together with the host's pending interrupt.
#include "runtime/interrupt_request.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

int host_interrupts = 0;  // what the stand-in host has pending
int host_clears = 0;

int host_pending()
{
    return host_interrupts > 0 ? 1 : 0;
}

void host_clear()
{
    host_interrupts = 0;
    ++host_clears;
}

class SharedRequest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_interrupts = 0;
        host_clears = 0;
    }
    void TearDown() override
    {
        mdx_interrupt_watch_host(nullptr, nullptr);
        mdx_interrupt_clear();
    }
};

TEST_F(SharedRequest, RaisedByTheWatchedHostAndKeptForEveryThread)
{
    mdx_interrupt_watch_host(host_pending, host_clear);
    EXPECT_EQ(mdx_interrupt_requested(), 0);
    host_interrupts = 1;
    EXPECT_EQ(mdx_interrupt_requested(), 1);
    // A host that no longer says so, or is asked on another thread, changes nothing.
    host_interrupts = 0;
    int seen_elsewhere = 0;
    std::thread([&] { seen_elsewhere = mdx_interrupt_requested(); }).join();
    EXPECT_EQ(seen_elsewhere, 1);
    EXPECT_EQ(mdx_interrupt_requested(), 1);
}

TEST_F(SharedRequest, ClearedWithTheHostsPendingInterrupt)
{
    mdx_interrupt_watch_host(host_pending, host_clear);
    host_interrupts = 1;
    ASSERT_EQ(mdx_interrupt_requested(), 1);
    mdx_interrupt_clear();
    EXPECT_EQ(host_clears, 1);
    EXPECT_EQ(mdx_interrupt_requested(), 0);
}

TEST_F(SharedRequest, AsksNoHostOnceTheWatchEnds)
{
    mdx_interrupt_watch_host(host_pending, host_clear);
    mdx_interrupt_watch_host(nullptr, nullptr);
    host_interrupts = 1;
    EXPECT_EQ(mdx_interrupt_requested(), 0);
    mdx_interrupt_raise();
    EXPECT_EQ(mdx_interrupt_requested(), 1);
    mdx_interrupt_clear();
    EXPECT_EQ(host_clears, 0);
    EXPECT_EQ(mdx_interrupt_requested(), 0);
}

}  // namespace
