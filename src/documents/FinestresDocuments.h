#pragma once

// Registers the documents' windows with the main window's registry: the
// contract window's print button opens "frmImpressions", the bordereau
// window's "frmImpressionsBorder".
void RegistraFinestresDocuments();
