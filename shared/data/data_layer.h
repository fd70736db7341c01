// The data layer as a whole: its process-wide state put back as a fresh
// program has it. Each owner resets its own part; this calls them all.
#pragma once

// The built-in configuration, no name cache, no temporary files registered,
// no disk or write faults armed, no console writer, no tree open or change
// under way, and the environment
// overrides of free memory and disk space removed. For tests.
void reset_data_layer();
