#pragma once

class Sessio;
enum class Area;

// Sessio::permisEscriure telling the user when the answer is no, with the
// error icon. For windows only: logic hands the failure back.
bool ComprovaEscriure(Sessio& s, Area area);
