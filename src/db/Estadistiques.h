#pragma once

class Connexio;

// The statistics an engine chooses its plans by. PostgreSQL's autovacuum
// gathers its own; SQLite keeps them only when asked (sqlite_stat1), and
// without them it reaches a joined table by its key rather than by an index
// that covers the query, reading a whole row for every row joined.

// At the start of a session: gathers them on a SQLite office that has none.
void RecullEstadistiques(Connexio& c);
// At the end of a session: SQLite brings up to date those of the tables the
// session's queries used that changed much since.
void ActualitzaEstadistiques(Connexio& c);
