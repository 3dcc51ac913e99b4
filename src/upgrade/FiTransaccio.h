#pragma once

class Connexio;
class Failure;

// Whether a failure leaves nothing more to do in the transaction under way:
// the disk is full or cannot be written or read, the database may not be
// written at all, or the engine has ended the transaction on its own (SQLite
// does for some of them), so that each statement after it would stand alone,
// or be refused as well, and the work be left half done.
bool AcabaTransaccio(Connexio& c, const Failure& f);
