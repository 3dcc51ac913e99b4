#pragma once

#include "Oficina.h"

class Atzar;
struct Escala;

// Companies of every kind, sub-agents and the code tables, in numbers that
// grow with the scale so that contracts spread over them as in an office.
Mestres generaMestres(const Escala& e, Atzar& atzar);
