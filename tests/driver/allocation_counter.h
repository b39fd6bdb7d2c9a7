// Counting the allocations a piece of the model makes. A program that links
// allocation_counter.cpp replaces the global operator new and delete: every
// allocation through operator new (of any form) made while counting is on is
// counted. Turn counting on only around the model's own code; test and
// benchmark libraries allocate around it.
#pragma once

namespace ostrel::testing {

void set_allocation_counting(bool on);

// Allocations counted since the program started.
long counted_allocations();

}  // namespace ostrel::testing
