/*
 * Declares Calcul, which takes no arguments and returns a plain int.
 */
#pragma once

int Calcul();
