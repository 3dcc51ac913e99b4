/*
 * Declares Amplada so that Vista.cpp can call it without its definition.
 */
#pragma once

int Amplada();
