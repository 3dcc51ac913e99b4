#pragma once

#include <functional>

// Lets go of what a benchmark program keeps across its benchmarks (an office
// and its connection) once they have all run, before the program's
// application object goes: Qt's connections may not outlive it.
void AlAcabar(std::function<void()> allibera);

// Runs the benchmarks the command line names, then what AlAcabar was given,
// last given first; called while the application object exists.
int ExecutaBenchmarks(int& argc, char** argv);
