#pragma once

// Registers the documents' windows for their openings: the contract window's
// print button opens "frmImpressions" (OberturaImpressioContracte), the
// bordereau window's "frmImpressionsBorder" (OberturaImpressioBorder).
void RegistraFinestresDocuments();
