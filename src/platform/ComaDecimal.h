#pragma once

class QEvent;
class QLineEdit;
class QObject;

// Numbers are typed with a decimal comma whatever the keyboard's layout puts
// on the keypad's decimal key: that key types a comma in every box where a
// number is typed, the windows' boxes and the input boxes alike.

// True when `event` was the keypad's decimal key, a comma having been sent
// to `control` in its place.
bool ComaDelTeclat(QObject* control, QEvent* event);

// The same for every key `caixa` is given, for a box whose keys nobody else
// filters (an input box's).
void PosaComaDelTeclat(QLineEdit* caixa);
