// The fixture's runtime library.
extern "C" __attribute__((visibility("default"))) int mdx_fixture_runtime()
{
    return 6;
}
