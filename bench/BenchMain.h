#pragma once

#include <functional>

// Lets go of what a benchmark program keeps across its benchmarks (an office
// and its connection) once they have all run, before the program's
// application object goes: Qt's connections may not outlive it.
void AlAcabar(std::function<void()> allibera);
