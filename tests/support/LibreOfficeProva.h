#pragma once

#include <QString>

// LibreOffice run headless by the tests that check what it makes of a file,
// or that need a file only it writes (an .xls workbook).

// Where it is installed; empty when it is not.
QString LibreOfficeProva();

// Converts `fitxer` to `format` ("xls", "csv:Text - txt - csv (StarCalc):44,34,76,1")
// in `carpeta`, with a profile of its own there, read with the import
// filter named when one is ("writer_pdf_import"). The new file's path, or
// empty with the reason in `error`.
QString ConverteixAmbLibreOffice(const QString& fitxer, const QString& format,
                                 const QString& carpeta, QString* error,
                                 const QString& filtreEntrada = {});

// The text LibreOffice headless reads from a document, empty with the
// reason in `error`.
QString textLibreOffice(const QString& document, const QString& carpeta, QString* error);

// In a test: skips it where LibreOffice is not installed, except in CI, where
// it fails.
#define DOVREL_REQUIRE_LIBREOFFICE()                                                               \
    do {                                                                                           \
        if (LibreOfficeProva().isEmpty()) {                                                        \
            if (qEnvironmentVariable("CI") == "true") QFAIL("LibreOffice is not installed");       \
            QSKIP("LibreOffice is not installed");                                                 \
        }                                                                                          \
    } while (0)
