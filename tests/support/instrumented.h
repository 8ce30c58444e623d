// Whether the tests run under AddressSanitizer or valgrind, whose realloc
// never grows a block in place: a spike list of millions of values, grown
// 400 doubles at a time, is copied whole at every growth there, and a test
// that builds one would take hours. Such a test runs in the plain build.
#pragma once

bool realloc_copies_every_growth();
