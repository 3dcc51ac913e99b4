#pragma once

class Sessio;

// Shows the program's main window; closing it closes the connection and ends
// the program.
void MostraFinestraPrincipal(Sessio& s);
